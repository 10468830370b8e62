#pragma once

#include "enemies/BasicEnemyObject.h"

// Guard thrown by the stage-30 bosses: flies to its end x, lands on its floor and walks
// straight on at that height, off the screen; nothing turns it.
class CEnemyGud30Object : public CBasicEnemyObject {
public:
    CEnemyGud30Object();

    void UpdateLoopMax() override;
    void HitDamage(CBasicBulletObject* shot) override;
    void SpriteChangeOfType(int state) override;
    using CBasicEnemyObject::Init;
    void Init(const engine::Vec2& point, enDirectionState facing, enCharacterState state, bool exact) override;
    void SetEtcDB(enTransType trans, int floor) override;
    void preStartTileCollstion(float dt) override;
    void preChangeDirectionProcess(float /*dt*/) override {}
    void preMove(float dt) override;
    void preDead(float dt) override;
    bool preHitSnowBall(float dt) override;
    void afterShow(float dt) override;
    bool GetGudFlight(sGudFlight& now) const override;
    sGudFlight GudFlightStep(sGudFlight flight, float dt) const override;
    void afterMove(float dt) override;
    bool IsTurn() const override { return true; }
    bool IsBulletCollstion() const override;
    bool IsBossCollstion(const engine::Rect& /*boss*/) const override { return false; }
    bool checkTurn(const engine::Rect& /*boss*/) override { return false; }

private:
    float m_fPullX = 0.0f;
    float m_fPullY = 0.0f;
    float m_fEndX = 0.0f;
    float m_fFloorY = 0.0f;
    float m_fFlightTime = 0.0f;
};
