#pragma once

#include <cstdint>

#include "ingame/BasicInput.h"

// The pad direction, counter-clockwise from right; there is no 8.
enum enPadDirectionType : int32_t {
    PAD_DIR_RIGHT = 0,
    PAD_DIR_UP_RIGHT = 1,
    PAD_DIR_UP = 2,
    PAD_DIR_UP_LEFT = 3,
    PAD_DIR_LEFT = 4,
    PAD_DIR_DOWN_LEFT = 5,
    PAD_DIR_DOWN = 6,
    PAD_DIR_DOWN_RIGHT = 7,
    PAD_DIR_NONE = 9,
};

// A virtual stick with a dead zone; in d-pad mode the stick always sits on its rim. The
// pad picture decides the eight-way direction from its angle and writes it back here.
class CBasicJoyStickInput : public CBasicInput {
public:
    static constexpr float kDefaultRadius = 25.0f;
    static constexpr float kPadDeadRadius = 10.0f;

    CBasicJoyStickInput() = default;
    ~CBasicJoyStickInput() override = default;

    void Init() override;
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    // Also while paused: a finger lifted during a pop-up lets the stick go.
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

    void SetJoystickRadius(float radius);
    float GetJoystickRadius() const { return m_fJoystickRadius; }
    void SetDeadRadius(float radius);
    void SetDeadPad(bool on);
    void SetAutoCenter(bool on) { m_bAutoCenter = on; }
    void updateVelocity(engine::Vec2 point);

    float GetDegrees() const { return m_fDegrees; }
    const engine::Vec2& GetStickPosition() const { return m_ptStickPosition; }
    const engine::Vec2& GetVelocity() const { return m_ptVelocity; }
    // In the dead zone or released: no direction.
    bool IsAtRest() const { return m_ptVelocity.x == 0.0f && m_ptVelocity.y == 0.0f; }
    enPadDirectionType GetPadDirectionType() const { return m_ePadDirection; }
    void SetPadDirectionType(enPadDirectionType direction) { m_ePadDirection = direction; }

private:
    void Release(const engine::Touch* touch);

    engine::Vec2 m_ptStickPosition;
    float m_fDegrees = 0.0f;
    engine::Vec2 m_ptVelocity;
    bool m_bAutoCenter = true;
    bool m_bDPad = false;
    float m_fJoystickRadius = kDefaultRadius;
    float m_fJoystickRadiusSq = kDefaultRadius * kDefaultRadius;
    float m_fDeadRadius = 0.0f;
    float m_fDeadRadiusSq = 0.0f;
    enPadDirectionType m_ePadDirection = PAD_DIR_NONE;
};
