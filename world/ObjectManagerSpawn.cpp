// Spawning: every object but a score picture enters through SpawnInto.
#include "world/ObjectManager.h"

#include <algorithm>

#include "bosses/BossCharObject.h"
#include "bosses/BubbleBallObject.h"
#include "bosses/Special50ThornObject.h"
#include "bosses/SpecialPrinObject.h"
#include "core/BasicScene.h"
#include "core/LevelRules.h"
#include "core/Log.h"
#include "core/OFManager.h"
#include "data/ResourceManager.h"
#include "data/SpriteBatchNode.h"
#include "enemies/BasicEnemyObject.h"
#include "engine/Log.h"
#include "engine/SpriteBatchNode.h"
#include "world/BasicBulletObject.h"
#include "world/BasicCharObject.h"
#include "world/BasicEffectObject.h"
#include "world/BasicItemObject.h"
#include "world/PointObject.h"
#include "world/SnowBallObject.h"

namespace {

// The play field: the running scene's view layer, or null.
engine::Node* PlayField() {
    // Null both when no scene is running and when it is of another kind, so callers must check.
    auto* scene = dynamic_cast<CBasicScene*>(GetRunningScene());
    return scene ? scene->GetViewLayer() : nullptr;
}

// The first letter achievement; letter n submits this + n.
constexpr int kFirstLetterAchievement = 4;
// Highest pattern that SpawnGhost hands out.
constexpr int kLastGhostPattern = 4;

}  // namespace

// Takes over the caller's reference to a new object, initialises it, hangs its sprite into the
// batch of its sheet and files it in the list. The returned pointer is borrowed from the list;
// null means that nothing was spawned.
template <class T, class InitFn>
T* CObjectManager::SpawnInto(T* object, engine::Array* list, InitFn&& init) {
    // Lets callers pass on a creator's null without checking it.
    if (object == nullptr) return nullptr;
    // The sheet is looked up before init runs, so the plist name must already be set on the
    // object.
    CSpriteBatchNode* holder = CSingleton<CResourceManager>::GetSingleton()->GetBatchNode(object->GetPlistName());
    if (holder == nullptr) {
        // Nothing else holds the object yet, so this frees it. Neither init nor the list has seen
        // it.
        object->release();
        return nullptr;
    }
    // Must run before the sprite is read below, so that a sprite set by init is the one that
    // reaches the batch.
    init(object);
    engine::SpriteBatchNode* batch = holder->GetSpriteBatchNode();
    if (engine::Sprite* sprite = object->GetDefaultSprite()) batch->addChild(sprite);
    // The stage's sheets are normally in the play field already; this covers one that is not.
    engine::Node* field = PlayField();
    // The tag serves both as the drawing order in the field and as the key by which the batch is
    // found again.
    const int tag = object->GetObjectTag();
    // A node can have only one parent, so a batch that already hangs somewhere is left there. A
    // tag that is already taken in the field also blocks the add.
    if (field != nullptr && batch->parent() == nullptr && field->getChildByTag(tag) == nullptr)
        field->addChild(batch, tag, tag);
    // The list holds the one reference from here on.
    list->add(object);
    // Gives up the creator's reference; without this the object would outlive its removal from the
    // list.
    object->release();
    return object;
}

void CObjectManager::SpawnEnemy(const engine::Vec2& point, enMonsterType type, enPatternType pattern,
                                enDirectionState facing) {
    // These two kinds get a list of their own, so whatever walks m_pEnemy, such as the guard count
    // or the draw of item carriers, does not meet them.
    const bool ghostList = type == MONSTER_PUMPKIN || type == MONSTER_GHOST;
    SpawnInto(CreateEnemyObject(type), ghostList ? m_pEnemyGhost.get() : m_pEnemy.get(),
              [&](CBasicEnemyObject* enemy) { enemy->Init(point, pattern, facing, CHAR_STATE_IDLE, false); });
}

// The facing argument is ignored: the enemy starts facing left. SpawnEnemy still picks the list by
// type.
void CObjectManager::SpawnGhost(const engine::Vec2& point, enMonsterType type, enDirectionState /*facing*/) {
    const int level = CSingleton<CGameManager>::GetSingleton()->GetCurrentLevel();
    // The pattern is the level's world number capped at 4, so world 2 gives pattern 2 and world 6
    // would give 4.
    const auto pattern = static_cast<enPatternType>(std::min(GetLevelWorld(level), kLastGhostPattern));
    SpawnEnemy(point, type, pattern, DIRECTION_LEFT);
}

// Guards go into the ordinary enemy list, where Map40StageProcess counts the ones with its tag.
void CObjectManager::SpawnGud(const engine::Vec2& point, enMonsterType type, int floor, enTransType trans,
                              enDirectionState facing) {
    SpawnInto(CreateEnemyObject(type), m_pEnemy.get(), [&](CBasicEnemyObject* guard) {
        // Set ahead of Init, so both values are in place while Init runs.
        guard->SetEtcDB(trans, floor);
        guard->Init(point, facing, CHAR_STATE_IDLE, true);
    });
}

void CObjectManager::SpawnBubble(const engine::Vec2& point, enTransType trans, enDirectionState facing, bool accUse) {
    SpawnInto(new CBubbleBallObject(), m_pBubbleBall.get(), [&](CBubbleBallObject* bubble) {
        bubble->Init(point, trans, facing);
        // Set after Init, so Init cannot depend on it.
        bubble->SetAccUse(accUse);
    });
}

// Makes a ball at the enemy's place and facing. The enemy itself is not removed here. Null comes
// back for a null enemy or a missing sheet.
CSnowBallObject* CObjectManager::SpawnSnowBall(CBasicObject* enemy, enSnowBallLevel level, bool special) {
    if (enemy == nullptr) return nullptr;
    return SpawnInto(new CSnowBallObject(), m_pSnowBall.get(), [&](CSnowBallObject* ball) {
        // An object of another class still becomes a ball; only the letter part is skipped.
        auto* kind = dynamic_cast<CBasicEnemyObject*>(enemy);
        if (kind != nullptr && kind->GetMonsterType() >= MONSTER_SNOW_S && kind->GetMonsterType() <= MONSTER_SNOW_W) {
            // The letter monsters must be numbered in the order of enAlphabet. MONSTER_SNOW_S
            // gives letter 0 and achievement number 4, the next one 1 and 5. This runs inside
            // init, so a ball that fails to spawn earns no letter.
            const int letter = kind->GetMonsterType() - MONSTER_SNOW_S;
            CSingleton<CGameManager>::GetSingleton()->SetSnowAlphabet(static_cast<enAlphabet>(letter), true);
            CSingleton<COFManager>::GetSingleton()->CallSubmitAchievement(
                GetAchievementId(kFirstLetterAchievement + letter), 1.0f, true);
        }
        ball->Init(enemy->GetPosition(), enemy->GetDirectionState(), level, special);
    });
}

CBasicEffectObject* CObjectManager::SpawnEffectOfType(CBasicObject* at, int32_t type, int atlasSelector,
                                                      bool autoDelete, EffectRemoveCallback callback) {
    if (at == nullptr) return nullptr;
    auto* effect = new CBasicEffectObject();
    // Name and tag are changed before SpawnInto, which uses the name to find the sheet and the tag
    // to place its batch. Any other selector keeps the effect's own sheet.
    if (atlasSelector == 1) {
        effect->SetPlistName("zwoptex/fx_02.plist");
        effect->SetObjectTag(OBJECT_TAG_FX_02);
    }
    return SpawnInto(effect, m_pEffect.get(), [&](CBasicEffectObject* fx) {
        fx->Init(at->GetPosition(), at->GetDirectionState(), type, autoDelete, callback);
    });
}

// For effects without an object to stand on. It uses the effect's own sheet and logs the texture,
// which is printed as null if Init left no sprite.
CBasicEffectObject* CObjectManager::SpawnEffectOfType(const engine::Vec2& point, enDirectionState facing, int32_t type,
                                                      bool autoDelete, EffectRemoveCallback callback) {
    return SpawnInto(new CBasicEffectObject(), m_pEffect.get(), [&](CBasicEffectObject* fx) {
        fx->Init(point, facing, type, autoDelete, callback);
        const engine::Sprite* sprite = fx->GetDefaultSprite();
        engine::engineLog("effect %s texture %p", fx->GetPlistName(),
                          static_cast<const void*>(sprite ? sprite->texture() : nullptr));
    });
}

CBasicItemObject* CObjectManager::SpawnItem(const engine::Vec2& point, enDirectionState facing, enItemType item) {
    return SpawnInto(new CBasicItemObject(), m_pItem.get(),
                     [&](CBasicItemObject* object) { object->Init(point, facing, item); });
}

// The type is used twice, to choose the class and again in Init, so both see the same boss.
void CObjectManager::SpawnBossOfType(const engine::Vec2& point, enDirectionState facing, enBossType type) {
    SpawnInto(CreateBossObject(type), m_pBoss.get(), [&](CBossCharObject* boss) { boss->Init(point, facing, type); });
}

// The shooter supplies place, facing, bullet type and strength; isPlayer decides the team and the
// list together, so the two cannot disagree.
void CObjectManager::SpawnBulletOfType(CBasicCharObject* shooter, bool isPlayer) {
    if (shooter == nullptr) return;
    const enTeamType team = isPlayer ? TEAM_PLAYER : TEAM_ENEMY;
    SpawnInto(CreateBulletObject(shooter->GetBulletType()), isPlayer ? m_pBullet.get() : m_pEnemyBullet.get(),
              [&](CBasicBulletObject* shot) {
                  shot->Init(shooter->GetPosition(), shooter->GetDirectionState(), shooter->GetPower(),
                             shooter->GetRange(), team);
                  const sCharacterData record = shooter->GetCharacterData();
                  // Set after Init, so the shooter's record has the last word on damage: nAtPwr2
                  // with power, nAtPwr without.
                  shot->SetDamage(shooter->GetPower() ? record.nAtPwr2 : record.nAtPwr);
              });
}

// For bullets without a shooter. The two false values stand where the other overload passes power
// and range, and no damage is set afterwards, so the bullet keeps what it has after Init.
void CObjectManager::SpawnBulletOfType(const engine::Vec2& point, enBulletType type, enDirectionState facing,
                                       bool isPlayer) {
    const enTeamType team = isPlayer ? TEAM_PLAYER : TEAM_ENEMY;
    SpawnInto(CreateBulletObject(type), isPlayer ? m_pBullet.get() : m_pEnemyBullet.get(),
              [&](CBasicBulletObject* shot) { shot->Init(point, facing, false, false, team); });
}

// Does not go through SpawnInto because the picture is a child of its own node, not of a sheet's
// batch. The score is added once on either path.
void CObjectManager::SpawnPoint(const engine::Vec2& point, enPointType type) {
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    engine::Sprite* picture = CreatePointOfSprite(type);
    if (picture == nullptr) {
        CSingleton<CLog>::GetSingleton()->Log("포인트실종? %d", type);
        // The points are scored whether or not they can be shown.
        game->AddScore(GetPointOfScore(type));
        return;
    }
    auto* node = new CPointObject();
    node->Init(point, picture);
    // Without a play field the node is still listed and scored; it is just not on screen.
    if (engine::Node* field = PlayField()) field->addChild(node);
    m_pPoint->add(node);
    // The list, and the field if there is one, keep the node alive from here.
    node->release();
    game->AddScore(GetPointOfScore(type));
}

void CObjectManager::SpawnSpecial(const engine::Vec2& point, enSpecialType type, enDirectionState facing) {
    // Stays null for any other type, which SpawnInto turns into no spawn at all.
    CBasicSpecialObject* special = nullptr;
    if (type == SPECIAL_THORN) special = new CSpecial50ThornObject();
    if (type == SPECIAL_PRINCESS) special = new CSpecialPrinObject();
    SpawnInto(special, m_pSpecial.get(), [&](CBasicSpecialObject* object) { object->Init(point, facing); });
}

// Only adds to the player list; a player already in it is not replaced.
void CObjectManager::SpawnPlayer(const engine::Vec2& point, enDirectionState facing) {
    SpawnInto(new CBasicCharObject(), m_pPlayer.get(),
              [&](CBasicCharObject* player) { player->Init(point, facing, CHAR_STATE_IDLE); });
}
