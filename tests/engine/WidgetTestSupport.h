#pragma once
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Render.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "tests/support/EngineFixture.h"

namespace widgettest {

// A targeted layer under the widgets that counts the touches they let through.
class Catcher : public engine::Layer {
public:
    Catcher() {
        setTouchMode(TouchMode::OneByOne);
        setTouchPriority(0);
        setTouchEnabled(true);
    }
    bool touchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

// A running scene with a catcher below everything, and touch helpers.
class WidgetTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = engine::Scene::create();
        catcher = new Catcher();
        scene->addChild(catcher, -10);
        catcher->release();
        runScene(scene);
    }
    engine::TouchDispatcher& td() { return engine::Director::shared().touchDispatcher(); }
    void tap(float x, float y) {
        td().touchBegan(1, {x, y});
        td().touchEnded(1, {x, y});
    }
    // Draws a frame and returns its draw list.
    const std::vector<engine::DrawCommand>& draw() {
        frames(1);
        return engine::Director::shared().renderContext().commands();
    }
    static std::string keyOf(const engine::DrawCommand& c) { return c.texture ? c.texture->key() : ""; }

    engine::Scene* scene = nullptr;
    Catcher* catcher = nullptr;
};

}  // namespace widgettest
