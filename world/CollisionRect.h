#pragma once

#include <memory>
#include <vector>

#include "world/DirectRect.h"

// A character's body rectangle with four side zones (left, down, right, up) beyond its
// edges, each half the body's width or height deep; the zones move with the body.
class CCollisionRect : public CRect {
public:
    CCollisionRect() = default;
    explicit CCollisionRect(const CRect& r);
    ~CCollisionRect() override;
    CCollisionRect(const CCollisionRect&) = delete;
    CCollisionRect& operator=(const CCollisionRect&) = delete;

    // Takes r's edges and appends its four zones; r is relative to the character.
    bool Create(const CRect& r);
    // Moves the body and every zone to point.
    void UpdatePos(const engine::Vec2& point) override;
    // The side whose zone overlaps other most; none when other misses the body or
    // reaches no zone. Equal overlaps go to the earlier zone (left, down, right, up).
    enBlockDirect GetIsCheckCollision(const CRect& other) const;
    // Overlap of a and b, one unit short on the right and upper edges; false (out
    // untouched) when they only share an edge or are apart.
    static bool GetClippingRect(const CRect& a, const CRect& b, CRect& out);
    // Larger area first.
    static bool Compare(const CDirectRect* lhs, const CDirectRect* rhs);

    const std::vector<std::unique_ptr<CDirectRect>>& GetZones() const { return m_vZones; }

private:
    std::vector<std::unique_ptr<CDirectRect>> m_vZones;
};
