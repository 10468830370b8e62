#pragma once

#include "enemies/BasicEnemyObject.h"

// Guard thrown by the stage-10 boss: flies its throw record with tiles off until it has
// come down to its floor, lands and walks; it never jumps.
class CEnemyGud10Object : public CBasicEnemyObject {
public:
    CEnemyGud10Object();

    void UpdateLoopMax() override;
    void HitDamage(CBasicBulletObject* shot) override;
    void SpriteChangeOfType(int state) override;
    using CBasicEnemyObject::Init;
    void Init(const engine::Vec2& point, enDirectionState facing, enCharacterState state, bool exact) override;
    void SetEtcDB(enTransType trans, int floor) override;
    void preStartTileCollstion(float dt) override;
    void preMove(float dt) override;
    void preTrs(float dt) override;
    void preDead(float dt) override;
    bool preHitSnowBall(float dt) override;
    void afterShow(float dt) override;
    bool GetGudFlight(sGudFlight& now) const override;
    sGudFlight GudFlightStep(sGudFlight flight, float dt) const override;

private:
    float m_fPullX = 0.0f;
    float m_fPullY = 9.8f;
    float m_fSwitchX = 0.0f;
    float m_fEndX = 0.0f;
    bool m_bHasEndX = false;  // the record gives an end; its x may be 0
    float m_fFloorY = 0.0f;
    float m_fFlightTime = 0.0f;
};
