#pragma once

#include "enemies/BasicEnemyObject.h"

// Charges along its floor at 1.5 times its walk speed, ignoring gravity, whenever the
// player stands level with it; two or three dashes make a series, then it rests.
class CEnemyDashObject : public CBasicEnemyObject {
public:
    CEnemyDashObject();
    ~CEnemyDashObject() override = default;

    float GetDashDelay() const { return m_fDashDelay; }

    using CBasicEnemyObject::Init;
    void Init(const engine::Vec2& point, enPatternType pattern, enDirectionState facing, enCharacterState state,
              bool exact) override;

protected:
    void UpdateLoopMax() override;
    void SpriteChangeOfType(int state) override;
    void preMove(float dt) override;
    void preAtk(float dt) override;
    void preDying(float dt) override;
    void afterAtk(float dt) override;

private:
    // A series is 2 or 3 dashes.
    static int DrawDashCount();

    float m_fDashTime = 0.0f;   // walked in chase since the last dash check
    float m_fDashDelay = 0.0f;  // time between dash checks
    int m_nDashCount = 0;       // dashes left in the current series
};
