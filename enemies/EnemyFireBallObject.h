#pragma once

#include "enemies/BasicEnemyObject.h"

class CBasicEffectObject;
class CSnowBallObject;

// Carries a fireball and throws it; after its patrol it picks a random action every 0.5 s
// (0.3 s after a throw): walk on, jump up or down, climb, or throw, at most three throws
// in a row.
class CEnemyFireBallObject : public CBasicEnemyObject {
public:
    CEnemyFireBallObject();
    ~CEnemyFireBallObject() override = default;

    using CBasicEnemyObject::Init;
    void Init(const engine::Vec2& point, enPatternType pattern, enDirectionState facing, enCharacterState state,
              bool exact) override;
    void SetPosition(const engine::Vec2& point, bool cornerGiven) override;
    void SetDirectionState(enDirectionState facing) override;
    void HitDamage(CBasicBulletObject* shot) override;
    void HitSnowBall(CSnowBallObject* ball) override;
    bool IsCoercionTurn() const override;

    CBasicEffectObject* GetHeldFireBall() const { return m_hHeldFireBall.Get(); }

protected:
    void UpdateLoopMax() override;
    void SpriteChangeOfType(int state) override;
    void preMove(float dt) override;
    void preAtk(float dt) override;
    void preClimb(float dt) override;
    void preJpdn(float dt) override;
    void preTrs(float dt) override;
    void preDying(float dt) override;
    void afterClimb(float dt) override;

private:
    // The throw ranks after the moves of the random action.
    enum : int { OPTION_THROW = MOVE_OPTION_COUNT, OPTION_COUNT };

    void RandomAction(float dt);
    void ShowHeldFireBall(bool visible);

    float m_fActionTime = 0.0f;      // since the last random action
    float m_fActionInterval = 0.5f;  // 0.3 after a throw
    bool m_bFirstAction = false;     // patterns 3 and 4 open with a jump
    int m_nThrowCount = 0;           // throws in a row
    HeldEffect m_hHeldFireBall;      // queued with the enemy when it leaves
    float m_fStartHeight = 0.0f;     // home y at Init
};
