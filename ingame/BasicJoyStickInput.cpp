/*
 * Turns a finger position into a stick position, an angle and a velocity scaled so that the rim is
 * 1. Touches, moves and releases go through updateVelocity, which alone writes these three after
 * Init. Init restores the radii and modes, so it comes before their setters.
 */
#include "ingame/BasicJoyStickInput.h"

#include <cmath>

void CBasicJoyStickInput::Init() {
    m_ptStickPosition = engine::Vec2();
    m_fDegrees = 0.0f;
    m_ptVelocity = engine::Vec2();
    m_bAutoCenter = true;
    m_bDPad = false;
    SetJoystickRadius(kDefaultRadius);
    SetDeadRadius(0.0f);
    m_ePadDirection = PAD_DIR_NONE;
}

void CBasicJoyStickInput::SetJoystickRadius(float radius) {
    m_fJoystickRadius = radius;
    m_fJoystickRadiusSq = radius * radius;
}

void CBasicJoyStickInput::SetDeadRadius(float radius) {
    m_fDeadRadius = radius;
    m_fDeadRadiusSq = radius * radius;
}

void CBasicJoyStickInput::SetDeadPad(bool on) {
    m_bDPad = on;
    // Turning the mode off leaves this dead radius in place.
    if (on) SetDeadRadius(kPadDeadRadius);
}

bool CBasicJoyStickInput::touchBegan(engine::Touch* touch) {
    if (GamePaused()) return false;
    const engine::Vec2 p = LocalPoint(touch);
    const float r = m_fJoystickRadius;
    if (p.x < -r || p.x > r || p.y < -r || p.y > r) return false;
    if (p.x * p.x + p.y * p.y >= m_fJoystickRadiusSq) return false;
    updateVelocity(p);
    return true;
}

void CBasicJoyStickInput::touchMoved(engine::Touch* touch) {
    if (GamePaused()) return;
    // No bounds: a finger that leaves the circle keeps steering from the rim.
    updateVelocity(LocalPoint(touch));
}

void CBasicJoyStickInput::Release(const engine::Touch* touch) {
    // The origin counts as dead zone even when the dead radius is 0, as that test is <=, so
    // auto-centring brings the stick to rest.
    updateVelocity(m_bAutoCenter ? engine::Vec2() : LocalPoint(touch));
}

void CBasicJoyStickInput::touchEnded(engine::Touch* touch) { Release(touch); }

void CBasicJoyStickInput::touchCancelled(engine::Touch* touch) { Release(touch); }

void CBasicJoyStickInput::updateVelocity(engine::Vec2 point) {
    const float d2 = point.x * point.x + point.y * point.y;
    if (d2 <= m_fDeadRadiusSq) {
        m_ptVelocity = engine::Vec2();
        m_fDegrees = 0.0f;
        m_ptStickPosition = point;
        return;
    }
    float angle = std::atan2(point.y, point.x);
    // atan2 gives -pi to pi; a full turn is added to negatives so that the degrees count up from
    // 0, as the pad's sectors expect.
    if (angle < 0.0f) angle += 6.2831855f;
    float x = point.x;
    float y = point.y;
    // With radius 25, a finger at (30, 40) is 50 away and is pulled in to (15, 20), giving
    // velocity (0.6, 0.8).
    if (d2 > m_fJoystickRadiusSq || m_bDPad) {
        x = m_fJoystickRadius * std::cos(angle);
        y = m_fJoystickRadius * std::sin(angle);
    }
    m_ptVelocity = engine::Vec2(x / m_fJoystickRadius, y / m_fJoystickRadius);
    m_fDegrees = angle * 180.0f / 3.1415927f;
    m_ptStickPosition = engine::Vec2(x, y);
}
