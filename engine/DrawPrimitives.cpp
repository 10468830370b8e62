/*
 * Breaks simple shapes down into line commands on the shared director's render context. Rectangles
 * go through drawPolygon, and polygons and circles end up in drawLine, so shapes are outlines and
 * never filled.
 */
#include "engine/DrawPrimitives.h"

#include <cmath>

#include "engine/Director.h"

namespace engine {

static RenderContext& ctx() { return Director::shared().renderContext(); }

void setDrawColor(const Color4B& color) { ctx().setDrawColor(color); }
void setLineWidth(float width) { ctx().setLineWidth(width); }
void drawLine(const Vec2& from, const Vec2& to) { ctx().addLine(from, to); }

void drawRect(const Vec2& origin, const Vec2& destination) {
    // The arguments are opposite corners: (0,0) and (4,3) add (4,0) and (0,3).
    Vec2 pts[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    drawPolygon(pts, 4, true);
}

void drawPolygon(const Vec2* points, unsigned count, bool closed) {
    if (!points || count < 2) return;
    for (unsigned i = 0; i + 1 < count; ++i) drawLine(points[i], points[i + 1]);
    // Two points are not closed, as that would draw the same line twice.
    if (closed && count > 2) drawLine(points[count - 1], points[0]);
}

void drawCircle(const Vec2& centre, float radius, unsigned segments) {
    // Also keeps the division below from meeting zero.
    if (segments < 3) segments = 3;
    const float step = 2 * 3.14159265358979f / static_cast<float>(segments);
    Vec2 prev{centre.x + radius, centre.y};
    // Runs up to and including segments, so the last line returns to the start: 4 segments end at
    // 90, 180, 270 and 360 degrees.
    for (unsigned i = 1; i <= segments; ++i) {
        Vec2 next{centre.x + radius * std::cos(step * static_cast<float>(i)),
                  centre.y + radius * std::sin(step * static_cast<float>(i))};
        drawLine(prev, next);
        prev = next;
    }
}

void enableScissor(const Rect& windowRect) { ctx().setClip(windowRect); }
void disableScissor() { ctx().clearClip(); }

}  // namespace engine
