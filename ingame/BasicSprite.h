#pragma once

#include "engine/Sprite.h"

// Base of the control pictures: a sprite with no texture of its own whose children (the
// pictures and the input) lie around its position, so moving or scaling it carries them.
class CBasicSprite : public engine::Sprite {
public:
    CBasicSprite() = default;
    ~CBasicSprite() override = default;

    // The plain, textureless sprite.
    bool init() override;
    virtual void Init() {}
    void onEnter() override {}
    void onLeave() override {}

    // Uniform when both are equal, else each axis apart.
    void SetScale(const engine::Vec2& scale);

protected:
    // Puts node in slot: the old one leaves its parent and loses the slot's reference; the
    // new one is retained and added as a child with z.
    static void ReplaceChild(engine::Node* parent, engine::Node*& slot, engine::Node* node, int z);
    static void DropSlot(engine::Node*& slot);
};
