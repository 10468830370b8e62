/*
 * Creates the world's objects, holds them in one list per class and advances them once a frame.
 * Tables and a switch map type numbers to classes. ObjectProcess first handles the late-stage
 * pumpkin and the stage-clear check, then runs a pre-step over the lists and after that a
 * post-step. Stage state such as the clear and pumpkin flags lives in the game manager, and these
 * methods both read and set it.
 */
#include "world/ObjectManager.h"

#include "bosses/BasicSpecialObject.h"
#include "bosses/Boss10Object.h"
#include "bosses/Boss20Object.h"
#include "bosses/Boss30Object.h"
#include "bosses/Boss40Object.h"
#include "bosses/Boss50Object.h"
#include "bosses/BubbleBallObject.h"
#include "core/LevelRules.h"
#include "data/DBManager.h"
#include "enemies/BasicEnemyObject.h"
#include "enemies/EnemyBeastObject.h"
#include "enemies/EnemyBignoObject.h"
#include "enemies/EnemyDashObject.h"
#include "enemies/EnemyFireBallObject.h"
#include "enemies/EnemyFirebreathObject.h"
#include "enemies/EnemyGhostObject.h"
#include "enemies/EnemyGud10Object.h"
#include "enemies/EnemyGud20Object.h"
#include "enemies/EnemyGud30Object.h"
#include "enemies/EnemyGud40FireObject.h"
#include "enemies/EnemyGud40Object.h"
#include "enemies/EnemyGud50Object.h"
#include "enemies/EnemyNinjaObject.h"
#include "enemies/EnemyOwlObject.h"
#include "enemies/EnemyPumpkinObject.h"
#include "enemies/EnemySnowObject.h"
#include "enemies/EnemySumoObject.h"
#include "engine/Log.h"
#include "map/MapManager.h"
#include "world/BasicBulletObject.h"
#include "world/BasicCharObject.h"
#include "world/BasicEffectObject.h"
#include "world/BasicItemObject.h"
#include "world/FireBallBulletObject.h"
#include "world/FireBulletObject.h"
#include "world/PointObject.h"
#include "world/SnowBallObject.h"
#include "world/SnowBulletObject.h"
#include "world/SumoFireBulletObject.h"
#include "world/SurikenBulletObject.h"

namespace {

engine::Array* NewArray() { return new engine::Array(); }

template <class T>
CBasicEnemyObject* NewEnemy() {
    // A constructor has no address that a table could hold, so each class gets this small function
    // instead. The result is a raw new object that the caller has to take over.
    return new T();
}
using EnemyFactory = CBasicEnemyObject* (*)();

// By enMonsterType; each kind's constructor sets its sheet and object tag.
constexpr EnemyFactory kEnemyFactories[] = {
    &NewEnemy<CEnemyBignoObject>,       // MONSTER_BIGNO
    &NewEnemy<CEnemyBeastObject>,       // MONSTER_BEAST
    &NewEnemy<CEnemyFirebreathObject>,  // MONSTER_FIREBREATH
    &NewEnemy<CEnemyNinjaObject>,       // MONSTER_NINJA
    &NewEnemy<CEnemySumoObject>,        // MONSTER_SUMO
    &NewEnemy<CEnemyFireBallObject>,    // MONSTER_FIREBALL
    &NewEnemy<CEnemyDashObject>,        // MONSTER_DASH
    &NewEnemy<CEnemyOwlObject>,         // MONSTER_OWL
    &NewEnemy<CEnemySnowObject>,        // MONSTER_SNOW_S
    &NewEnemy<CEnemySnowObject>,        // MONSTER_SNOW_N
    &NewEnemy<CEnemySnowObject>,        // MONSTER_SNOW_O
    &NewEnemy<CEnemySnowObject>,        // MONSTER_SNOW_W
    &NewEnemy<CEnemyPumpkinObject>,     // MONSTER_PUMPKIN
    &NewEnemy<CEnemyGhostObject>,       // MONSTER_GHOST
    &NewEnemy<CEnemyGud10Object>,       // MONSTER_GUD10
    &NewEnemy<CEnemyGud20Object>,       // MONSTER_GUD20
    &NewEnemy<CEnemyGud30Object>,       // MONSTER_GUD30
    &NewEnemy<CEnemyGud40Object>,       // MONSTER_GUD40
    &NewEnemy<CEnemyGud40FireObject>,   // MONSTER_GUD40_FIRE
    &NewEnemy<CEnemyGud50Object>,       // MONSTER_GUD50
};

template <class T>
CBossCharObject* NewBoss() {
    // Works like NewEnemy, but returns the boss base class, whose per-frame steps differ from
    // those of enemies.
    return new T();
}
using BossFactory = CBossCharObject* (*)();

// By enBossType.
constexpr BossFactory kBossFactories[] = {
    &NewBoss<CBoss10Object>, &NewBoss<CBoss20Object>, &NewBoss<CBoss30Object>,
    &NewBoss<CBoss40Object>, &NewBoss<CBoss50Object>,
};

struct sPointEntry {
    // The picture is kept apart from the score because two types may share one: the first two
    // entries both show item_100 and score 100.
    const char* picture;  // "Ui/num/ui_game_point_" + picture + ".png"
    int score;
};

// By enPointType.
constexpr sPointEntry kPointEntries[] = {
    {"item_100", 100},   {"item_100", 100},      {"item_200", 200},      {"item_300", 300},   {"item_400", 400},
    {"item_600", 600},   {"item_800", 800},      {"item_1000", 1000},    {"item_1200", 1200}, {"item_1500", 1500},
    {"item_2000", 2000}, {"money_10000", 10000}, {"money_20000", 20000}, {"kill_500", 500},   {"kill_1000", 1000},
    {"kill_2000", 2000}, {"kill_3000", 3000},    {"kill_4000", 4000},    {"kill_6000", 6000}, {"kill_8000", 8000},
};

template <class T, std::size_t N>
constexpr bool InTable(int index, const T (&)[N]) {
    // N is taken from the array itself, so the limit follows a table when entries are added. With
    // 20 entries, 0 to 19 pass, and -1 and 20 fail.
    return index >= 0 && static_cast<std::size_t>(index) < N;
}

// A range test, so the four snow kinds have to stay next to each other in enMonsterType, with S
// first and W last.
bool IsLetter(enMonsterType type) { return type >= MONSTER_SNOW_S && type <= MONSTER_SNOW_W; }

}  // namespace

// Every list starts as an empty array instead of null, so the code below can call count(), empty()
// or last() on it directly.
CObjectManager::CObjectManager()
    : m_pPlayer(NewArray()),
      m_pEnemy(NewArray()),
      m_pEnemyGhost(NewArray()),
      m_pBullet(NewArray()),
      m_pEnemyBullet(NewArray()),
      m_pSnowBall(NewArray()),
      m_pBubbleBall(NewArray()),
      m_pEffect(NewArray()),
      m_pItem(NewArray()),
      m_pBoss(NewArray()),
      m_pPoint(NewArray()),
      m_pRemoveEnemy(NewArray()),
      m_pRemoveEnemyGhost(NewArray()),
      m_pRemovePlayerBullet(NewArray()),
      m_pRemoveEnemyBullet(NewArray()),
      m_pRemoveSnowBall(NewArray()),
      m_pRemoveEffect(NewArray()),
      m_pRemoveItem(NewArray()),
      m_pRemoveBoss(NewArray()),
      m_pRemovePoint(NewArray()),
      m_pRemoveBubbleBall(NewArray()),
      m_pSpecial(NewArray()),
      m_pRemoveSpecial(NewArray()) {}

CObjectManager::~CObjectManager() = default;

// ---------------------------------------------------------------------------
// Factories

CBasicEnemyObject* CObjectManager::CreateEnemyObject(enMonsterType type) {
    // A type outside the table gives null, so callers have to be ready for that.
    if (!InTable(type, kEnemyFactories) || kEnemyFactories[type] == nullptr) return nullptr;
    CBasicEnemyObject* enemy = kEnemyFactories[type]();
    // Set after construction because one class may serve several types: the four snow kinds share
    // CEnemySnowObject, whose constructor cannot tell which of them was asked for.
    enemy->SetMonsterType(type);
    return enemy;
}

CBossCharObject* CObjectManager::CreateBossObject(enBossType type) {
    // Same rule as for enemies: an unknown type gives null rather than a default boss.
    return InTable(type, kBossFactories) ? kBossFactories[type]() : nullptr;
}

// The bullet comes back constructed but not launched; Init still has to give it a position, facing
// and team.
CBasicBulletObject* CObjectManager::CreateBulletObject(enBulletType type) {
    switch (type) {
        case BULLET_BASIC: return new CBasicBulletObject();
        case BULLET_SNOW: return new CSnowBulletObject();
        case BULLET_FIRE_FRONT: return new CFireBulletObject();
        case BULLET_FIRE_DOWN: {
            auto* breath = new CFireBulletObject();
            // Has to be set here, before Init, because the breath's Init chooses its table row and
            // start point by this type. The front breath needs no call, as front is the member's
            // default.
            breath->SetFireBulletType(FIRE_BULLET_DOWN);
            return breath;
        }
        case BULLET_SURIKEN: return new CSurikenBulletObject();
        case BULLET_SUMO_FIRE_1:
        case BULLET_SUMO_FIRE_2:
        case BULLET_SUMO_FIRE_3:
        case BULLET_SUMO_FIRE_4: {
            auto* flame = new CSumoFireBulletObject();
            // The subtraction turns the bullet type into a flame number counted from 0, so
            // BULLET_SUMO_FIRE_1 becomes 0. Both enums must list the four flames in the same order
            // and without gaps.
            flame->SetSumoFireBulletType(static_cast<enSumoFireBulletType>(type - BULLET_SUMO_FIRE_1));
            return flame;
        }
        case BULLET_FIREBALL: return new CFireBallBulletObject();
        default: return nullptr;
    }
}

engine::Sprite* CObjectManager::CreatePointOfSprite(enPointType type) {
    if (!InTable(type, kPointEntries)) return nullptr;
    // The table holds just the middle of the file name: index 2 gives
    // Ui/num/ui_game_point_item_200.png.
    return engine::Sprite::create(std::string("Ui/num/ui_game_point_") + kPointEntries[type].picture + ".png");
}

int CObjectManager::GetPointOfScore(enPointType type) {
    // An unknown type scores 0, so adding the result to a total does no harm.
    return InTable(type, kPointEntries) ? kPointEntries[type].score : 0;
}

// ---------------------------------------------------------------------------
// Getters

CBasicCharObject* CObjectManager::GetPlayer() const { return static_cast<CBasicCharObject*>(m_pPlayer->last()); }

// The pumpkin is kept in the ghost list with the ghosts it brings, so it is searched for by type.
// The first match is returned, or null when there is none.
CBasicEnemyObject* CObjectManager::GetPumpkinEnemy() const {
    for (engine::Ref* entry : *m_pEnemyGhost) {
        auto* enemy = static_cast<CBasicEnemyObject*>(entry);
        if (enemy->GetMonsterType() == MONSTER_PUMPKIN) return enemy;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Per-frame update

void CObjectManager::ObjectProcess(float dt) {
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();

    // Without a player, neither the pumpkin timer nor the stage-clear check runs, while the other
    // lists still advance.
    if (CBasicCharObject* player = GetPlayer()) {
        HurryUpProcess(player);
        StageClearProcess();
        player->preCharacterProcess(dt);
    }

    // Phase 1: the pre-steps, list by list.
    bool letterSeen = false;
    bool notSumoSeen = false;
    ForEachObject<CBasicEnemyObject>(m_pEnemy.get(), [&](CBasicEnemyObject* enemy) {
        enemy->preCharacterProcess(dt);
        // Letters are looked for only while a snow event is on; the flag then shows whether the
        // event still has an enemy left.
        if (game->GetSnowEvent() && IsLetter(enemy->GetMonsterType())) letterSeen = true;
        if (enemy->GetMonsterType() != MONSTER_SUMO) notSumoSeen = true;
    });
    // The event ends in the first frame in which the enemy list holds no letter.
    if (game->GetSnowEvent() && !letterSeen) game->SetSnowEvent(false);
    // Sumos alone cannot be snowballed: they leave without score.
    if (!notSumoSeen && m_pSnowBall->empty()) RemoveAllEnemy();

    if (!m_pEnemyGhost->empty()) {
        ForEachObject<CBasicEnemyObject>(m_pEnemyGhost.get(),
                                         [dt](CBasicEnemyObject* ghost) { ghost->preCharacterProcess(dt); });
        // Casting null gives null, so the check can follow the cast. The cast itself is valid
        // because the factory table creates CEnemyPumpkinObject for MONSTER_PUMPKIN.
        auto* pumpkin = static_cast<CEnemyPumpkinObject*>(GetPumpkinEnemy());
        // The count includes the pumpkin itself, hence the + 1: with GetGhostCnt() at 2, ghosts
        // are added until the list holds 3. At most one is spawned per frame, so missing ghosts
        // return one after another.
        if (pumpkin != nullptr && static_cast<int>(m_pEnemyGhost->count()) < pumpkin->GetGhostCnt() + 1) {
            const engine::Rect rect = pumpkin->GetRect(false);
            SpawnEnemy(rect.origin, MONSTER_GHOST, PATTERN_1, pumpkin->GetDirectionState());
        }
    }
    // Bullets, effects and items have a single step, taken here; the post-step phase does not
    // visit them.
    ForEachObject<CBasicBulletObject>(m_pBullet.get(), [dt](CBasicBulletObject* shot) { shot->BulletProcess(dt); });
    ForEachObject<CBasicBulletObject>(m_pEnemyBullet.get(),
                                      [dt](CBasicBulletObject* shot) { shot->BulletProcess(dt); });
    ForEachObject<CSnowBallObject>(m_pSnowBall.get(), [dt](CSnowBallObject* ball) { ball->preBallProcess(dt); });
    ForEachObject<CBossCharObject>(m_pBoss.get(), [dt](CBossCharObject* boss) { boss->preBossProcess(dt); });
    ForEachObject<CBasicEffectObject>(m_pEffect.get(), [dt](CBasicEffectObject* fx) { fx->EffectProcess(dt); });
    ForEachObject<CBasicItemObject>(m_pItem.get(), [dt](CBasicItemObject* item) { item->ItemProcess(dt); });
    ForEachObject<CBubbleBallObject>(m_pBubbleBall.get(),
                                     [dt](CBubbleBallObject* bubble) { bubble->preBallProcess(dt); });

    // Phase 2: the post-steps, on the lists as phase 1 left them.
    if (CBasicCharObject* player = GetPlayer()) player->afterCharacterProcess(dt);
    // The post-steps start after all pre-steps are done, so an enemy here meets the player, balls
    // and bosses as this frame's pre-steps left them.
    ForEachObject<CBasicEnemyObject>(m_pEnemy.get(),
                                     [dt](CBasicEnemyObject* enemy) { enemy->afterCharacterProcess(dt); });
    ForEachObject<CBasicEnemyObject>(m_pEnemyGhost.get(),
                                     [dt](CBasicEnemyObject* ghost) { ghost->afterCharacterProcess(dt); });
    ForEachObject<CSnowBallObject>(m_pSnowBall.get(), [dt](CSnowBallObject* ball) { ball->afterBallProcess(dt); });
    ForEachObject<CBossCharObject>(m_pBoss.get(), [dt](CBossCharObject* boss) { boss->afterBossProcess(dt); });
    ForEachObject<CBubbleBallObject>(m_pBubbleBall.get(),
                                     [dt](CBubbleBallObject* bubble) { bubble->afterBallProcess(dt); });
    // Points and specials have no pre-step; this is their one step in the frame.
    ForEachObject<CPointObject>(m_pPoint.get(), [dt](CPointObject* point) { point->PointProcess(dt); });
    ForEachObject<CBasicSpecialObject>(m_pSpecial.get(),
                                       [dt](CBasicSpecialObject* special) { special->SpecialProcess(dt); });

    RemovePoint();
}

void CObjectManager::HurryUpProcess(const CBasicCharObject* player) {
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    // Boss stages and any other mode never get a pumpkin from here.
    if (game->GetStageMode() != STAGE_MODE_NORMAL) return;
    // Once a pumpkin has come, the next one comes sooner after each respawn.
    const float threshold = game->GetPumpkin() ? kPumpkinAgainTime : kPumpkinTime;
    // The ghost list has to be empty, so a pumpkin or ghost still around holds back the next
    // pumpkin. A stage already cleared gets none either.
    if (player->GetLifeTime() < threshold || !m_pEnemyGhost->empty() || game->GetStateClear()) return;
    // From now on the threshold is kPumpkinAgainTime; StageClearProcess resets the flag when a
    // normal stage is cleared.
    game->SetPumpkin(true);
    SpawnGhost(CSingleton<CDBManager>::GetSingleton()->GetPumpkinSpawnPostionRand(), MONSTER_PUMPKIN, DIRECTION_LEFT);
}

void CObjectManager::StageClearProcess() {
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    // Snowballs count as well: the stage is not clear while one is left, even if the enemy list is
    // empty.
    if (m_pEnemy->empty() && m_pSnowBall->empty() && game->GetStageMode() == STAGE_MODE_NORMAL) {
        // This method runs every frame, so without this return the next map and the bonus items
        // would be added again and again.
        if (game->GetStateClear()) return;
        engine::engineLog("## %s -- StateClear", "ObjectProcess");
        const int level = game->GetCurrentLevel();
        // The last level has no following map, so it skips the map, the bonus and the longer
        // delay, and just sets the flags below.
        if (level < kLastLevel) {
            CMapManager* maps = CSingleton<CMapManager>::GetSingleton();
            maps->AddNextMap(level + 1);
            if (game->GetPushCount() <= 1) {
                // The one-kick bonus: a 10000-point item falls onto every enemy's spawn point.
                maps->SetClearDelayMax(kClearBonusDelay);
                if (engine::Array* positions = maps->GetTilePostions()) {
                    for (engine::Ref* entry : *positions) {
                        // An entry that is not a dictionary casts to null and is passed over, so
                        // it gets no item.
                        auto* position = dynamic_cast<engine::Dictionary*>(entry);
                        if (position == nullptr) continue;
                        const engine::Vec2 at(static_cast<float>(GetPositionValue(position, "x") + kSpawnOffsetX),
                                              static_cast<float>(GetPositionValue(position, "y") + kDropHeight));
                        SpawnItem(at, DIRECTION_LEFT, ITEM_P10000);
                    }
                }
            } else if (!m_pItem->empty()) {
                // Without the one-kick bonus, the longer delay applies just when items are still
                // in the world.
                maps->SetClearDelayMax(kClearBonusDelay);
            }
        }
        // Set after the map and bonus work, which the check at the top would otherwise treat as
        // already done.
        game->SetStateClear(true);
        game->SetPumpkin(false);
        // Ghosts do not hold up the clear, so any that are left, including a pumpkin, are removed
        // with it.
        RemoveAllEnemyGhost();
        return;
    }
    if (game->GetStageMode() != STAGE_MODE_BOSS) return;
    for (engine::Ref* entry : *m_pBoss) {
        // One living boss is enough to keep the stage open, so in a fight with several the loop
        // must get through the whole list.
        if (!static_cast<CBossCharObject*>(entry)->GetDead()) return;
    }
    if (game->GetStateClear()) return;
    engine::engineLog("## %s -- StateClear", "ObjectProcess");
    // A boss stage just sets the clear flag here; the next map and the bonus items belong to
    // normal stages.
    game->SetStateClear(true);
}
