/*
 * Draws a tree of sprites that share one texture from a single array of quads kept in drawing
 * order. Each sprite carries its index into that array, so a moved sprite rewrites just its own
 * quad. Adding or reordering children only sets m_orderDirty, and the next draw rebuilds the array
 * before refreshing it. The order inside draw matters: rebuilding assigns indexes and marks
 * sprites dirty, refreshing fills their quads, and only then are the quads sent out.
 */
#include "engine/SpriteBatchNode.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace engine {

TextureAtlas* TextureAtlas::create(Texture* texture, unsigned capacity) {
    auto* a = new TextureAtlas();
    assignRetained(a->m_texture, texture);
    a->m_capacity = capacity;
    a->m_quads.reserve(capacity);
    return autoreleased(a);
}

TextureAtlas::~TextureAtlas() { safeRelease(m_texture); }

void TextureAtlas::resizeCapacity(unsigned capacity) {
    // Never goes below the number of quads held, so shrinking cannot cut any off.
    m_capacity = std::max(capacity, totalQuads());
    m_quads.reserve(m_capacity);
}

void TextureAtlas::insertQuad(const Quad& quad, unsigned index) {
    // Grows by about a third: a full atlas of 29 goes to 30 * 4 / 3 + 1 = 41. The added ones make
    // growth work from 0 too, which gives 2.
    if (totalQuads() >= m_capacity) resizeCapacity((m_capacity + 1) * 4 / 3 + 1);
    index = std::min(index, totalQuads());
    m_quads.insert(m_quads.begin() + index, quad);
}

void TextureAtlas::updateQuad(const Quad& quad, unsigned index) {
    if (index < totalQuads()) m_quads[index] = quad;
    else if (index == totalQuads()) insertQuad(quad, index);
}

void TextureAtlas::removeQuadAtIndex(unsigned index) {
    if (index < totalQuads()) m_quads.erase(m_quads.begin() + index);
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& picture, unsigned capacity) {
    Texture* tex = TextureCache::shared().addImage(picture);
    if (!tex) return nullptr;
    return createWithTexture(tex, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture* texture, unsigned capacity) {
    auto* b = new SpriteBatchNode();
    if (!b->initWithTexture(texture, capacity)) {
        // Plain delete is right here because the node has not yet been handed to autoreleased.
        delete b;
        return nullptr;
    }
    return autoreleased(b);
}

SpriteBatchNode::~SpriteBatchNode() {
    // Children outlive nothing here, but must not point back at a dead batch.
    for (Node* c : m_children)
        if (auto* s = dynamic_cast<Sprite*>(c)) s->setBatchNode(nullptr);
    safeRelease(m_atlas);
}

bool SpriteBatchNode::initWithTexture(Texture* texture, unsigned capacity) {
    if (!texture) return false;
    // A capacity of 0 selects the default rather than an empty atlas.
    assignRetained(m_atlas, TextureAtlas::create(texture, capacity ? capacity : kDefaultCapacity));
    return true;
}

Texture* SpriteBatchNode::texture() const { return m_atlas ? m_atlas->texture() : nullptr; }

// Nodes that are not sprites are walked through but not listed, and the batch itself is left out.
// The position in the result becomes the atlas index in rebuildAtlas.
void SpriteBatchNode::collectSprites(Node* node, std::vector<Sprite*>& out) {
    // Drawing order: children below zero, the node itself, then the others.
    for (Node* c : node->children())
        if (c->zOrder() < 0) collectSprites(c, out);
    if (node != this)
        if (auto* s = dynamic_cast<Sprite*>(node)) out.push_back(s);
    for (Node* c : node->children())
        if (c->zOrder() >= 0) collectSprites(c, out);
}

void SpriteBatchNode::addChild(Node* child, int z, int tag) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite) {
        reportError("sprite batch: only sprites can be added");
        return;
    }
    // Every quad is drawn with the batch's one texture, so a sprite cut from another would show
    // the wrong picture.
    if (sprite->texture() != texture()) {
        reportError("sprite batch: a sprite with another texture cannot be added");
        return;
    }
    Node::addChild(child, z, tag);
    std::vector<Sprite*> subtree;
    collectSprites(sprite, subtree);  // the sprite and its descendants
    for (Sprite* s : subtree) s->setBatchNode(this);
    // No quad is inserted here; the next draw gives the whole subtree its indexes and quads.
    m_orderDirty = true;
}

void SpriteBatchNode::removeChild(Node* child, bool cleanup) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite || sprite->parent() != this) {
        Node::removeChild(child, cleanup);
        return;
    }
    // Stored indexes match the atlas only while no rebuild is pending. With one pending, patching
    // could remove the wrong quads, and the rebuild renews them all anyway.
    if (!m_orderDirty) {
        std::vector<Sprite*> subtree;
        collectSprites(sprite, subtree);
        std::vector<unsigned> gone;
        gone.reserve(subtree.size());
        for (Sprite* s : subtree) gone.push_back(s->atlasIndex());
        std::sort(gone.begin(), gone.end());
        // Keeps the subtree alive through the removal, since its sprites are still touched below.
        sprite->retain();
        Node::removeChild(child, cleanup);
        // From the highest index down so the lower ones stay valid.
        for (auto it = gone.rbegin(); it != gone.rend(); ++it) m_atlas->removeQuadAtIndex(*it);
        for (Sprite* s : subtree) s->setBatchNode(nullptr);
        // Each remaining sprite moves down by the number of removed quads below it.
        std::vector<Sprite*> rest;
        collectSprites(this, rest);
        for (Sprite* s : rest) {
            // With quads 2 and 3 removed, the sprite at 5 finds two smaller indexes and moves to
            // 3, while the one at 1 stays.
            const auto below = std::lower_bound(gone.begin(), gone.end(), s->atlasIndex()) - gone.begin();
            s->setAtlasIndex(s->atlasIndex() - static_cast<unsigned>(below));
        }
        sprite->release();
        return;
    }
    sprite->setBatchNode(nullptr);
    Node::removeChild(child, cleanup);
}

void SpriteBatchNode::reorderChild(Node* child, int z) {
    Node::reorderChild(child, z);
    m_orderDirty = true;
}

void SpriteBatchNode::insertQuadFromSprite(Sprite* sprite, unsigned index) {
    if (!sprite) return;
    // This marks the sprite dirty, so the flag can be cleared only at the end, once the quad is
    // written. The sprite does not become a child, and sprites whose quads move up keep their old
    // indexes; the caller has to adjust those.
    sprite->setBatchNode(this);
    sprite->setAtlasIndex(index);
    Quad q = sprite->isVisible() ? sprite->quadIn(this) : Quad();
    m_atlas->insertQuad(q, index);
    sprite->setDirty(false);
}

void SpriteBatchNode::updateQuadFromSprite(Sprite* sprite, unsigned index) {
    if (!sprite) return;
    sprite->setBatchNode(this);
    sprite->setAtlasIndex(index);
    sprite->setDirty(true);
    sprite->updateTransform();
}

void SpriteBatchNode::addSpriteWithoutQuad(Sprite* sprite, unsigned index, int tag) {
    if (!sprite) return;
    sprite->setAtlasIndex(index);
    // Calls the base version so that m_orderDirty stays unset and the existing quads survive.
    // Using the index as z order keeps the children in the same order as their quads.
    Node::addChild(sprite, static_cast<int>(index), tag);
    sprite->setBatchNode(this);
}

void SpriteBatchNode::updateQuad(const Quad& quad, unsigned index) { m_atlas->updateQuad(quad, index); }

void SpriteBatchNode::rebuildAtlas() {
    std::vector<Sprite*> all;
    collectSprites(this, all);
    // Quads written by index without a child sprite behind them are lost here, as only collected
    // sprites get a place again.
    m_atlas->removeAllQuads();
    if (all.size() > m_atlas->capacity()) m_atlas->resizeCapacity(static_cast<unsigned>(all.size()));
    for (unsigned i = 0; i < all.size(); ++i) {
        all[i]->setAtlasIndex(i);
        // An empty quad holds the place until refreshDirty writes the real one.
        m_atlas->insertQuad(Quad(), i);
        all[i]->setDirty(true);
    }
    m_orderDirty = false;
}

void SpriteBatchNode::refreshDirty(Node* node, bool parentDirty) {
    for (Node* c : node->children()) {
        auto* s = dynamic_cast<Sprite*>(c);
        // Quads are stored in the batch's space, so a moved parent invalidates its whole subtree
        // even where the children themselves did not change.
        bool dirty = parentDirty || (s && s->isDirty());
        if (s && dirty) s->updateTransform();
        refreshDirty(c, dirty);
    }
}

void SpriteBatchNode::visit(RenderContext& ctx) {
    if (!m_visible) return;
    ctx.pushTransform(nodeToParentTransform());
    draw(ctx);
    ctx.popTransform();
}

void SpriteBatchNode::draw(RenderContext& ctx) {
    if (m_orderDirty) rebuildAtlas();
    refreshDirty(this, false);
    const Texture* tex = texture();
    for (const Quad& q : m_atlas->quads()) {
        if (q.bl.pos == q.tr.pos) continue;  // hidden sprites keep empty quads
        // Each quad's own colour carries the sprite's tint and opacity.
        Color4B c = q.bl.color;
        // Scales by the batch's own opacity: alpha 200 at opacity 128 gives 200 * 128 / 255 = 100.
        c.a = static_cast<uint8_t>(c.a * m_opacity / 255);
        // The atlas keeps no flip flags, so the last two arguments are read off the texture
        // coordinates: u falling from left to right, and v smaller at the bottom than at the top.
        ctx.addQuad(this, tex, q, c, q.bl.u > q.br.u, q.bl.v < q.tl.v);
    }
}

}  // namespace engine
