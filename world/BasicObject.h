#pragma once

#include <cstdint>
#include <memory>

#include "engine/Geometry.h"
#include "engine/Sprite.h"

// Facing of a world object; the art faces left.
enum enDirectionState : int32_t {
    DIRECTION_RIGHT = 0,
    DIRECTION_LEFT = 1,
    DIRECTION_NONE = 2,
};

// Kind of a world object; also the tag and drawing order of its sheet's batch node.
enum enObjectTag : int32_t {
    OBJECT_TAG_NONE = 0,
    OBJECT_TAG_THORN = 1,
    OBJECT_TAG_PRINCESS = 2,
    OBJECT_TAG_GUD10 = 3,
    OBJECT_TAG_GUD20 = 4,
    OBJECT_TAG_GUD30 = 5,
    OBJECT_TAG_GUD40_FIRE = 6,
    OBJECT_TAG_GUD40 = 7,
    OBJECT_TAG_GUD50 = 8,
    OBJECT_TAG_BOSS10 = 9,
    OBJECT_TAG_BOSS20 = 10,
    OBJECT_TAG_BOSS30 = 11,
    OBJECT_TAG_BOSS40 = 12,
    OBJECT_TAG_BOSS50 = 13,
    OBJECT_TAG_SUMO = 16,
    OBJECT_TAG_BIGNO = 17,
    OBJECT_TAG_BEAST = 18,
    OBJECT_TAG_FIREBREATH = 19,
    OBJECT_TAG_NINJA = 20,
    OBJECT_TAG_FIREBALL = 21,
    OBJECT_TAG_DASH = 22,
    OBJECT_TAG_OWL = 23,
    OBJECT_TAG_PUMPKIN = 24,
    OBJECT_TAG_GHOST = 25,
    OBJECT_TAG_SNOW = 26,
    OBJECT_TAG_ITEM = 31,
    OBJECT_TAG_FX_02 = 32,
    OBJECT_TAG_FX_01 = 33,
    OBJECT_TAG_PLAYER = 34,
};

// Base of every world object. The object's own node shows nothing: it drives a display
// sprite that lives in its sheet's batch node (added and removed by the object manager;
// the object keeps a reference on it too), and carries position, collision rectangle, facing and kind.
class CBasicObject : public engine::Sprite {
public:
    CBasicObject();
    ~CBasicObject() override;

    // World objects take no part in the scene's enter and leave steps.
    void onEnter() override {}
    void onLeave() override {}

    // Faces the object, sets its rectangle and puts a horizontally centred rectangle's
    // lower-left corner at point.
    virtual void Init(const engine::Vec2& point, enDirectionState facing);
    virtual void SetCollistionRect();
    virtual void SetScale(const engine::Vec2& scale);
    // With cornerGiven the point is the rectangle's corner: its offset is taken off first.
    virtual void SetPosition(const engine::Vec2& point, bool cornerGiven);
    virtual engine::Vec2 GetPosition() const { return m_ptPosition; }
    // Nothing for the current facing; right shows the display sprite flipped.
    virtual void SetDirectionState(enDirectionState facing);
    virtual void ChangeDirectionState();

    // relative: the collision rectangle as stored; else moved by the position.
    engine::Rect GetRect(bool relative) const;
    engine::Sprite* GetDefaultSprite() const { return m_pDefaultSprite; }
    // Shows, hides or blinks an object's picture; nothing for a missing object or picture.
    static void SetSpriteVisible(CBasicObject* object, bool shown);
    static void ToggleSpriteVisible(CBasicObject* object);
    // The world rectangle at the start of the frame, the start of the sweep tests.
    const engine::Rect& GetPrevRect() const { return m_rtPrevRect; }
    void SetPrevRect(const engine::Rect& rect) { m_rtPrevRect = rect; }
    int32_t GetSpriteType() const { return m_eSpriteType; }  // enSpriteType
    void SetSpriteType(int32_t type) { m_eSpriteType = type; }
    enObjectTag GetObjectTag() const { return m_eObjectTag; }
    void SetObjectTag(enObjectTag tag) { m_eObjectTag = tag; }
    bool GetCollision() const { return m_bCollision; }
    void SetCollision(bool on) { m_bCollision = on; }
    bool GetTileCollision() const { return m_bTileCollision; }
    void SetTileCollision(bool on) { m_bTileCollision = on; }
    enDirectionState GetDirectionState() const { return m_eDirectionState; }
    bool GetChangeDirection() const { return m_bChangeDirection; }
    void SetChangeDirection(bool on) { m_bChangeDirection = on; }
    float GetLifeTime() const { return m_fLifeTime; }
    const engine::Vec2& GetMapMovePosition() const { return m_ptMapMovePosition; }
    void SetMapMovePosition(const engine::Vec2& position) { m_ptMapMovePosition = position; }

    // Expires when the object is destroyed; CObjectHandle reads it.
    std::weak_ptr<const void> GetAliveToken() const { return m_pAlive; }

protected:
    // Keeps a reference on the sprite (the batch node holds another while it is shown).
    void SetDefaultSprite(engine::Sprite* sprite);

    engine::Sprite* m_pDefaultSprite = nullptr;
    engine::Rect m_rtPrevRect;
    engine::Rect m_rtCollision;
    bool m_bCollision = false;
    bool m_bTileCollision = true;
    bool m_bChangeDirection = false;
    enDirectionState m_eDirectionState = DIRECTION_NONE;
    engine::Vec2 m_ptPosition;
    engine::Vec2 m_ptMapMovePosition;
    int32_t m_eSpriteType = 0;
    enObjectTag m_eObjectTag = OBJECT_TAG_NONE;
    float m_fLifeTime = 0;

private:
    std::shared_ptr<const void> m_pAlive;
};
