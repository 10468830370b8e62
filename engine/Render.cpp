/*
 * Builds a frame's draw list. begin drops the previous frame's commands and state; drawing code
 * then pushes a local transform, adds quads or lines, and pops again. Geometry is stored already
 * in world space. Commands copy the clip, and lines also the width and colour, at the moment they
 * are added, so later changes to the context do not affect them.
 */
#include "engine/Render.h"

namespace engine {

Quad rectQuad(float w, float h, const Color4B& color) {
    Quad q;
    q.bl.pos = {0, 0};
    q.br.pos = {w, 0};
    q.tl.pos = {0, h};
    q.tr.pos = {w, h};
    // v runs downward, so the bottom corners get 1 and the top corners 0.
    q.bl.u = 0;
    q.bl.v = 1;
    q.br.u = 1;
    q.br.v = 1;
    q.tl.u = 0;
    q.tl.v = 0;
    q.tr.u = 1;
    q.tr.v = 0;
    for (QuadVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) v->color = color;
    return q;
}

void RenderContext::begin() {
    m_stack.assign(1, Transform::identity());
    m_commands.clear();
    m_clipped = false;
    m_lineWidth = 1;
    m_drawColor = {255, 255, 255, 255};
}

void RenderContext::pushTransform(const Transform& local) { m_stack.push_back(m_stack.back() * local); }

void RenderContext::popTransform() {
    // The bottom entry stays, so current() has a transform to return even after unmatched pops.
    if (m_stack.size() > 1) m_stack.pop_back();
}

void RenderContext::setClip(const Rect& r) {
    m_clipped = true;
    m_clip = r;
}

void RenderContext::clearClip() { m_clipped = false; }

void RenderContext::add(DrawCommand cmd) {
    cmd.clipped = m_clipped;
    cmd.clip = m_clip;
    m_commands.push_back(cmd);
}

void RenderContext::addQuad(const Node* node, const Texture* tex, const Quad& local, const Color4B& color, bool flipX,
                            bool flipY) {
    DrawCommand cmd;
    cmd.kind = tex ? DrawKind::TexturedQuad : DrawKind::ColorQuad;
    cmd.node = node;
    cmd.texture = tex;
    cmd.quad = local;
    const Transform& t = current();
    for (QuadVertex* v : {&cmd.quad.bl, &cmd.quad.br, &cmd.quad.tl, &cmd.quad.tr}) v->pos = t.apply(v->pos);
    cmd.color = color;
    // Flips are only recorded; the corners and texture coordinates stay as given.
    cmd.flipX = flipX;
    cmd.flipY = flipY;
    add(cmd);
}

void RenderContext::addLine(const Vec2& localFrom, const Vec2& localTo) {
    DrawCommand cmd;
    cmd.kind = DrawKind::Line;
    cmd.from = current().apply(localFrom);
    cmd.to = current().apply(localTo);
    cmd.lineWidth = m_lineWidth;
    cmd.color = m_drawColor;
    add(cmd);
}

}  // namespace engine
