#pragma once
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Render.h"

namespace engine {

class Texture;
class Sprite;

// Quads of one texture in drawing order. Grows when an insert finds it full.
class TextureAtlas : public Ref {
public:
    static TextureAtlas* create(Texture* texture, unsigned capacity);
    ~TextureAtlas() override;
    Texture* texture() const { return m_texture; }
    unsigned capacity() const { return m_capacity; }
    unsigned totalQuads() const { return static_cast<unsigned>(m_quads.size()); }
    const std::vector<Quad>& quads() const { return m_quads; }
    // index is clamped to [0, totalQuads]; later quads move up by one.
    void insertQuad(const Quad& quad, unsigned index);
    // Writes an existing quad; an index at the end appends.
    void updateQuad(const Quad& quad, unsigned index);
    void removeQuadAtIndex(unsigned index);
    void removeAllQuads() { m_quads.clear(); }
    void resizeCapacity(unsigned capacity);

private:
    Texture* m_texture = nullptr;
    unsigned m_capacity = 0;
    std::vector<Quad> m_quads;
};

// Draws all its child sprites (which must use its texture) as one batch of quads.
class SpriteBatchNode : public Node {
public:
    static constexpr unsigned kDefaultCapacity = 29;
    static SpriteBatchNode* create(const std::string& picture, unsigned capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture* texture, unsigned capacity = kDefaultCapacity);
    ~SpriteBatchNode() override;
    bool initWithTexture(Texture* texture, unsigned capacity);

    Texture* texture() const;
    TextureAtlas* textureAtlas() const { return m_atlas; }

    using Node::addChild;
    void addChild(Node* child, int z, int tag) override;
    void removeChild(Node* child, bool cleanup) override;
    void reorderChild(Node* child, int z) override;

    // Lower-level operations for nodes that manage atlas indexes themselves.
    void insertQuadFromSprite(Sprite* sprite, unsigned index);
    void updateQuadFromSprite(Sprite* sprite, unsigned index);
    // Adds a sprite as a child that takes over the existing quad at `index`.
    void addSpriteWithoutQuad(Sprite* sprite, unsigned index, int tag);
    void updateQuad(const Quad& quad, unsigned index);

    void visit(RenderContext& ctx) override;
    void draw(RenderContext& ctx) override;

protected:
    void rebuildAtlas();
    void refreshDirty(Node* node, bool parentDirty);
    void collectSprites(Node* node, std::vector<Sprite*>& out);

    TextureAtlas* m_atlas = nullptr;
    bool m_orderDirty = false;
};

}  // namespace engine
