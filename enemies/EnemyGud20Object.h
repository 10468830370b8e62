#pragma once

#include "enemies/BasicEnemyObject.h"

// Guard launched by the stage-20 boss: flies to its end x, hangs, drops, then chases the
// player; when its attack timer runs out it attacks in place, deadly, and vanishes.
class CEnemyGud20Object : public CBasicEnemyObject {
public:
    CEnemyGud20Object();

    void UpdateLoopMax() override;
    void HitDamage(CBasicBulletObject* shot) override;
    void SpriteChangeOfType(int state) override;
    using CBasicEnemyObject::Init;
    void Init(const engine::Vec2& point, enDirectionState facing, enCharacterState state, bool exact) override;
    void SetEtcDB(enTransType trans, int floor) override;
    void preStartTileCollstion(float dt) override;
    void preMove(float dt) override;
    void preAtk(float dt) override;
    void preFall(float dt) override;
    void preTrs(float dt) override;
    void preDying(float dt) override;
    void preDead(float dt) override;
    bool preHitSnowBall(float dt) override;
    void afterShow(float dt) override;
    bool GetGudFlight(sGudFlight& now) const override;
    sGudFlight GudFlightStep(sGudFlight flight, float dt) const override;
    void afterAtk(float /*dt*/) override {}
    bool IsDying() const override;
    bool IsBulletCollstion() const override;
    bool IsBallCollstion() const override;
    bool IsBossCollstion(const engine::Rect& boss) const override;
    bool checkTurn(const engine::Rect& boss) override;

    float GetAttackTime() const { return m_fAttackTime; }
    void SetAttackTime(float seconds) { m_fAttackTime = seconds; }

private:
    float m_fPullX = 0.0f;
    float m_fPullY = 0.0f;
    float m_fFlightTime = 0.0f;
    float m_fAttackTime = 0.0f;
};
