#include "world/BasicObject.h"

void CBasicObject::Init(const engine::Vec2& point, enDirectionState facing) {
    SetDirectionState(facing);
    SetCollistionRect();
    SetPosition(engine::Vec2(point.x + m_rtCollision.origin.x + m_rtCollision.size.width,
                             point.y - m_rtCollision.origin.y),
                false);
}

void CBasicObject::SetCollistionRect() { m_rtCollision = engine::Rect(-18, -40, 36, 45); }

void CBasicObject::SetPosition(const engine::Vec2& point, bool cornerGiven) {
    m_ptPosition = point;
    if (cornerGiven) {
        m_ptPosition.x -= m_rtCollision.origin.x;
        m_ptPosition.y -= m_rtCollision.origin.y;
    }
}

void CBasicObject::SetDirectionState(enDirectionState facing) { m_eDirectionState = facing; }

engine::Rect CBasicObject::GetRect(bool relative) const {
    if (relative) return m_rtCollision;
    return engine::Rect(m_ptPosition.x + m_rtCollision.origin.x, m_ptPosition.y + m_rtCollision.origin.y,
                        m_rtCollision.size.width, m_rtCollision.size.height);
}
