#pragma once

#include <cstdint>

#include "world/Rect.h"

// The side from which another rectangle touches a collision rectangle.
enum enBlockDirect : int32_t {
    BLOCK_DIRECT_NONE = 0,
    BLOCK_DIRECT_LEFT = 1,
    BLOCK_DIRECT_UP = 2,  // beyond the edge with the larger y
    BLOCK_DIRECT_RIGHT = 3,
    BLOCK_DIRECT_DOWN = 4,  // beyond the edge with the smaller y: standing on it
};

// A rectangle tagged with a side: a side zone, or a clipped overlap with that zone.
class CDirectRect : public CRect {
public:
    // The absolute edges of r, at position (0, 0), tagged direct.
    CDirectRect(const CRect& r, enBlockDirect direct) : CRect(r), m_eDirect(direct) {}
    ~CDirectRect() override = default;

    enBlockDirect GetDirect() const { return m_eDirect; }
    void SetDirect(enBlockDirect direct) { m_eDirect = direct; }

private:
    enBlockDirect m_eDirect;
};
