#pragma once
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class Texture;
class Node;

// One corner of a textured quad: position, texture coordinates (0-1, v down) and colour.
struct QuadVertex {
    Vec2 pos;
    float u = 0, v = 0;
    Color4B color;
};

// Corners in the order bottom-left, bottom-right, top-left, top-right.
struct Quad {
    QuadVertex bl, br, tl, tr;
};

// A w x h quad from the origin covering the whole texture, in one colour.
Quad rectQuad(float w, float h, const Color4B& color);

enum class DrawKind { TexturedQuad, ColorQuad, Line };

// One entry of the frame's draw list, in world coordinates (points, y up).
struct DrawCommand {
    DrawKind kind = DrawKind::TexturedQuad;
    const Node* node = nullptr;  // who emitted it (a sprite, batch, colour layer ...)
    const Texture* texture = nullptr;
    Quad quad;      // world-space corners (textured and colour quads)
    Vec2 from, to;  // lines
    float lineWidth = 1;
    Color4B color;  // tint and opacity of the whole command
    bool flipX = false, flipY = false;
    bool clipped = false;  // scissor test on
    Rect clip;             // scissor rectangle in window points
};

// Collects the draw commands of one frame while the scene graph is visited.
class RenderContext {
public:
    void begin();
    void pushTransform(const Transform& local);
    void popTransform();
    const Transform& current() const { return m_stack.back(); }

    void setClip(const Rect& r);
    void clearClip();
    bool clipping() const { return m_clipped; }
    const Rect& clipRect() const { return m_clip; }
    void setLineWidth(float w) { m_lineWidth = w; }
    float lineWidth() const { return m_lineWidth; }
    void setDrawColor(const Color4B& c) { m_drawColor = c; }
    const Color4B& drawColor() const { return m_drawColor; }

    // Adds a command, stamping it with the current clip.
    void add(DrawCommand cmd);
    // Transforms a quad given in the current node's space and adds it.
    void addQuad(const Node* node, const Texture* tex, const Quad& local, const Color4B& color, bool flipX, bool flipY);
    void addLine(const Vec2& localFrom, const Vec2& localTo);

    const std::vector<DrawCommand>& commands() const { return m_commands; }
    std::vector<DrawCommand>& commands() { return m_commands; }

private:
    std::vector<Transform> m_stack{Transform::identity()};
    std::vector<DrawCommand> m_commands;
    bool m_clipped = false;
    Rect m_clip;
    float m_lineWidth = 1;
    Color4B m_drawColor{255, 255, 255, 255};
};

}  // namespace engine
