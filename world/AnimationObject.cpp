/*
 * Steps a sprite through the frames of one sheet type by elapsed time, and tests a moving box
 * against tile tops and slopes. Init picks the sheet, sprite, frame delay and loop limit;
 * UpdateFrame then advances the index and raises an event when the limit is reached. SpriteChange
 * restarts that cycle for another type of the same sheet. The geometry functions take the box
 * before and after a move and treat the path between as line segments, so a fast move cannot jump
 * over an edge.
 */
#include "world/AnimationObject.h"

#include <algorithm>
#include <string>

#include "core/GameHelper.h"
#include "data/ResourceManager.h"
#include "data/SpritePListInfo.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace {

struct LoopLimit {
    int32_t type;
    // Passes to play before stopping; 0 keeps UpdateFrame from stepping at all.
    int loops;
};

// Sprite types that do not loop endlessly.
constexpr LoopLimit kLoopLimits[] = {
    {8, 1},  {17, 1}, {22, 1},  {23, 1},  {28, 1},  {29, 1},  {33, 1}, {35, 1}, {37, 1},
    {39, 1}, {95, 1}, {105, 1}, {106, 1}, {107, 1}, {124, 1}, {32, 3}, {36, 3}, {99, 0},
};

}  // namespace

// A type not in the table gets -1, which UpdateFrame reads as endless.
int CAnimationObject::GetDefaultLoopMax(int32_t type) {
    for (const LoopLimit& limit : kLoopLimits) {
        if (limit.type == type) return limit.loops;
    }
    return -1;
}

void CAnimationObject::Init(const engine::Vec2& point, enDirectionState facing, int32_t type) {
    m_pPlistInfo =
        m_pszPlistName ? CSingleton<CResourceManager>::GetSingleton()->GetPlistInfo(m_pszPlistName) : nullptr;
    m_eSpriteType = type;
    if (m_pPlistInfo && TellIfLacking(type)) {
        // Shown with some frame of its sheet rather than not at all, until a motion it has.
        const std::string any = m_pPlistInfo->GetAnyFrameName();
        SetDefaultSprite(any.empty() ? nullptr : engine::Sprite::createWithSpriteFrameName(any));
    } else if (m_pPlistInfo) {
        SetDefaultSprite(CreateSpriteOfType(*m_pPlistInfo, type));
    }
    CBasicObject::Init(point, facing);
    m_fFrameDelay = m_pPlistInfo ? m_pPlistInfo->GetSpriteFrameDelay(type) : 0.0f;
    UpdateLoopMax();
}

namespace {

engine::Vec2 BottomLeft(const engine::Rect& r) { return r.origin; }
engine::Vec2 BottomRight(const engine::Rect& r) { return engine::Vec2(r.origin.x + r.size.width, r.origin.y); }
engine::Vec2 BottomCentre(const engine::Rect& r) { return engine::Vec2(r.origin.x + r.size.width / 2, r.origin.y); }

bool Crosses(const engine::Vec2& a1, const engine::Vec2& a2, const engine::Vec2& b1, const engine::Vec2& b2) {
    engine::Vec2 meet;
    return IntersectSegments(a1, a2, b1, b2, meet);
}

}  // namespace

// Traces both bottom corners and the bottom centre; one crossing is enough. For a top at y 150, a
// box bottom going from 162 to 142 over the tile crosses, while 167 to 152 does not.
bool CAnimationObject::IsCrossTileTop(const engine::Rect& from, const engine::Rect& to, const sTileObjectInfo& tile) {
    const float top = tile.rect.origin.y + tile.rect.size.height;
    const engine::Vec2 edgeLeft(tile.rect.origin.x, top);
    const engine::Vec2 edgeRight(tile.rect.origin.x + tile.rect.size.width, top);
    return Crosses(BottomLeft(from), BottomLeft(to), edgeLeft, edgeRight) ||
           Crosses(BottomRight(from), BottomRight(to), edgeLeft, edgeRight) ||
           Crosses(BottomCentre(from), BottomCentre(to), edgeLeft, edgeRight);
}

// Only the bottom centre of the box is traced. The surface is tried first, so a move that crosses
// both surface and side counts as surface.
CAnimationObject::enSlopeCross CAnimationObject::GetSlopeCross(const engine::Rect& from, const engine::Rect& to,
                                                               const sSlopeTileObjectInfo& slope) {
    const engine::Vec2 a1 = BottomCentre(from);
    const engine::Vec2 a2 = BottomCentre(to);
    const engine::Vec2* p = slope.pt;
    const float halfWidth = to.size.width / 2;
    const bool first = slope.type == TILE_STATE_SLOPE_1;
    if (first ? Crosses(a1, a2, p[1], p[2]) : Crosses(a1, a2, p[3], p[0])) return SLOPE_CROSS_SURFACE;
    if (Crosses(a1, a2, p[0], p[1])) return SLOPE_CROSS_SIDE;
    // The last edge lies at the low end of the ramp and reaches half a box width inward under it.
    const bool end = first ? Crosses(a1, a2, engine::Vec2(p[2].x - halfWidth, p[3].y), p[2])
                           : Crosses(a1, a2, engine::Vec2(p[3].x + halfWidth, p[2].y), p[3]);
    return end ? SLOPE_CROSS_SIDE : SLOPE_CROSS_NONE;
}

// The result is one above the surface line. A ramp falling from y 200 to 100 over x 100 to 300
// gives, at x 200, t 0.5 and 100 + 1 + 50 = 151. An x outside the ramp is clamped to the nearer
// end.
float CAnimationObject::GetSlopeSurfaceY(const sSlopeTileObjectInfo& slope, float x) {
    const engine::Vec2* p = slope.pt;
    // Kind 1 runs from its high end P1 down to P2, kind 2 from P3 up to its high end P0.
    const bool falls = slope.type == TILE_STATE_SLOPE_1;
    const engine::Vec2& from = falls ? p[1] : p[3];
    const engine::Vec2& to = falls ? p[2] : p[0];
    const engine::Vec2& base = falls ? p[2] : p[3];
    const float run = to.x - from.x;
    const float rise = falls ? from.y - to.y : to.y - from.y;
    // No run: flat at the lower end, with no division.
    if (run == 0) return base.y + 1 + std::min(0.0f, rise);
    const float t = std::clamp((x - from.x) / run, 0.0f, 1.0f);
    return base.y + 1 + (falls ? rise - rise * t : rise * t);
}

// Returns true for a lacking type even when FirstTellOf holds back the message. Without a sheet it
// returns false, so callers must still check the pointer.
bool CAnimationObject::TellIfLacking(int32_t type) const {
    if (m_pPlistInfo == nullptr || m_pPlistInfo->HasSpriteType(type)) return false;
    if (m_pPlistInfo->FirstTellOf(type))
        engine::reportError("sprite sheet '%s' has no frames of sprite type %d", m_pszPlistName, type);
    return true;
}

void CAnimationObject::UpdateLoopMax() { m_nLoopMax = GetDefaultLoopMax(m_eSpriteType); }

int CAnimationObject::GetFrameCount() const {
    return m_pPlistInfo ? m_pPlistInfo->GetSpriteFrameCount(m_eSpriteType) : 0;
}

void CAnimationObject::SetDisplayFrame(int n) {
    const int count = GetFrameCount();
    // An index below 0 counts as one past the end, which shows frame 0.
    m_nFrameIndex = n < 0 ? count : n;
    if (count == 0 || m_pDefaultSprite == nullptr) return;
    if (engine::SpriteFrame* frame = m_pPlistInfo->GetSpriteFrame(m_eSpriteType, m_nFrameIndex))
        m_pDefaultSprite->setDisplayFrame(frame);
}

// Moves at most one frame per call and drops time beyond the delay. With 3 frames and a limit of
// 1, the index goes 0, 1, 2; after frame 2 has had its full delay the event is set and later calls
// return early.
void CAnimationObject::UpdateFrame(float dt) {
    if (m_nLoopMax == 0 || !m_bPlay) return;
    if (m_nLoopMax != -1 && m_nLoopCount >= m_nLoopMax) return;
    m_fFrameTime += dt;
    if (m_fFrameTime < m_fFrameDelay) return;
    const int count = GetFrameCount();
    int next = m_bReverse ? m_nFrameIndex - 1 : m_nFrameIndex + 1;
    if (next < 0 || next >= count) {
        ++m_nLoopCount;
        if (m_nLoopMax != -1 && m_nLoopCount >= m_nLoopMax) {
            // The end frame stays on screen.
            m_bAnimationEvent = true;
            return;
        }
        next = m_bReverse ? count - 1 : 0;
    }
    // With no frames a pass still ends at every step, but no frame index below 0 is kept.
    if (count == 0) next = 0;
    SetDisplayFrame(next);
    m_fFrameTime = 0;
}

// Steps forward and wraps regardless of delay, play flag or loop limit, and counts no pass.
void CAnimationObject::UpdateNextFrame() {
    const int count = GetFrameCount();
    SetDisplayFrame(m_nFrameIndex + 1 >= count ? 0 : m_nFrameIndex + 1);
    m_fFrameTime = 0;
}

// With no frames this passes -1, which SetDisplayFrame stores as 0.
void CAnimationObject::SetLastFrame() { SetDisplayFrame(GetFrameCount() - 1); }

void CAnimationObject::SpriteChange(int32_t type) {
    m_fFrameTime = 0;
    m_nFrameIndex = 0;
    m_nLoopCount = 0;
    // Set before the calls below, since the loop limit and the frame lookup both read it.
    m_eSpriteType = type;
    m_bAnimationEvent = false;
    TellIfLacking(type);  // the frame shown stays as it is
    m_fFrameDelay = m_pPlistInfo ? m_pPlistInfo->GetSpriteFrameDelay(type) : 0.0f;
    m_bReverse = false;
    UpdateLoopMax();
    SetDisplayFrame(0);
}
