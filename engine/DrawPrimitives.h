#pragma once
#include "engine/Geometry.h"

namespace engine {

// Immediate drawing used from a node's draw step: each call records a command in the
// frame's draw list, in the current node's space. Colour and line width stay set
// until changed (they reset at the start of every frame).
void setDrawColor(const Color4B& color);
void setLineWidth(float width);
void drawLine(const Vec2& from, const Vec2& to);
void drawRect(const Vec2& origin, const Vec2& destination);
void drawPolygon(const Vec2* points, unsigned count, bool closed);
void drawCircle(const Vec2& centre, float radius, unsigned segments);

// Scissor clipping in window points; applies to everything drawn until disabled.
void enableScissor(const Rect& windowRect);
void disableScissor();

}  // namespace engine
