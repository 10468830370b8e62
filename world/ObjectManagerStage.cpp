// Stage start, end and restart, and the map's enemies with their carried items.
#include "world/ObjectManager.h"

#include <cstdlib>
#include <vector>

#include "core/LevelRules.h"
#include "core/Log.h"
#include "core/SoundManager.h"
#include "data/DBManager.h"
#include "enemies/BasicEnemyObject.h"
#include "engine/Log.h"
#include "map/MapManager.h"

namespace {

// What a boss level brings besides the map, in spawn order.
struct sBossSpawn {
    int level;
    enBossType boss;
    engine::Vec2 point;
    enDirectionState facing;
};

// Start spawns every row whose level matches, so levels 29, 39 and 49 get two bosses each, one
// facing left and one facing right.
const sBossSpawn kBossSpawns[] = {
    {9, BOSS_TYPE_10, {580, 800}, DIRECTION_LEFT},  {19, BOSS_TYPE_20, {336, -120}, DIRECTION_LEFT},
    {29, BOSS_TYPE_30, {582, 722}, DIRECTION_LEFT}, {29, BOSS_TYPE_30, {50, 722}, DIRECTION_RIGHT},
    {39, BOSS_TYPE_40, {612, 682}, DIRECTION_LEFT}, {39, BOSS_TYPE_40, {0, 682}, DIRECTION_RIGHT},
    {49, BOSS_TYPE_50, {492, 87}, DIRECTION_LEFT},  {49, BOSS_TYPE_50, {92, 87}, DIRECTION_RIGHT},
};

struct sSpecialSpawn {
    enSpecialType special;
    engine::Vec2 point;
    enDirectionState facing;
};

// The last level's thorn ceiling and the two princesses.
const sSpecialSpawn kLastLevelSpecials[] = {
    {SPECIAL_THORN, {336, 722}, DIRECTION_LEFT},
    {SPECIAL_PRINCESS, {206, 787}, DIRECTION_LEFT},
    {SPECIAL_PRINCESS, {466, 787}, DIRECTION_RIGHT},
};

// The two bounds lie 68 units either side of x 336, where the thorn ceiling stands.
constexpr float kEndingWalkLeftX = 268.0f;
constexpr float kEndingWalkRightX = 404.0f;
// Must be a wave that has rows in the guard spawn table; 2 brings two guards.
constexpr int kFirstGuardWave = 2;

// The levels whose map hides the snow item in one of its enemies.
constexpr int kSnowCarrierLevels[] = {1, 17, 30, 38};

bool IsSnowCarrierLevel(int level) {
    for (int carrier : kSnowCarrierLevels)
        if (carrier == level) return true;
    return false;
}

// Map terms: 0 faces left, 1 right; anything else is passed on as it stands.
enDirectionState MapFacing(int direction) {
    if (direction == 0) return DIRECTION_LEFT;
    if (direction == 1) return DIRECTION_RIGHT;
    return static_cast<enDirectionState>(direction);
}

}  // namespace

// A missing key reads like a stored 0. A record without a direction therefore faces left, and one
// without aiType gets pattern 1.
int CObjectManager::GetPositionValue(const engine::Dictionary* position, const char* key) {
    const engine::String* text = engine::stringForKey(position, key);
    return text ? text->intValue() : 0;
}

void CObjectManager::ClearCarriedPowerUps() {
    // A reference, so the flags are cleared in the shared data itself and not in a copy.
    sCharacterData& carry = CSingleton<CDBManager>::GetSingleton()->m_sCarryData;
    carry.bPower = false;
    carry.bRange = false;
    carry.bSpeed = false;
}

// Resets the stage's state and counters first, then spawns the player, the map's enemies and what
// the level adds. The map must be loaded by then, because its records are read here.
void CObjectManager::Start() {
    m_bEnding = false;
    m_nEndingStep = 0;
    // Only the calm mood needs a start value, longer than the later 1.0 to 1.9 s. PrincessProcess
    // sets the other timers when it enters their moods.
    m_fCalmTime = 5.0f;
    // The wait before the princesses are released in the ending's first step.
    m_fEndingTime = 1.0f;
    m_fEndingOpacity = 255.0f;

    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    game->SetStateClear(false);
    game->SetPumpkin(false);
    game->PushCountReset();
    game->StageDeadReset();
    game->StageTimeReset();
    game->StageScoreReset();

    StartPlayer();
    SpawnMapEnemys();

    const int level = game->GetCurrentLevel();
    CSingleton<CLog>::GetSingleton()->Log("cur stage %d", level);
    game->SetStageMode(IsBossLevel(level) ? STAGE_MODE_BOSS : STAGE_MODE_NORMAL);
    for (const sBossSpawn& spawn : kBossSpawns)
        if (spawn.level == level) SpawnBossOfType(spawn.point, spawn.facing, spawn.boss);
    // Plans the opening wave directly, so Map40StageProcess skips its table the first time.
    if (level == kGuardWaveLevel) m_nGudSpawnCount = kFirstGuardWave;
    if (IsLastLevel(level)) {
        for (const sSpecialSpawn& spawn : kLastLevelSpecials) SpawnSpecial(spawn.point, spawn.special, spawn.facing);
        m_fEndingLeftX = kEndingWalkLeftX;
        m_fEndingRightX = kEndingWalkRightX;
    }

    CSingleton<CSoundManager>::GetSingleton()->playStageBGM(true, true);
}

void CObjectManager::End() {
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    // The music is stopped just when a boss level comes next; otherwise it plays on.
    if (IsBeforeBossLevel(game->GetCurrentLevel())) {
        CSoundManager* sound = CSingleton<CSoundManager>::GetSingleton();
        sound->stopBGM(true);
        sound->playEffectType(FX_STAGE_BOSS);
    }
    game->SetPumpkin(false);
}

// Restarts the current level. Old objects and maps go first, then the map is loaded again, and
// Start comes last because it spawns from that map.
void CObjectManager::Reset() {
    // Done before Start creates the player again, so the restart begins without the three
    // power-ups.
    ClearCarriedPowerUps();
    CGameManager* game = CSingleton<CGameManager>::GetSingleton();
    game->SetStateClear(false);
    game->SetPumpkin(false);
    RemoveAllObject(REMOVE_ALL);
    CMapManager* maps = CSingleton<CMapManager>::GetSingleton();
    maps->RemoveAllMap();
    maps->RemoveAllMapTexture();
    maps->AddMap(game->GetCurrentLevel());
    Start();
}

// Spawns one enemy per valid map record, then hands out carried items among those in m_pEnemy.
void CObjectManager::SpawnMapEnemys() {
    engine::Array* positions = CSingleton<CMapManager>::GetSingleton()->GetTilePostions();
    // Without records the item draws are skipped too.
    if (positions == nullptr || positions->empty()) return;

    for (engine::Ref* entry : *positions) {
        auto* position = dynamic_cast<engine::Dictionary*>(entry);
        if (position == nullptr) continue;
        const int type = GetPositionValue(position, "monsterType");
        // Checked while still a plain number, so nothing outside the enemy range is cast to the
        // enum and passed on.
        if (type < MONSTER_BIGNO || type > MONSTER_GUD50) {
            // Bad map content: reported once, and the record is skipped.
            engine::reportError("map spawn record with monster type %d outside the table", type);
            continue;
        }
        // A net shift of 24 to the right: a map x of 100 spawns at 124.
        const float x = static_cast<float>(GetPositionValue(position, "x")) + 48.0f - 24.0f;
        const float y = static_cast<float>(GetPositionValue(position, "y"));
        // Map patterns count from 0 and are stored one higher, so aiType 0 becomes pattern 1.
        SpawnEnemy(engine::Vec2(x, y), static_cast<enMonsterType>(type),
                   static_cast<enPatternType>(GetPositionValue(position, "aiType") + 1),
                   MapFacing(GetPositionValue(position, "directionType")));
    }

    const int level = CSingleton<CGameManager>::GetSingleton()->GetCurrentLevel();
    // The empty check also protects the remainder below from dividing by zero, for instance when
    // all the enemies went to the ghost list.
    if (IsSnowCarrierLevel(level) && !m_pEnemy->empty()) {
        auto* carrier = static_cast<CBasicEnemyObject*>(m_pEnemy->objectAt(lrand48() % m_pEnemy->count()));
        carrier->SetItemType(ITEM_SNOW);
    }

    // Up to two power-up carriers, drawn among the enemies that carry nothing yet; a map
    // with fewer of those gets fewer carriers.
    long carriers = lrand48() % 3;
    // Holds borrowed pointers, which is fine because no enemy is removed while they are in use.
    std::vector<CBasicEnemyObject*> free;
    ForEachObject<CBasicEnemyObject>(m_pEnemy.get(), [&free](CBasicEnemyObject* enemy) {
        // The snow carrier was chosen above, so it no longer has ITEM_RANDOM and its item is not
        // overwritten.
        if (enemy->GetItemType() == ITEM_RANDOM) free.push_back(enemy);
    });
    for (; carriers > 0 && !free.empty(); --carriers) {
        const std::size_t pick = static_cast<std::size_t>(lrand48()) % free.size();
        // Yields ITEM_POWER or one of the two values after it, so those three items must stay next
        // to each other in the enum.
        free[pick]->SetItemType(static_cast<enItemType>(lrand48() % 3 + ITEM_POWER));
        // Takes the enemy out of the draw, so two carriers are two different enemies.
        free.erase(free.begin() + static_cast<long>(pick));
    }
}
