#pragma once

#include <cstdint>

#include "engine/Geometry.h"
#include "engine/Sprite.h"

// Facing of a world object; the art faces left.
enum enDirectionState : int32_t {
    DIRECTION_RIGHT = 0,
    DIRECTION_LEFT = 1,
    DIRECTION_NONE = 2,
};

// Base of every world object: position, collision rectangle relative to it, facing and
// the position at which the stage-move scroll began. Only what the stage flow and the
// map queries use is here so far; the display sprite and the object kinds come with the
// world objects.
class CBasicObject : public engine::Sprite {
public:
    CBasicObject() = default;
    ~CBasicObject() override = default;

    // Faces the object, sets its rectangle and puts the rectangle's lower-left corner at point.
    virtual void Init(const engine::Vec2& point, enDirectionState facing);
    virtual void SetCollistionRect();
    // With cornerGiven the rectangle offset is taken off the point first.
    virtual void SetPosition(const engine::Vec2& point, bool cornerGiven);
    virtual engine::Vec2 GetPosition() const { return m_ptPosition; }
    virtual void SetDirectionState(enDirectionState facing);

    // relative: the collision rectangle as stored; else moved by the position.
    engine::Rect GetRect(bool relative) const;
    enDirectionState GetDirectionState() const { return m_eDirectionState; }
    const engine::Vec2& GetMapMovePosition() const { return m_ptMapMovePosition; }
    void SetMapMovePosition(const engine::Vec2& position) { m_ptMapMovePosition = position; }

protected:
    engine::Rect m_rtCollision;
    enDirectionState m_eDirectionState = DIRECTION_NONE;
    engine::Vec2 m_ptPosition;
    engine::Vec2 m_ptMapMovePosition;
};
