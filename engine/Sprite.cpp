/*
 * Holds a texture, a rectangle in it, an offset and flips, and turns them into a coloured,
 * textured quad. A sprite outside a batch hands its local quad to the render context in draw();
 * one in a batch writes its quad, in the batch's coordinates, into its slot through
 * updateTransform(). Changes to the picture, offset, flips or colour set m_dirty, which
 * updateTransform() clears.
 */
#include "engine/Sprite.h"

#include "engine/Log.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

namespace engine {

Sprite* Sprite::create() {
    auto* s = new Sprite();
    // With no texture the sprite has zero size, and draw() adds nothing until a texture is set.
    s->initWithTexture(nullptr, Rect());
    return autoreleased(s);
}

Sprite* Sprite::create(const std::string& picture) {
    Texture* tex = TextureCache::shared().addImage(picture);
    if (!tex) return nullptr;
    return createWithTexture(tex);
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    if (!texture) return nullptr;
    return createWithTexture(texture, {0, 0, texture->contentSize().width, texture->contentSize().height});
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    if (!texture) return nullptr;
    auto* s = new Sprite();
    s->initWithTexture(texture, rect);
    return autoreleased(s);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    auto* s = new Sprite();
    s->initWithTexture(frame->texture(), frame->rect(), frame->isRotated());
    // initWithTexture sets the anchor and takes the rectangle's size as the content size; this
    // call then puts in the frame's offset and original size and retains the frame.
    s->setDisplayFrame(frame);
    return autoreleased(s);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* f = SpriteFrameCache::shared().spriteFrameByName(name);
    if (!f) {
        reportError("sprite: no frame named \"%s\"", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(f);
}

Sprite::~Sprite() {
    safeRelease(m_texture);
    safeRelease(m_frame);
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    m_anchor = {0.5f, 0.5f};
    assignRetained(m_texture, texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    // The rectangle is left as it was, so the new texture is read at the old place unless
    // setTextureRect follows.
    assignRetained(m_texture, texture);
    m_dirty = true;
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    m_rect = rect;
    m_rectRotated = rotated;
    // The content size must be set before updateOffset(), which centres the rectangle in it.
    setContentSize(untrimmedSize);
    updateOffset();
}

void Sprite::updateOffset() {
    float ox = m_flipX ? -m_unflippedOffset.x : m_unflippedOffset.x;
    float oy = m_flipY ? -m_unflippedOffset.y : m_unflippedOffset.y;
    // Content 100 x 80, rectangle 60 x 40 and offset (5, -3) put the lower left corner at (25,
    // 17). With flipX the offset's x turns to -5 and the corner moves to x 15, so trimmed margins
    // are mirrored too.
    m_offsetPosition = {ox + (m_contentSize.width - m_rect.size.width) / 2,
                        oy + (m_contentSize.height - m_rect.size.height) / 2};
    m_dirty = true;
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    assignRetained(m_frame, frame);
    // Set ahead of setTextureRect, whose updateOffset() reads it.
    m_unflippedOffset = frame->offset();
    if (frame->texture() != m_texture) setTexture(frame->texture());
    setTextureRect(frame->rect(), frame->isRotated(), frame->originalSize());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // Compares content, not identity: another frame object with the same texture and rectangle
    // counts as displayed.
    return frame && frame->texture() == m_texture && frame->rect() == m_rect;
}

void Sprite::setFlipX(bool on) {
    if (on == m_flipX) return;
    m_flipX = on;
    updateOffset();
}

void Sprite::setFlipY(bool on) {
    if (on == m_flipY) return;
    m_flipY = on;
    updateOffset();
}

void Sprite::setOpacity(uint8_t o) {
    Node::setOpacity(o);
    m_dirty = true;
}

void Sprite::setColor(const Color3B& c) {
    Node::setColor(c);
    m_dirty = true;
}

Quad Sprite::localQuad() const {
    Quad q;
    const float x1 = m_offsetPosition.x, y1 = m_offsetPosition.y;
    const float x2 = x1 + m_rect.size.width, y2 = y1 + m_rect.size.height;
    q.bl.pos = {x1, y1};
    q.br.pos = {x2, y1};
    q.tl.pos = {x1, y2};
    q.tr.pos = {x2, y2};
    // Without a texture of real size the divisions below have no meaning, and the texture
    // coordinates keep their defaults.
    if (m_texture && m_texture->pixelsWide() > 0 && m_texture->pixelsHigh() > 0) {
        const float tw = static_cast<float>(m_texture->pixelsWide());
        const float th = static_cast<float>(m_texture->pixelsHigh());
        // A rotated frame is stored turned 90 degrees clockwise in the atlas.
        const float w = m_rectRotated ? m_rect.size.height : m_rect.size.width;
        // The rectangle's size is that of the upright picture, so a turned one has its sides
        // swapped in the atlas. Origin (10, 20) and size 30 x 50 in a 100 x 100 texture cover u
        // 0.1 to 0.6 and v 0.2 to 0.5.
        const float h = m_rectRotated ? m_rect.size.width : m_rect.size.height;
        float left = m_rect.origin.x / tw, right = (m_rect.origin.x + w) / tw;
        float top = m_rect.origin.y / th, bottom = (m_rect.origin.y + h) / th;
        if (m_rectRotated) {
            // In a turned frame the sprite's x runs along v and its y along u, so each flip swaps
            // the other pair than in the upright case.
            if (m_flipX) std::swap(top, bottom);
            if (m_flipY) std::swap(left, right);
            q.bl.u = left;
            q.bl.v = top;
            q.br.u = left;
            q.br.v = bottom;
            q.tl.u = right;
            q.tl.v = top;
            q.tr.u = right;
            q.tr.v = bottom;
        } else {
            if (m_flipX) std::swap(left, right);
            if (m_flipY) std::swap(top, bottom);
            q.bl.u = left;
            // Texture rows count down from the top while positions count up, so the lower corners
            // take the larger v.
            q.bl.v = bottom;
            q.br.u = right;
            q.br.v = bottom;
            q.tl.u = left;
            q.tl.v = top;
            q.tr.u = right;
            q.tr.v = top;
        }
    }
    Color4B c{m_color.r, m_color.g, m_color.b, m_opacity};
    for (QuadVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) v->color = c;
    return q;
}

Quad Sprite::quadIn(const Node* relativeTo) const {
    Transform t = nodeToParentTransform();
    // Each ancestor's transform goes on the left, so the innermost applies first. The walk stops
    // below relativeTo; when that is null or no ancestor, it runs to the root.
    for (const Node* p = m_parent; p && p != relativeTo; p = p->parent()) t = p->nodeToParentTransform() * t;
    Quad q = localQuad();
    for (QuadVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) v->pos = t.apply(v->pos);
    return q;
}

void Sprite::updateTransform() {
    if (!m_batch) return;
    bool shown = m_visible;
    // Looks at ancestors below the batch; the batch's own visibility is not tested here.
    for (const Node* p = m_parent; p && p != m_batch; p = p->parent())
        if (!p->isVisible()) shown = false;
    Quad q;  // a hidden sprite keeps an empty quad
    if (shown) q = quadIn(m_batch);
    // The slot is written even when hidden, or the last visible quad would stay in the batch.
    m_batch->updateQuad(q, m_atlasIndex);
    m_dirty = false;
}

void Sprite::draw(RenderContext& ctx) {
    // A batched sprite reaches the screen through its slot; adding it here as well would draw it
    // twice.
    if (m_batch || !m_texture) return;
    ctx.addQuad(this, m_texture, localQuad(), {m_color.r, m_color.g, m_color.b, m_opacity}, m_flipX, m_flipY);
}

}  // namespace engine
