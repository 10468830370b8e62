#pragma once

#include <string>

#include "engine/Node.h"

namespace engine {
class SpriteBatchNode;
}

// Holder of one sheet's engine batch node. The holder stays outside the scene graph; its
// batch node goes into the play field, and leaves it when the holder is destroyed.
class CSpriteBatchNode : public engine::Node {
public:
    CSpriteBatchNode() = default;
    ~CSpriteBatchNode() override;
    CSpriteBatchNode(const CSpriteBatchNode&) = delete;
    CSpriteBatchNode& operator=(const CSpriteBatchNode&) = delete;

    // A new holder (one reference, the caller's) of a batch over the picture, with the
    // engine's default capacity; null when the picture cannot be loaded.
    static CSpriteBatchNode* CreateWithPicture(const std::string& picture);

    engine::SpriteBatchNode* GetSpriteBatchNode() const { return m_pBatchNode; }

private:
    engine::SpriteBatchNode* m_pBatchNode = nullptr;
};
