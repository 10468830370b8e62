#pragma once

#include "enemies/BasicEnemyObject.h"

// Fire bomb of the stage-40 bosses: flies straight sideways, drops, chases the player
// until its fuse runs out or a hit ignites it, then blinks, burns for 4 s and is gone.
class CEnemyGud40FireObject : public CBasicEnemyObject {
public:
    CEnemyGud40FireObject();

    void SetCollistionRect() override;
    void SetPosition(const engine::Vec2& point, bool cornerGiven) override;
    void UpdateLoopMax() override;
    void HitDamage(CBasicBulletObject* shot) override;
    void HitSnowBall(CSnowBallObject* ball) override;
    void SpriteChangeOfType(int state) override;
    using CBasicEnemyObject::Init;
    void Init(const engine::Vec2& point, enDirectionState facing, enCharacterState state, bool exact) override;
    void SetEtcDB(enTransType trans, int floor) override;
    void preStartTileCollstion(float dt) override;
    void preTrs(float dt) override;
    void preDead(float dt) override;
    void afterShow(float dt) override;
    bool IsDying() const override { return false; }
    bool IsBulletCollstion() const override;
    bool IsBallCollstion() const override;
    bool IsBossCollstion(const engine::Rect& /*boss*/) const override { return false; }
    bool checkTurn(const engine::Rect& /*boss*/) override { return false; }

    bool GetBurning() const { return m_bBurning; }
    float GetFuseTime() const { return m_fFuseTime; }
    void SetFuseTime(float seconds) { m_fFuseTime = seconds; }

private:
    void Ignite();

    HeldEffect m_hFireEffect;  // owned by the object manager; reads null once gone
    float m_fEndX = 0.0f;
    float m_fFlightTime = 0.0f;
    float m_fFuseTime = 0.0f;
    bool m_bBurning = false;
    float m_fFireTime = 0.0f;
    float m_fFireDuration = 4.0f;
    int m_nBlinkStep = 0;
    float m_fBlinkTime = 0.0f;
    float m_fBlinkInterval = 0.1f;
};
