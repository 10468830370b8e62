#pragma once

#include "data/TransObjectInfo.h"
#include "enemies/BasicEnemyObject.h"

// What moveTrans is asked to do.
enum enMoveTrans : int32_t {
    MOVE_TRANS_START = 0,    // start a new flight
    MOVE_TRANS_CEILING = 1,  // reflect at the top of the screen
    MOVE_TRANS_WALL = 2,     // reflect after a turn at a side edge
};

// Map enemy that perches, looks round and flies one of three paths, steering toward a
// target point; it lands only on platform tops and slopes while heading down.
class CEnemyOwlObject : public CBasicEnemyObject {
public:
    CEnemyOwlObject();

    void UpdateLoopMax() override;
    void correctionY() override;
    void HitDamage(CBasicBulletObject* shot) override;
    bool IsAllyCollsion() const override;
    void CollisionObjectAndTile(const sTileObjectInfo* tile) override;
    void SpriteChangeOfType(int state) override;
    using CBasicEnemyObject::Init;
    void Init(const engine::Vec2& point, enPatternType pattern, enDirectionState facing, enCharacterState state,
              bool exact) override;
    void preFindTarget(float /*dt*/) override {}
    void preChangeDirectionProcess(float dt) override;
    void preIdle(float dt) override;
    void preMove(float dt) override;
    void preFall(float dt) override;
    void preRecovery(float dt) override;
    void preDying(float dt) override;
    void afterMove(float dt) override;
    bool IsTurn() const override;
    bool IsCoercionTurn() const override;
    virtual void moveTrans(float dt, enMoveTrans mode);

    float GetHeading() const { return m_fAngle; }
    const engine::Vec2& GetTargetPoint() const { return m_ptTarget; }

protected:
    // Sets up the perch on entering the idle state.
    void SetPerch();
    bool IsFlying() const;

    sTransObjectInfo m_sFlightInfo;
    float m_fAngle = 0.0f;      // heading, degrees clockwise from right (y up)
    float m_fAngleSec = 40.0f;  // turn rate, degrees per second
    engine::Vec2 m_ptTarget;
    float m_fPerchTime = 0.0f;
    float m_fPerchDelay = 0.0f;
    float m_fLookTime = 0.0f;
    float m_fLookInterval = 0.3f;
    int m_nLookCount = 0;
    bool m_bFlown = false;
};
