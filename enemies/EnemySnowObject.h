#pragma once

#include "enemies/BasicEnemyObject.h"

// One of the four letter enemies S, N, O, W (monster types 8-11) of the snow-letter
// event. It keeps moving while the event freezes every other enemy, and leaves upward at
// its stay time unless it has been kicked.
class CEnemySnowObject : public CBasicEnemyObject {
public:
    CEnemySnowObject();

    void UpdateLoopMax() override;
    void SpriteChangeOfType(int state) override;
    using CBasicEnemyObject::Init;
    void Init(const engine::Vec2& point, enPatternType pattern, enDirectionState facing, enCharacterState state,
              bool exact) override;
    void preSpecialProcess(float dt) override;
    void preFindTarget(float /*dt*/) override {}
    void preShow(float dt) override;
    void preSnowBall(float dt) override;
    bool preHitSnowBall(float dt) override;
    void afterShow(float dt) override;
    void afterLeave(float dt) override;
    bool IsDying() const override;
    bool IsBulletCollstion() const override;
    bool IsUpdateFrame() const override { return true; }
    bool IsPreProcess() const override { return true; }
    bool IsAfterProcess() const override { return true; }
    bool IsAfterProcessGravity() const override { return true; }

private:
    // Gives up its chance: clean, shown, and leaving in this pre-step.
    void GiveUp();

    float m_fStayTime = 6.0f;
};
