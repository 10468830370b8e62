#pragma once

#include <cstdint>

#include "engine/Geometry.h"

// What the last stage's ending asks of the play field: the ending pictures' opacity, the sun
// rising over them and the closing picture. The game's view layer is one.
class CEndingView {
public:
    virtual ~CEndingView() = default;
    // Background and picture shown at the opacity (the medal, sun and thanks take it too).
    virtual void SetOpacity(uint8_t opacity) = 0;
    // The sun's position, or (0, 0) without it.
    virtual engine::Vec2 GetSunPostion() const = 0;
    // Medal and sun shown and moved there.
    virtual void SetSunPostion(const engine::Vec2& point) = 0;
    virtual void SetSunOpacity(uint8_t opacity) = 0;
    // Shows the thank-you picture.
    virtual void DrawGameEnd() = 0;
};
