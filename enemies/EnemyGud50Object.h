#pragma once

#include "enemies/BasicEnemyObject.h"

// Guard released by a bursting stage-50 bubble: falls straight down onto the first
// platform, then walks; one that misses every platform is gone at y 0.
class CEnemyGud50Object : public CBasicEnemyObject {
public:
    CEnemyGud50Object();

    void UpdateLoopMax() override;
    void HitDamage(CBasicBulletObject* shot) override;
    void SpriteChangeOfType(int state) override;
    using CBasicEnemyObject::Init;
    void Init(const engine::Vec2& point, enDirectionState facing, enCharacterState state, bool exact) override;
    void preSpecialProcess(float dt) override;
    void preShow(float dt) override;
    void preMove(float dt) override;
    void preTrs(float dt) override;
    void preDead(float dt) override;
    bool preHitSnowBall(float dt) override;
    void afterShow(float dt) override;
    bool IsBossCollstion(const engine::Rect& /*boss*/) const override { return false; }
};
