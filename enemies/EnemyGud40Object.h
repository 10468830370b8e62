#pragma once

#include "enemies/BasicEnemyObject.h"

// Guard that the level-39 script drops into the stage-40 arena: walks from its first
// frame and spends one or two jumps toward a higher player, none once low in the arena.
class CEnemyGud40Object : public CBasicEnemyObject {
public:
    CEnemyGud40Object();

    void UpdateLoopMax() override;
    void HitDamage(CBasicBulletObject* shot) override;
    void SpriteChangeOfType(int state) override;
    using CBasicEnemyObject::Init;
    void Init(const engine::Vec2& point, enDirectionState facing, enCharacterState state, bool exact) override;
    void preMove(float dt) override;
    void preFall(float dt) override;
    bool IsBulletCollstion() const override;
    bool IsBallCollstion() const override;
    bool IsBossCollstion(const engine::Rect& boss) const override;
    bool checkTurn(const engine::Rect& boss) override;

    int GetJumpLeft() const { return m_nJumpLeft; }
    void SetJumpLeft(int jumps) { m_nJumpLeft = jumps; }

private:
    // Plans a jump up when a platform is in reach; spends one jump.
    bool PlanJumpUp();

    int m_nJumpLeft = 0;
};
