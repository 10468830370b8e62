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

struct sSegment {
    engine::Vec2 from;
    engine::Vec2 to;
};

bool Crosses(const sSegment& path, const engine::Vec2& a, const engine::Vec2& b) {
    engine::Vec2 at;
    return IntersectSegments(path.from, path.to, a, b, at);
}

// The path of a point of the rectangle's lower edge from the frame start to now; share
// 0 is the left end, 1 the right end.
sSegment BottomPath(const engine::Rect& from, const engine::Rect& to, float share) {
    return {engine::Vec2(from.origin.x + from.size.width * share, from.origin.y),
            engine::Vec2(to.origin.x + to.size.width * share, to.origin.y)};
}

bool InSpan(float value, float low, float high) { return low <= value && value <= high; }

// Height of the slope surface above its lower end at x; beyond either end it stays at
// that end's height. A slope of no run is flat at its lower end.
float SlopeHeight(float x, float fromX, float run, float rise, bool risesWithX) {
    if (run == 0.0f) return std::min(0.0f, rise);
    const float t = (x - fromX) / run;
    if (risesWithX) return t > 1.0f ? rise : t < 0.0f ? 0.0f : rise * t;
    return t < 0.0f ? rise : t > 1.0f ? 0.0f : rise - rise * t;
}

}  // namespace

void CBasicCharObject::CollisionObjectAndTile(const sTileObjectInfo* tile) {
    if (tile == nullptr) return;
    if (tile->type == TILE_STATE_NONE)
        CollisionObjectAndBlock(*tile);
    else if (const auto* slope = dynamic_cast<const sSlopeTileObjectInfo*>(tile))
        CollisionObjectAndSlope(*slope);
}

void CBasicCharObject::CollisionObjectAndBlock(const sTileObjectInfo& tile) {
    const engine::Rect c = GetRect(false);
    const engine::Rect& f = m_rtPrevRect;
    const engine::Rect& t = tile.rect;

    if (tile.top) {
        const float topY = t.origin.y + t.size.height;
        const engine::Vec2 a(t.origin.x, topY);
        const engine::Vec2 b(t.origin.x + t.size.width, topY);
        const bool crossed = Crosses(BottomPath(f, c, 0.0f), a, b) || Crosses(BottomPath(f, c, 1.0f), a, b) ||
                             Crosses(BottomPath(f, c, 0.5f), a, b);
        if (crossed) {
            // Rising through a floor: its sides do not stop the character either.
            if (m_nGravityType == GRAVITY_RISE) return;
            if (m_fTileTopSkipTime <= 0.0f) {
                SetPosition(engine::Vec2(GetPosition().x, topY - m_rtCollision.origin.y), false);
                m_bCollBottom = true;
                return;
            }
        }
    }

    // Only the lower half of the character meets a block's side.
    const float top = t.origin.y + t.size.height;
    const bool besideIt = InSpan(c.origin.y, t.origin.y, top) || InSpan(c.origin.y + c.size.height / 2, t.origin.y, top);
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
    const engine::Rect c = GetRect(false);
    const sSegment path = BottomPath(m_rtPrevRect, c, 0.5f);
    const engine::Vec2* p = slope.pt;
    const bool down = slope.type == TILE_STATE_SLOPE_1;  // falls toward +x

    // The surface first, then the slope's high side, then a short piece at its low end.
    const engine::Vec2 surfaceFrom = down ? p[1] : p[3];
    const engine::Vec2 surfaceTo = down ? p[2] : p[0];
    const bool onSurface = Crosses(path, surfaceFrom, surfaceTo);
    const bool crossed = onSurface || Crosses(path, p[0], p[1]) ||
                         (down ? Crosses(path, engine::Vec2(p[2].x - c.size.width / 2, p[3].y), p[2])
                               : Crosses(path, engine::Vec2(p[3].x + c.size.width / 2, p[2].y), p[3]));
    if (!crossed || m_nGravityType == GRAVITY_RISE) return;

    if (onSurface) m_eSlopeTile = static_cast<enTileObjectState>(slope.type);
    const engine::Vec2 at = GetPosition();
    const float surfaceY = down ? p[2].y + 1 + SlopeHeight(at.x, p[1].x, p[2].x - p[1].x, p[1].y - p[2].y, false)
                                : p[3].y + 1 + SlopeHeight(at.x, p[3].x, p[0].x - p[3].x, p[0].y - p[3].y, true);
    SetPosition(engine::Vec2(at.x, surfaceY - m_rtCollision.origin.y), false);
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
        if (c.origin.y < floorY)
            SetPosition(engine::Vec2(centreX, floorY - relativeY), false);
        else if (c.origin.y > ceilingY)
            SetPosition(engine::Vec2(centreX, ceilingY - relativeY), false);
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
