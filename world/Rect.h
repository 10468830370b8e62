#pragma once

#include "engine/Geometry.h"

// The game's own rectangle: four edges relative to a movable position, y up. "Top" is
// the edge with the smaller y and "Bottom" the one with the larger y.
class CRect {
public:
    CRect() = default;
    CRect(float left, float top, float right, float bottom);
    // Takes r's absolute edges as its own; the position starts at (0, 0).
    CRect(const CRect& r);
    // Takes r's absolute edges as its own and keeps its own position.
    CRect& operator=(const CRect& r);
    virtual ~CRect() = default;

    float Left() const { return m_ptPosition.x + m_fLeft; }
    float Top() const { return m_ptPosition.y + m_fTop; }
    float Right() const { return m_ptPosition.x + m_fRight; }
    float Bottom() const { return m_ptPosition.y + m_fBottom; }
    float Width() const { return Right() - Left(); }
    float Height() const { return Bottom() - Top(); }
    // Signed area.
    float GetSize() const { return Width() * Height(); }

    void SetLeft(float v) { m_fLeft = v; }
    void SetTop(float v) { m_fTop = v; }
    void SetRight(float v) { m_fRight = v; }
    void SetBottom(float v) { m_fBottom = v; }

    virtual void UpdatePos(const engine::Vec2& point) { m_ptPosition = point; }

protected:
    float m_fLeft = 0;
    float m_fTop = 0;
    float m_fRight = 0;
    float m_fBottom = 0;
    engine::Vec2 m_ptPosition;
};
