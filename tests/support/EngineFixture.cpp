/*
 * Gives each test a freshly reset director with a fixed step, and empties the engine's shared
 * caches afterwards so that textures and sprite frames are not handed on to the next test.
 */
#include "tests/support/EngineFixture.h"

#include <cstdlib>

namespace testsupport {

std::string contentDir() {
    // Read on each call; when set, it wins over the path compiled in.
    if (const char* env = std::getenv("TANDREL_CONTENT_DIR")) return env;
    return TANDREL_CONTENT_DIR;
}

void EngineTest::SetUp() {
    auto& d = engine::Director::shared();
    d.reset();
    engine::FileSystem::shared().setDataRoot(contentDir());
    engine::View::shared().setFrameSize(640, 960);
    d.setView(&engine::View::shared());
    d.setFixedStep(true);
    engine::resetErrorCount();
}

void EngineTest::TearDown() {
    auto& d = engine::Director::shared();
    d.reset();
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    engine::TextureCache::shared().removeAllTextures();
    engine::AutoreleasePool::shared().drain();
}

void EngineTest::frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::shared().mainLoop();
}

void EngineTest::runScene(engine::Scene* scene) {
    engine::Director::shared().runWithScene(scene);
    frames(1);
}

}  // namespace testsupport
