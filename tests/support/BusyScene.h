#pragma once
// A busy engine scene for drawing: a full-screen opaque background, four batches of sheet
// sprites (half mirrored), loose moving pictures (a third scaled, a tenth turned, a
// quarter see-through), a see-through bar, a clipped panel and 50 outline lines
// (argument: sprites per batch; two thirds as many loose pictures). Needs the engine's
// test sheet "engine/test_sheet.plist" in the sprite-frame cache.
#include <cmath>
#include <vector>

#include "engine/DrawPrimitives.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

namespace testsupport {
namespace busy {
using namespace engine;
class Panel : public Node {
public:
    void visit(RenderContext& ctx) override {
        ctx.setClip({40, 600, 560, 200});
        Node::visit(ctx);
        ctx.clearClip();
    }
};

class Outlines : public Node {
public:
    void draw(RenderContext&) override {
        setDrawColor({0, 255, 0, 255});
        for (int i = 0; i < 50; ++i) {
            setLineWidth(i % 2 ? 1.f : 3.f);
            const float x = static_cast<float>(i * 12);
            drawLine({x, 100}, {x + 40, 300});
        }
    }
};

// Moves every loose picture a little each frame, as a stage's objects would.
class Mover : public Node {
public:
    std::vector<Node*> nodes;
    void update(float) override {
        ++m_tick;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const float t = static_cast<float>(m_tick + i * 7);
            nodes[i]->setPosition(320 + 280 * std::sin(t * 0.01f), 480 + 440 * std::cos(t * 0.013f));
        }
    }

private:
    unsigned long m_tick = 0;
};

inline Scene* busyScene(int perBatch) {
    auto* scene = Scene::create();

    Image bg;
    bg.width = 640;
    bg.height = 960;
    bg.rgba.resize(640u * 960u * 4u);
    for (std::size_t i = 0; i < bg.rgba.size(); i += 4) {
        bg.rgba[i] = static_cast<unsigned char>(i / 4 % 640 / 3);
        bg.rgba[i + 1] = static_cast<unsigned char>(i / 4 / 640 / 4);
        bg.rgba[i + 2] = 90;
        bg.rgba[i + 3] = 255;
    }
    auto* back = Sprite::createWithTexture(Texture::createFromImage("bench/background", bg));
    back->setAnchorPoint({0, 0});
    scene->addChild(back, -10);

    const char* frames[] = {"test_red_0001.png", "test_blue_0001.png"};
    for (int b = 0; b < 4; ++b) {
        SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName(frames[b % 2]);
        auto* batch = SpriteBatchNode::createWithTexture(frame->texture(), perBatch);
        scene->addChild(batch, b);
        for (int i = 0; i < perBatch; ++i) {
            auto* s = Sprite::createWithSpriteFrame(frame);
            s->setPosition(static_cast<float>((i * 37 + b * 11) % 640), static_cast<float>((i * 53 + b * 97) % 960));
            s->setFlipX(i % 2 == 0);
            batch->addChild(s, i % 3);
        }
    }

    auto* mover = new Mover();
    for (int i = 0; i < perBatch * 2 / 3; ++i) {
        auto* s = Sprite::create("engine/test_picture.png");
        s->setScale(i % 3 == 0 ? 1.5f : 1.f);
        if (i % 10 == 0) s->setRotation(static_cast<float>(i));
        if (i % 4 == 0) s->setOpacity(180);
        scene->addChild(s, 5);
        mover->nodes.push_back(s);
    }
    scene->addChild(mover);
    mover->scheduleUpdate();
    mover->release();

    scene->addChild(ColorLayer::create({0, 0, 0, 128}, 640, 120), 8);
    auto* panel = new Panel();
    auto* inside = ColorLayer::create({255, 255, 255, 200}, 640, 400);
    inside->setPosition(0, 500);
    panel->addChild(inside);
    scene->addChild(panel, 9);
    panel->release();
    auto* outlines = new Outlines();
    scene->addChild(outlines, 10);
    outlines->release();
    return scene;
}

}  // namespace busy

using busy::busyScene;

}  // namespace testsupport
