// Terrain and screen contact of the character: floor tops, block sides, slopes, the
// screen edges, the wrap from the bottom to the top, and taking items.
#include <algorithm>

#include "core/GameHelper.h"
#include "world/BasicCharObject.h"
#include "world/BasicItemObject.h"
#include "world/ObjectManager.h"

namespace {

constexpr float kWrapTopY = 710.0f;
constexpr float kSuperFloorMargin = 48.0f;    // super flight keeps this far above the bottom
constexpr float kSuperCeilingMargin = 96.0f;  // and this far below the top

bool InSpan(float value, float low, float high) { return low <= value && value <= high; }

}  // namespace

void CBasicCharObject::CollisionObjectAndTile(const sTileObjectInfo* tile) {
    if (tile == nullptr) return;
    if (tile->type == TILE_STATE_NONE) CollisionObjectAndBlock(*tile);
    else if (const auto* slope = dynamic_cast<const sSlopeTileObjectInfo*>(tile)) CollisionObjectAndSlope(*slope);
}

void CBasicCharObject::CollisionObjectAndBlock(const sTileObjectInfo& tile) {
    const engine::Rect c = GetRect(false);
    const engine::Rect& f = m_rtPrevRect;
    const engine::Rect& t = tile.rect;

    if (tile.top && IsCrossTileTop(f, c, tile)) {
        // Rising through a floor: its sides do not stop the character either.
        if (m_nGravityType == GRAVITY_RISE) return;
        if (m_fTileTopSkipTime <= 0.0f) {
            const float topY = t.origin.y + t.size.height;
            SetPosition(engine::Vec2(GetPosition().x, topY - m_rtCollision.origin.y), false);
            m_bCollBottom = true;
            return;
        }
    }

    // Only the lower half of the character meets a block's side.
    const float top = t.origin.y + t.size.height;
    const bool besideIt =
        InSpan(c.origin.y, t.origin.y, top) || InSpan(c.origin.y + c.size.height / 2, t.origin.y, top);
    if (!besideIt) return;
    const float leftX = t.origin.x;
    if (tile.left && c.origin.x < leftX && leftX < c.origin.x + c.size.width) {
        m_bCollRight = true;
        m_bMoveRight = false;
    }
    const float rightX = t.origin.x + t.size.width;
    if (tile.right && c.origin.x < rightX && rightX < c.origin.x + c.size.width) {
        m_bCollLeft = true;
        m_bMoveLeft = false;
    }
}

void CBasicCharObject::CollisionObjectAndSlope(const sSlopeTileObjectInfo& slope) {
    const enSlopeCross cross = GetSlopeCross(m_rtPrevRect, GetRect(false), slope);
    if (cross == SLOPE_CROSS_NONE || m_nGravityType == GRAVITY_RISE) return;
    if (cross == SLOPE_CROSS_SURFACE) m_eSlopeTile = static_cast<enTileObjectState>(slope.type);
    const engine::Vec2 at = GetPosition();
    SetPosition(engine::Vec2(at.x, GetSlopeSurfaceY(slope, at.x) - m_rtCollision.origin.y), false);
    m_bCollBottom = true;
    m_bCollision = true;
}

void CBasicCharObject::CollisionObjectAndWall(const engine::Rect& screen) {
    const engine::Rect c = GetRect(false);
    const float relativeY = m_rtCollision.origin.y;
    if (m_bSuper) {
        const float floorY = screen.origin.y + kSuperFloorMargin;
        const float ceilingY = screen.origin.y + screen.size.height - kSuperCeilingMargin;
        const float centreX = c.origin.x + c.size.width / 2;
        if (c.origin.y < floorY) SetPosition(engine::Vec2(centreX, floorY - relativeY), false);
        else if (c.origin.y > ceilingY) SetPosition(engine::Vec2(centreX, ceilingY - relativeY), false);
    }
    if (screen.origin.x > c.origin.x)
        SetPosition(engine::Vec2(screen.origin.x + c.size.width / 2, GetPosition().y), false);
    else if (c.origin.x + c.size.width > screen.origin.x + screen.size.width)
        SetPosition(engine::Vec2(screen.origin.x + screen.size.width - c.size.width / 2, GetPosition().y), false);
}

bool CBasicCharObject::CollisionObjectAndItem(CBasicItemObject* item) {
    if (item == nullptr) return false;
    const engine::Rect r = item->GetRect(false);
    if (!IsRectOverlap(GetRect(false), r)) return false;
    PickUpItem(r.origin, item->GetItemType());
    CObjectManager::GetSingleton()->AddRemoveItem(item);
    return true;
}

void CBasicCharObject::afterSlope(float dt) {
    const float drift = static_cast<float>(m_sCharacterData.nSlope) * dt;
    if (m_eSlopeTile == TILE_STATE_SLOPE_1) m_ptCurPosition.x += drift;
    if (m_eSlopeTile == TILE_STATE_SLOPE_2) m_ptCurPosition.x -= drift;
}

void CBasicCharObject::correctionY() {
    m_ptCurPosition.y = kWrapTopY;
    SetPosition(m_ptCurPosition, false);
    // The jump across the screen is no path through the floors between.
    m_rtPrevRect = GetRect(false);
}
