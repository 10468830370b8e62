#pragma once

#include "enemies/BasicEnemyObject.h"

// Map enemy that cannot be snowed: it fades in, walks its platform, stamps volleys of
// flames at intervals and dies from a single hit, leaving the sumo item.
class CEnemySumoObject : public CBasicEnemyObject {
public:
    CEnemySumoObject();

    void UpdateLoopMax() override;
    void SetPosition(const engine::Vec2& point, bool cornerGiven) override;
    void HitDamage(CBasicBulletObject* shot) override;
    void HitSnowBall(CSnowBallObject* ball) override;
    // Never tested against other enemies: sumos pass through them.
    bool IsAllyCollsion() const override { return false; }
    void SpriteChangeOfType(int state) override;
    using CBasicEnemyObject::Init;
    void Init(const engine::Vec2& point, enPatternType pattern, enDirectionState facing, enCharacterState state,
              bool exact) override;
    void preCreate(float dt) override;
    void preMove(float dt) override;
    void preAtk(float dt) override;
    void preDead(float dt) override;
    bool IsBulletCollstion() const override;
    bool IsBallCollstion() const override;

private:
    // One hit is enough: the vanishing blink starts and the sumo item will be left.
    void Kill();

    float m_fPhaseLength = 5.0f;
    float m_fPhaseTime = 0.0f;
    float m_fVolleyTime = 0.0f;
    float m_fVolleyInterval = 2.5f;
    HeldEffect m_hFlameEffect;  // owned by the object manager; reads null once gone
};
