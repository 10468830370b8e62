#pragma once

#include "bosses/BasicSpecialObject.h"

// The thorn ceiling of the last stage. Two seconds in it flashes five times with the
// stage's colour picture, then creeps down 2 points every 3 seconds until it is 180 below
// its start; in the ending it rises back. Its rectangle kills the player and bursts
// bubbles (the collision pass tests it).
class CSpecial50ThornObject : public CBasicSpecialObject {
public:
    CSpecial50ThornObject();
    ~CSpecial50ThornObject() override = default;

    using CBasicSpecialObject::Init;
    void Init(const engine::Vec2& point, enDirectionState facing) override;
    void SetCollistionRect() override;
    void SpecialProcess(float dt) override;
    // The flash: frame 1 and the colour picture while a flash runs.
    void HitVisibleSprite(float dt);

    const engine::Vec2& GetStartPosition() const { return m_ptStart; }
    bool GetStarted() const { return m_bStarted; }
    int GetFlashCount() const { return m_nFlashCount; }

protected:
    static constexpr float kIntroTime = 2.0f;
    static constexpr int kFlashes = 5;
    static constexpr float kFlashTime = 0.075f;
    static constexpr float kCreepTime = 3.0f;
    static constexpr float kCreepStep = 2.0f;
    static constexpr float kCreepDepth = 180.0f;
    static constexpr float kRiseSpeed = 100.0f;

    engine::Vec2 m_ptStart;
    engine::Vec2 m_ptCurPosition;
    float m_fIntroTime = 0.0f;
    int m_nFlashCount = 0;
    bool m_bStarted = false;
    float m_fFlashTime = 0.0f;
    float m_fCreepTime = 0.0f;
};
