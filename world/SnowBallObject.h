#pragma once

#include <cstdint>

#include "engine/Geometry.h"
#include "world/BasicEffectObject.h"
#include "world/ObjectHandle.h"

struct sTileObjectInfo;
class CBasicCharObject;

// Snow cover of a rolling ball, and of an enemy.
enum enSnowBallLevel : int32_t {
    SNOWBALL_LEVEL_NONE = 0,
    SNOWBALL_LEVEL_1 = 1,
    SNOWBALL_LEVEL_2 = 2,
    SNOWBALL_LEVEL_3 = 3,
    SNOWBALL_LEVEL_FULL = 4,
};

// The rolling snowball a kicked enemy becomes: rolls in its facing, falls, bounces after
// long falls, turns at walls losing a hit point each time, breaks when they are gone,
// carries the player who runs into it and knocks out the enemies it meets.
class CSnowBallObject : public CBasicEffectObject {
public:
    CSnowBallObject();
    // Sets a rider free.
    ~CSnowBallObject() override;

    using CBasicEffectObject::Init;
    // Puts the ball exactly at point.
    virtual void Init(const engine::Vec2& point, enDirectionState facing, enSnowBallLevel level, bool special);
    virtual void preBallProcess(float dt);
    virtual void afterBallProcess(float dt);
    virtual void CollisionObjectAndTile(const sTileObjectInfo* tile);
    virtual void CollisionObjectAndWall(const engine::Rect& screen);
    virtual void CollisionObjectAndPlayer(CBasicObject* player);
    virtual void CollisionObjectAndEnemy(CBasicObject* enemy);
    virtual void CollisionObjectAndEnemyGhost(CBasicObject* ghost);
    virtual void CollisionObjectAndBoss(CBasicObject* boss);
    virtual void CollisionObjectAndBubble(CBasicObject* bubble);

    // Moves a rider with the ball.
    void SetPosition(const engine::Vec2& point, bool cornerGiven) override;
    // A bounce: costs a hit point and 10 points; the last one queues the ball's removal.
    void ChangeDirectionState() override;

    bool GetCollBottom() const { return m_bCollBottom; }
    void SetCollBottom(bool on) { m_bCollBottom = on; }
    int GetHP() const { return m_nHP; }
    void SetHP(int hp) { m_nHP = hp; }
    enSnowBallLevel GetSnowBallLevel() const { return m_eSnowBallLevel; }
    int GetKillCount() const { return m_nKillCount; }
    void SetKillCount(int count) { m_nKillCount = count; }
    static int32_t GetSnowBallSpritType(enSnowBallLevel level, bool special);
    void UpdateBallLevel(enSnowBallLevel level);
    void HitPlayer(CBasicObject* object);

protected:
    bool m_bCollBottom = true;
    int m_nHP = 10;
    engine::Vec2 m_ptJumpStart;
    enSnowBallLevel m_eSnowBallLevel = SNOWBALL_LEVEL_NONE;
    bool m_bSlopeFall = false;
    int m_nJumpCount = 1;
    engine::Vec2 m_ptWorkPosition;
    float m_fMoveSpeed = 800;
    float m_fFallSpeed = 950;
    engine::Vec2 m_ptFallStart;
    float m_fFallDistance = 0;
    int m_nKillCount = 0;
    CObjectHandle<CBasicObject> m_hHitPlayer;
    // The player this ball took on; he rides it while his ridden snowball is this one.
    CObjectHandle<CBasicCharObject> m_hRider;

private:
    // The player riding inside the ball (the rider taken on), moved along with it.
    CBasicCharObject* GetRider() const;
};
