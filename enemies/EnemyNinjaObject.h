#pragma once

#include <vector>

#include "enemies/BasicEnemyObject.h"

enum enNinjaAtkType : int32_t {
    NINJA_ATK_NONE = 0,  // no scripted action: the random choice applies
    NINJA_ATK_THROW = 1,
    NINJA_ATK_SPIN = 2,
    NINJA_ATK_TURN = 3,
};

// One step of an attack script: wait delay seconds after the previous action, then act.
struct sNinjaAtk {
    float fDelay;
    enNinjaAtkType eType;
};

// Patrols, then plays a short per-pattern script of turns, shuriken throws and spin
// attacks, then keeps choosing at random between throwing, spinning and jumping up.
class CEnemyNinjaObject : public CBasicEnemyObject {
public:
    CEnemyNinjaObject();
    ~CEnemyNinjaObject() override = default;

    using CBasicEnemyObject::Init;
    void Init(const engine::Vec2& point, enPatternType pattern, enDirectionState facing, enCharacterState state,
              bool exact) override;
    bool TileJumpLeft() const override;
    bool TileJumpRight() const override;
    bool IsCoercionTurn() const override;
    bool IsBulletCollstion() const override;
    bool IsBallCollstion() const override;

    void AddNinjaAtk(float delay, enNinjaAtkType type);
    // Loads the next script step, or NINJA_ATK_NONE with 2 s once the script is used up.
    void NextPattern(int index);

    enNinjaAtkType GetStepAction() const { return m_eStepAction; }
    float GetStepDelay() const { return m_fStepDelay; }
    float GetJumpChance() const { return m_fJumpChance; }

protected:
    void UpdateLoopMax() override;
    void afterSlope(float dt) override;
    void SpriteChangeOfType(int state) override;
    void preFindTarget(float dt) override;
    void preMove(float dt) override;
    void preAtk(float dt) override;
    void preDying(float dt) override;
    void preSpin(float dt) override;
    void afterSpin(float dt) override;

private:
    bool TileJump() const;
    void ScriptStep(float dt);
    void RandomAction();

    float m_fSpinTime = 0.0f;
    float m_fSpinDelay = 0.1f;   // frame delay forced on the spin while it winds up or down
    float m_fHeading = 0.0f;     // degrees of the flying spin
    float m_fTurnRate = 150.0f;  // degrees per second
    engine::Vec2 m_ptTarget;
    bool m_bWindDown = false;  // the flying phase of the spin is over
    int m_nStepIndex = 0;
    enNinjaAtkType m_eStepAction = NINJA_ATK_NONE;
    float m_fActionTime = 0.0f;
    float m_fStepDelay = 2.0f;
    std::vector<sNinjaAtk> m_vecAtk;
    mutable float m_fJumpChance = 10.0f;  // percent; a certain side jump drops it to 25
};
