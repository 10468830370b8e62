#include "data/SpriteBatchNode.h"

#include "engine/SpriteBatchNode.h"

CSpriteBatchNode::~CSpriteBatchNode() {
    if (m_pBatchNode == nullptr) return;
    // Objects' display sprites are children of the batch: they leave the play field with it.
    if (m_pBatchNode->parent() != nullptr) m_pBatchNode->removeFromParent(true);
    engine::safeRelease(m_pBatchNode);
}

CSpriteBatchNode* CSpriteBatchNode::CreateWithPicture(const std::string& picture) {
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(picture);
    if (batch == nullptr) return nullptr;  // the texture cache has said why
    auto* holder = new CSpriteBatchNode();
    engine::assignRetained(holder->m_pBatchNode, batch);
    return holder;
}
