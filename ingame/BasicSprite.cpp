/*
 * Gives the control pictures their slot handling: a slot owns one reference besides the parent's,
 * so a child taken out of the tree stays alive until DropSlot.
 */
#include "ingame/BasicSprite.h"

bool CBasicSprite::init() { return initWithTexture(nullptr, engine::Rect()); }

void CBasicSprite::SetScale(const engine::Vec2& scale) {
    if (scale.x == scale.y) {
        setScale(scale.x);
        return;
    }
    setScaleX(scale.x);
    setScaleY(scale.y);
}

void CBasicSprite::ReplaceChild(engine::Node* parent, engine::Node*& slot, engine::Node* node, int z) {
    DropSlot(slot);
    if (node == nullptr) return;
    node->retain();
    slot = node;
    parent->addChild(node, z);
}

void CBasicSprite::DropSlot(engine::Node*& slot) {
    if (slot == nullptr) return;
    if (slot->parent() != nullptr) slot->removeFromParent(true);
    // Comes after the removal, so the slot's reference keeps the node alive while it leaves its
    // parent.
    slot->release();
    slot = nullptr;
}
