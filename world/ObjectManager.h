#pragma once

#include <cstdint>
#include <memory>

#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "core/Singleton.h"
#include "data/TransObjectInfo.h"
#include "engine/Containers.h"
#include "engine/Geometry.h"
#include "world/BasicEffectObject.h"
#include "world/BasicObject.h"

class CEndingView;
class CBasicCharObject;
class CBasicEnemyObject;
class CBasicBulletObject;
class CSnowBallObject;
class CBasicEffectObject;
class CBasicItemObject;
class CBossCharObject;
class CBubbleBallObject;
class CPointObject;

// Behaviour pattern of an enemy (1-based); defined with the enemy base.
enum enPatternType : int32_t;
// Snow cover of a snowball or an enemy; defined with the snowball.
enum enSnowBallLevel : int32_t;

// Kind codes of CreateEnemyObject; the created enemy records its own.
enum enMonsterType : int32_t {
    MONSTER_BIGNO = 0,
    MONSTER_BEAST = 1,
    MONSTER_FIREBREATH = 2,
    MONSTER_NINJA = 3,
    MONSTER_SUMO = 4,
    MONSTER_FIREBALL = 5,
    MONSTER_DASH = 6,
    MONSTER_OWL = 7,
    MONSTER_SNOW_S = 8,
    MONSTER_SNOW_N = 9,
    MONSTER_SNOW_O = 10,
    MONSTER_SNOW_W = 11,
    MONSTER_PUMPKIN = 12,
    MONSTER_GHOST = 13,
    MONSTER_GUD10 = 14,
    MONSTER_GUD20 = 15,
    MONSTER_GUD30 = 16,
    MONSTER_GUD40 = 17,
    MONSTER_GUD40_FIRE = 18,
    MONSTER_GUD50 = 19,
};

enum enBossType : int32_t {
    BOSS_TYPE_10 = 0,
    BOSS_TYPE_20 = 1,
    BOSS_TYPE_30 = 2,
    BOSS_TYPE_40 = 3,
    BOSS_TYPE_50 = 4,
};

// What a character fires; 0 is nothing.
enum enBulletType : int32_t {
    BULLET_NONE = 0,
    BULLET_BASIC = 1,
    BULLET_SNOW = 2,
    BULLET_FIRE_FRONT = 3,
    BULLET_FIRE_DOWN = 4,
    BULLET_SURIKEN = 5,
    BULLET_SUMO_FIRE_1 = 6,
    BULLET_SUMO_FIRE_2 = 7,
    BULLET_SUMO_FIRE_3 = 8,
    BULLET_SUMO_FIRE_4 = 9,
    BULLET_FIREBALL = 10,
};

enum enSpecialType : int32_t {
    SPECIAL_THORN = 1,
    SPECIAL_PRINCESS = 2,
};

// Rising score pictures and the points they add.
enum enPointType : int32_t {
    POINT_NONE = 0,
    POINT_ITEM_100 = 1,
    POINT_ITEM_200 = 2,
    POINT_ITEM_300 = 3,
    POINT_ITEM_400 = 4,
    POINT_ITEM_600 = 5,
    POINT_ITEM_800 = 6,
    POINT_ITEM_1000 = 7,
    POINT_ITEM_1200 = 8,
    POINT_ITEM_1500 = 9,
    POINT_ITEM_2000 = 10,
    POINT_MONEY_10000 = 11,
    POINT_MONEY_20000 = 12,
    POINT_KILL_500 = 13,
    POINT_KILL_1000 = 14,
    POINT_KILL_2000 = 15,
    POINT_KILL_3000 = 16,
    POINT_KILL_4000 = 17,
    POINT_KILL_6000 = 18,
    POINT_KILL_8000 = 19,
};

// enObjectTag lives in world/BasicObject.h, beside the object that carries it.

// Walks a list as it stood when the walk began: objects appended meanwhile wait for the
// next walk, and removal only queues, so no entry leaves the list during the walk.
template <class T, class Fn>
void ForEachObject(const engine::Array* list, Fn&& fn) {
    if (list == nullptr) return;
    const std::size_t count = list->count();
    for (std::size_t i = 0; i < count; ++i) fn(static_cast<T*>(list->objectAt(i)));
}

// Owns every live world object of a stage in typed lists: creates them from kind codes,
// puts their display sprites on screen, runs their two-phase update, removes them at the
// fixed points of the frame, and runs the stage start, clear rule and last-stage scripts.
class CObjectManager : public CSingleton<CObjectManager> {
public:
    CObjectManager();
    ~CObjectManager();
    CObjectManager(const CObjectManager&) = delete;
    CObjectManager& operator=(const CObjectManager&) = delete;

    // Stage control.
    void Start();
    void End();
    void Reset();
    void SpawnMapEnemys();

    // Spawning.
    void SpawnEnemy(const engine::Vec2& point, enMonsterType type, enPatternType pattern, enDirectionState facing);
    void SpawnGhost(const engine::Vec2& point, enMonsterType type, enDirectionState facing);
    void SpawnGud(const engine::Vec2& point, enMonsterType type, int floor, enTransType trans, enDirectionState facing);
    void SpawnBubble(const engine::Vec2& point, enTransType trans, enDirectionState facing, bool accUse);
    CSnowBallObject* SpawnSnowBall(CBasicObject* enemy, enSnowBallLevel level, bool special);
    // type is an enSpriteType of the effect sheet; atlasSelector 1 takes the second effect sheet.
    // The callback runs on the manager in the frame after the effect's removal.
    CBasicEffectObject* SpawnEffectOfType(CBasicObject* at, int32_t type, int atlasSelector, bool autoDelete,
                                          EffectRemoveCallback callback);
    CBasicEffectObject* SpawnEffectOfType(const engine::Vec2& point, enDirectionState facing, int32_t type,
                                          bool autoDelete, EffectRemoveCallback callback);
    CBasicItemObject* SpawnItem(const engine::Vec2& point, enDirectionState facing, enItemType item);
    void SpawnBossOfType(const engine::Vec2& point, enDirectionState facing, enBossType type);
    void SpawnBulletOfType(CBasicCharObject* shooter, bool isPlayer);
    void SpawnBulletOfType(const engine::Vec2& point, enBulletType type, enDirectionState facing, bool isPlayer);
    void SpawnPoint(const engine::Vec2& point, enPointType type);
    void SpawnSpecial(const engine::Vec2& point, enSpecialType type, enDirectionState facing);
    void SpawnPlayer(const engine::Vec2& point, enDirectionState facing);
    // The appearance effect at the level's start point; the player follows when it ends.
    void StartPlayer();

    // Factories by the creation tables; null outside them.
    static CBasicEnemyObject* CreateEnemyObject(enMonsterType type);
    static CBossCharObject* CreateBossObject(enBossType type);
    static CBasicBulletObject* CreateBulletObject(enBulletType type);
    // A new picture sprite, or null for a type outside the table or a missing picture.
    static engine::Sprite* CreatePointOfSprite(enPointType type);
    static int GetPointOfScore(enPointType type);

    // Getters: the lists themselves; callers walk them but never change them.
    CBasicCharObject* GetPlayer() const;
    CBasicEnemyObject* GetPumpkinEnemy() const;
    engine::Array* GetEnemy() const { return m_pEnemy.get(); }
    engine::Array* GetEnemyGhost() const { return m_pEnemyGhost.get(); }
    engine::Array* GetBullet() const { return m_pBullet.get(); }
    engine::Array* GetEnemyBullet() const { return m_pEnemyBullet.get(); }
    engine::Array* GetSnowBall() const { return m_pSnowBall.get(); }
    engine::Array* GetBubbleBall() const { return m_pBubbleBall.get(); }
    engine::Array* GetEffect() const { return m_pEffect.get(); }
    engine::Array* GetItem() const { return m_pItem.get(); }
    engine::Array* GetBoss() const { return m_pBoss.get(); }
    engine::Array* GetPoint() const { return m_pPoint.get(); }
    engine::Array* GetSpecial() const { return m_pSpecial.get(); }

    // Per frame.
    void ObjectProcess(float dt);
    // The script of level index 39.
    void Map40StageProcess(float dt);
    // The script of level index 49; true in the frame in which the ending is over.
    bool Map50StageProcess(float dt);

    // Queueing for removal; an object already queued is not added again.
    void AddRemoveEnemy(CBasicEnemyObject* enemy);
    void AddRemoveEnemyGhost(CBasicEnemyObject* ghost);
    void AddRemovePlayerBullet(CBasicBulletObject* bullet);
    void AddRemoveEnemyBullet(CBasicBulletObject* bullet);
    void AddRemoveSnowBall(CSnowBallObject* ball);
    void AddRemoveEffect(CBasicEffectObject* effect);
    void AddRemoveItem(CBasicItemObject* item);
    void AddRemoveBoss(CBossCharObject* boss);
    void AddRemovePoint(CBasicObject* point);
    void AddRemoveBubbleBall(CBasicObject* bubble);
    void AddRemoveSpecial(CBasicObject* special);

    // Flushing one queue.
    void RemoveEnemy();
    void RemoveEnemyGhost();
    void RemovePlayerBullet();
    void RemoveEnemyBullet();
    void RemoveSnowBall();
    void RemoveEffect();
    void RemoveItem();
    void RemoveBoss();
    void RemovePoint();
    void RemoveBubbleBall();
    void RemoveSpecial();

    // Emptying one list at once.
    void RemoveAllEnemy();
    void RemoveAllEnemyGhost();
    void RemoveAllPlayerBullet();
    void RemoveAllEnemyBullet();
    void RemoveAllSnowBall();
    void RemoveAllEffect();
    void RemoveAllItem();
    void RemoveAllBoss();
    void RemoveAllPoint();
    void RemoveAllBubbleBall();
    void RemoveAllSpecial();
    void RemoveAllPlayer() { RemovePlayer(true); }

    // Bulk removal by mode; afterwards no removal is pending.
    void RemoveAllObject(enRemoveTag mode);
    // Takes the player out at once; with death (outside a bulk removal) the death effect
    // plays and leads to the respawn or the game over. Nothing when there is no player.
    void RemovePlayer(bool withDeath);

    // Effect callbacks.
    void Call_SpawnPlayer();
    void GameOver();

    // Debug aid: every enemy is struck as by a rolling snowball.
    void testAllDying();

    // Debug overlay (ObjectManagerDebug.cpp): outlines of the collision rectangles, and the
    // side zones of the enemies and the player, moved by offset. The second point is not used.
    void DebugDraw(const engine::Vec2& offset, const engine::Vec2& unused);
    void DebugEnemy(const engine::Vec2& offset, const engine::Vec2& unused);
    void DebugPlayer(const engine::Vec2& offset, const engine::Vec2& unused);
    void DebugBullet(const engine::Vec2& offset, const engine::Vec2& unused);
    void DebugEnemyBullet(const engine::Vec2& offset, const engine::Vec2& unused);
    void DebugSnowBall(const engine::Vec2& offset, const engine::Vec2& unused);
    void DebugItem(const engine::Vec2& offset, const engine::Vec2& unused);
    void DebugBoss(const engine::Vec2& offset, const engine::Vec2& unused);
    void DebugBubbleBall(const engine::Vec2& offset, const engine::Vec2& unused);
    void DebugSpecial(const engine::Vec2& offset, const engine::Vec2& unused);

    // The player's ending walk stays between these x bounds (set on level 49).
    float GetEndingLeftX() const { return m_fEndingLeftX; }
    float GetEndingRightX() const { return m_fEndingRightX; }

    // The last stage's end, run by the stage flow each frame once the stage is cleared: waits
    // until every boss's defeat has played out, then begins the ending and answers true in
    // that one frame; from then on it walks the player through the ending (the pictures and
    // the music are Map50StageProcess's).
    bool LastStageEndProcess();
    // Begins the ending at once; LastStageEndProcess does so when the bosses are done.
    void BeginEnding() { m_bEnding = true; }
    bool IsEnding() const { return m_bEnding; }

private:
    struct ReleaseRef {
        void operator()(engine::Ref* ref) const { ref->release(); }
    };
    using ArrayRef = std::unique_ptr<engine::Array, ReleaseRef>;

    // Creates, initialises, shows and stores an object; null (and the object dropped)
    // when it or its sheet's batch node is missing.
    template <class T, class InitFn>
    T* SpawnInto(T* object, engine::Array* list, InitFn&& init);
    // Empties a queue, taking each object out of its list and off the screen.
    void Flush(engine::Array* queue, engine::Array* list);
    void Queue(engine::Array* queue, engine::Ref* object);
    // The player forgets a pushed snowball that has left the enemy list.
    void ForgetGoneObjects();
    // An integer key of a map position dictionary; missing or empty reads 0.
    static int GetPositionValue(const engine::Dictionary* position, const char* key);
    // The power-ups the next player object would carry in.
    static void ClearCarriedPowerUps();
    // Before phase 1 of the update, while a player exists.
    void HurryUpProcess(const CBasicCharObject* player);
    void StageClearProcess();
    // Level 49: the princesses' sway and moods, then the ending steps.
    void PrincessProcess(float dt);
    bool EndingProcess(float dt);
    // Whether no boss of the list has a defeat still playing.
    bool BossDefeatsOver() const;
    // The ending's steps, in order (ObjectManagerScripts.cpp).
    void EndingReleasePrincesses(float dt);
    void EndingFadeOutField(float dt);
    void EndingFadeInPictures(float dt, CEndingView* view);
    void EndingRaiseSun(float dt, CEndingView* view);
    void EndingFadeOutSun(float dt, CEndingView* view);
    void EndingShowThanks(float dt, CEndingView* view);
    bool EndingClose(float dt);
    // Fades the ending opacity in (toward 255) or out (toward 0); true once it gets there.
    bool FadeEndingOpacity(float dt, bool in);

    static constexpr int32_t kSnowBallBreakSprite = 105;
    static constexpr int32_t kPlayerShowSprite = 106;
    static constexpr int32_t kPlayerOutSprite = 107;
    // The hurry-up pumpkin comes after this long of the player's life, sooner once it came.
    static constexpr float kPumpkinTime = 40.0f;
    static constexpr float kPumpkinAgainTime = 15.0f;
    static constexpr float kClearBonusDelay = 5.0f;
    // Map enemies and bonus items stand this far right of their spawn record's x; bonus
    // items start one play-field height above it.
    static constexpr int kSpawnOffsetX = 24;
    static constexpr int kDropHeight = 672;

    ArrayRef m_pPlayer;
    ArrayRef m_pEnemy;
    ArrayRef m_pEnemyGhost;
    ArrayRef m_pBullet;
    ArrayRef m_pEnemyBullet;
    ArrayRef m_pSnowBall;
    ArrayRef m_pBubbleBall;
    ArrayRef m_pEffect;
    ArrayRef m_pItem;
    ArrayRef m_pBoss;
    ArrayRef m_pPoint;

    ArrayRef m_pRemoveEnemy;
    ArrayRef m_pRemoveEnemyGhost;
    ArrayRef m_pRemovePlayerBullet;
    ArrayRef m_pRemoveEnemyBullet;
    ArrayRef m_pRemoveSnowBall;
    ArrayRef m_pRemoveEffect;
    ArrayRef m_pRemoveItem;
    ArrayRef m_pRemoveBoss;
    ArrayRef m_pRemovePoint;
    ArrayRef m_pRemoveBubbleBall;

    bool m_bRemoveAll = false;
    enRemoveTag m_eRemoveTag = REMOVE_NONE;

    float m_fGudSpawnTime = 1.5f;
    int m_nGudSpawnCount = -1;

    ArrayRef m_pSpecial;
    ArrayRef m_pRemoveSpecial;

    int m_nPrinMood = 0;
    float m_fGodTime = 0.0f;
    float m_fRightHelpTime = 0.0f;
    float m_fLeftHelpTime = 0.0f;
    float m_fCalmTime = 5.0f;
    float m_fEndingTime = 1.0f;
    bool m_bEnding = false;
    int m_nEndingStep = 0;
    float m_fEndingOpacity = 255.0f;
    bool m_bSwayDirection = false;
    float m_fSwayOffset = 0.0f;
    float m_fEndingLeftX = 0.0f;
    float m_fEndingRightX = 0.0f;
};
