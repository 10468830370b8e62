#pragma once

#include <cstdint>

#include "engine/Geometry.h"

// Slope kind of a collision shape, and of the slope a character stands on.
enum enTileObjectState : int32_t {
    TILE_STATE_NONE = 0,     // a rectangle; standing on no slope
    TILE_STATE_SLOPE_1 = 1,  // surface P1 down to P2 toward +x
    TILE_STATE_SLOPE_2 = 2,  // surface P3 up to P0 toward +x
};

// One collision shape of the current stage map: a floor or wall rectangle (type 0), or
// the rectangle part of a slope (any other type). Map pixels, y up from the map's bottom.
// Shapes are freed through this type, so the destructor is virtual.
struct sTileObjectInfo {
    int type = TILE_STATE_NONE;
    engine::Rect rect;  // bottom-left corner, width, height
    bool top = false;   // the upper edge can be stood on
    bool bottom = false;
    bool left = false;   // the left edge blocks
    bool right = false;  // the right edge blocks

    sTileObjectInfo() = default;
    sTileObjectInfo(const sTileObjectInfo&) = default;
    sTileObjectInfo& operator=(const sTileObjectInfo&) = default;
    virtual ~sTileObjectInfo() = default;
};

// A slope shape: the rectangle and flags of its object, and its four corner points.
struct sSlopeTileObjectInfo : sTileObjectInfo {
    engine::Vec2 pt[4];  // P0 .. P3
};
