/*
 * Answers from which side another rectangle touches a character's body. The body keeps four side
 * zones just beyond its edges, built once by Create and moved together with it by UpdatePos.
 * GetIsCheckCollision first demands a real overlap with the body, then clips the other rectangle
 * against each zone and returns the side of the largest clip.
 */
#include "world/CollisionRect.h"

#include <algorithm>

CCollisionRect::CCollisionRect(const CRect& r) : CRect(r) { Create(r); }

CCollisionRect::~CCollisionRect() { m_vZones.clear(); }

// Zones are appended and old ones stay, so a second call on the same object would leave eight of
// them, four at the old size.
bool CCollisionRect::Create(const CRect& r) {
    SetLeft(r.Left());
    SetTop(r.Top());
    SetRight(r.Right());
    SetBottom(r.Bottom());
    // Half sizes set the zone depth: a body from x 0 to 20 gets a right zone from 20 to 30 and a
    // left zone from -10 to 0.
    const float hw = r.Width() / 2;
    const float hh = r.Height() / 2;
    const struct {
        enBlockDirect direct;
        CRect zone;
    } zones[] = {
        {BLOCK_DIRECT_LEFT, CRect(r.Left() - hw, r.Top(), r.Left(), r.Bottom())},
        {BLOCK_DIRECT_DOWN, CRect(r.Left(), r.Top() - hh, r.Right(), r.Top())},
        {BLOCK_DIRECT_RIGHT, CRect(r.Right(), r.Top(), r.Right() + hw, r.Bottom())},
        {BLOCK_DIRECT_UP, CRect(r.Left(), r.Bottom(), r.Right(), r.Bottom() + hh)},
    };
    for (const auto& z : zones) m_vZones.push_back(std::make_unique<CDirectRect>(z.zone, z.direct));
    return true;
}

void CCollisionRect::UpdatePos(const engine::Vec2& point) {
    CRect::UpdatePos(point);
    for (const auto& zone : m_vZones) zone->UpdatePos(point);
}

bool CCollisionRect::GetClippingRect(const CRect& a, const CRect& b, CRect& out) {
    // Touching edges count as apart, because the comparisons include equality.
    if (a.Left() >= b.Right() || a.Top() >= b.Bottom() || a.Right() <= b.Left() || a.Bottom() <= b.Top()) {
        return false;
    }
    // One unit short on the right and larger-y edges, as the contact rule has always had it.
    float left = a.Left(), top = a.Top(), right = a.Right() - 1, bottom = a.Bottom() - 1;
    if (b.Left() > left) left = b.Left();
    if (b.Top() > top) top = b.Top();
    if (b.Right() < right) right = b.Right() - 1;
    if (b.Bottom() < bottom) bottom = b.Bottom() - 1;
    out = CRect(left, top, right, bottom);
    return true;
}

bool CCollisionRect::Compare(const CDirectRect* lhs, const CDirectRect* rhs) { return lhs->GetSize() > rhs->GetSize(); }

enBlockDirect CCollisionRect::GetIsCheckCollision(const CRect& other) const {
    CRect clipped;
    // Something that lies in a zone but misses the body is no contact, so this test comes before
    // the zones are looked at.
    if (!GetClippingRect(*this, other, clipped)) return BLOCK_DIRECT_NONE;
    std::vector<std::unique_ptr<CDirectRect>> hits;
    hits.reserve(m_vZones.size());
    for (const auto& zone : m_vZones) {
        CRect overlap;
        if (GetClippingRect(other, *zone, overlap))
            hits.push_back(std::make_unique<CDirectRect>(overlap, zone->GetDirect()));
    }
    if (hits.empty()) return BLOCK_DIRECT_NONE;
    // The sort has to be stable: equal areas then keep the order of m_vZones, which decides ties.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const std::unique_ptr<CDirectRect>& l, const std::unique_ptr<CDirectRect>& r) {
                         return Compare(l.get(), r.get());
                     });
    return hits.front()->GetDirect();
}
