#pragma once
#include <string>

#include "engine/Node.h"
#include "engine/Render.h"

namespace engine {

class Texture;
class SpriteFrame;
class SpriteBatchNode;

// A textured rectangle. Outside a batch it draws its own quad; inside one, its quad
// lives in the batch's atlas at its atlas index and the batch draws it.
class Sprite : public Node {
public:
    static Sprite* create();                            // no texture
    static Sprite* create(const std::string& picture);  // the whole picture
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    bool initWithTexture(Texture* texture, const Rect& rect, bool rotated = false);
    Texture* texture() const { return m_texture; }
    void setTexture(Texture* texture);
    // rect in texture pixels (y down); the content size becomes the untrimmed size.
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    void setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }
    const Rect& textureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rectRotated; }
    const Vec2& offsetPosition() const { return m_offsetPosition; }

    void setDisplayFrame(SpriteFrame* frame);
    SpriteFrame* displayFrame() const { return m_frame; }
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }
    void setFlipX(bool on);
    void setFlipY(bool on);

    void setOpacity(uint8_t o) override;
    void setColor(const Color3B& c) override;

    // Batch membership, used by batch nodes and the layers built on them.
    SpriteBatchNode* batchNode() const { return m_batch; }
    void setBatchNode(SpriteBatchNode* batch) {
        m_batch = batch;
        m_dirty = true;
    }
    unsigned atlasIndex() const { return m_atlasIndex; }
    void setAtlasIndex(unsigned i) { m_atlasIndex = i; }
    bool isDirty() const { return m_dirty; }
    void setDirty(bool on) { m_dirty = on; }
    // Rewrites this sprite's quad in its batch's atlas.
    void updateTransform();
    // The quad in the sprite's own space (positions) with texture coordinates and colour.
    Quad localQuad() const;
    // The quad in the space of `relativeTo` (an ancestor, or nullptr for the parent).
    Quad quadIn(const Node* relativeTo) const;

    void draw(RenderContext& ctx) override;
    void transformChanged() override { m_dirty = true; }

private:
    void updateOffset();

    Texture* m_texture = nullptr;
    SpriteFrame* m_frame = nullptr;
    Rect m_rect;
    bool m_rectRotated = false;
    Vec2 m_unflippedOffset;  // frame offset (y up)
    Vec2 m_offsetPosition;   // bottom-left of the trimmed rect inside the content size
    bool m_flipX = false, m_flipY = false;
    SpriteBatchNode* m_batch = nullptr;
    unsigned m_atlasIndex = 0;
    bool m_dirty = true;
};

}  // namespace engine
