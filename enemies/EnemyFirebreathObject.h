#pragma once

#include "enemies/BasicEnemyObject.h"

// Breathes fire. Patterns 1-14 pace their platform and breathe forward after each turn as
// their breath script says; patterns 15-17 hunt from above and breathe straight down.
class CEnemyFirebreathObject : public CBasicEnemyObject {
public:
    CEnemyFirebreathObject();
    ~CEnemyFirebreathObject() override = default;

    using CBasicEnemyObject::Init;
    void Init(const engine::Vec2& point, enPatternType pattern, enDirectionState facing, enCharacterState state,
              bool exact) override;
    bool TileJumpLeft() const override;
    bool TileJumpRight() const override;
    bool IsCoercionTurn() const override;

    // Breaths after the chase turn t (from 0) of a pattern; one for a pattern off the script.
    static int GetBreathCount(int pattern, int turn);

protected:
    void UpdateLoopMax() override;
    void afterSlope(float dt) override;
    void SpriteChangeOfType(int state) override;
    void preFindTarget(float dt) override;
    void preMove(float dt) override;
    void preAtk(float dt) override;
    void preTrs(float dt) override;
    void afterAtk(float dt) override;

private:
    bool IsHunter() const;  // patterns above 14 breathe down
    void Breathe();

    float m_fSpawnHeight = 0.0f;  // the y given to Init
    bool m_bEdgeToggle = false;   // turns at every other free platform end
    int m_nBreathTurns = 0;       // chase turns so far; indexes the script
    int m_nBreathCount = 0;       // breaths left in this attack
    int m_nPauseMode = 0;         // 0 own delay, 1 0.1 s, 2 0.5 s between breaths
};
