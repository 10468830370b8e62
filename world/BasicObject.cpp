/*
 * Keeps an object's position, facing and collision rectangle, and passes position and facing on to
 * the display sprite if there is one. The rectangle is stored relative to the position, so moving
 * the object never touches it.
 */
#include "world/BasicObject.h"

// The token's value means nothing; only its lifetime counts, as weak pointers to it expire with
// the object.
CBasicObject::CBasicObject() : m_pAlive(std::make_shared<char>(0)) {}

// The object keeps a reference on its display sprite, so a sheet unloaded before the
// object is removed leaves no dangling pointer behind.
CBasicObject::~CBasicObject() { engine::safeRelease(m_pDefaultSprite); }

void CBasicObject::SetDefaultSprite(engine::Sprite* sprite) { engine::assignRetained(m_pDefaultSprite, sprite); }

void CBasicObject::Init(const engine::Vec2& point, enDirectionState facing) {
    SetDirectionState(facing);
    SetCollistionRect();
    // Needs the rectangle set just above. With the default one, point (100, 50) gives position
    // (118, 90), whose rectangle starts at (100, 50) again.
    SetPosition(
        engine::Vec2(point.x + m_rtCollision.origin.x + m_rtCollision.size.width, point.y - m_rtCollision.origin.y),
        false);
}

void CBasicObject::SetCollistionRect() { m_rtCollision = engine::Rect(-18, -40, 36, 45); }

void CBasicObject::SetScale(const engine::Vec2& scale) {
    if (scale.x == scale.y) {
        setScale(scale.x);
        return;
    }
    setScaleX(scale.x);
    setScaleY(scale.y);
}

void CBasicObject::SetPosition(const engine::Vec2& point, bool cornerGiven) {
    m_ptPosition = point;
    if (cornerGiven) {
        // Undoes the offset GetRect adds: corner x 100 with origin -18 stores 118.
        m_ptPosition.x -= m_rtCollision.origin.x;
        m_ptPosition.y -= m_rtCollision.origin.y;
    }
    if (m_pDefaultSprite) m_pDefaultSprite->setPosition(m_ptPosition);
}

void CBasicObject::SetDirectionState(enDirectionState facing) {
    if (facing == m_eDirectionState) return;
    m_eDirectionState = facing;
    // With no facing the sprite keeps its last flip; without a sprite only the facing is stored.
    if (facing == DIRECTION_NONE || m_pDefaultSprite == nullptr) return;
    m_pDefaultSprite->setFlipX(facing == DIRECTION_RIGHT);
}

void CBasicObject::ChangeDirectionState() {
    if (m_eDirectionState == DIRECTION_LEFT) {
        SetDirectionState(DIRECTION_RIGHT);
    } else if (m_eDirectionState == DIRECTION_RIGHT) {
        SetDirectionState(DIRECTION_LEFT);
    }
}

engine::Rect CBasicObject::GetRect(bool relative) const {
    if (relative) return m_rtCollision;
    return engine::Rect(m_ptPosition.x + m_rtCollision.origin.x, m_ptPosition.y + m_rtCollision.origin.y,
                        m_rtCollision.size.width, m_rtCollision.size.height);
}

void CBasicObject::SetSpriteVisible(CBasicObject* object, bool shown) {
    if (object != nullptr && object->GetDefaultSprite() != nullptr) object->GetDefaultSprite()->setVisible(shown);
}

void CBasicObject::ToggleSpriteVisible(CBasicObject* object) {
    if (object != nullptr && object->GetDefaultSprite() != nullptr)
        object->GetDefaultSprite()->setVisible(!object->GetDefaultSprite()->isVisible());
}
