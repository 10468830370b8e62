// Visiting a scene of 1,000 sprites held in batches into the frame's draw list.
#include <benchmark/benchmark.h>

#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/View.h"

using namespace engine;

// Times whole director steps over a scene whose sprites are split evenly between the given number
// of batches. The sheet must be loaded before the frame is looked up, and the scene must be
// running before it is stepped. Each timed pass moves some sprites and then steps, so both costs
// are measured.
static void BM_VisitThousandBatchedSprites(benchmark::State& state) {
    const int batches = static_cast<int>(state.range(0));
    auto& d = Director::shared();
    d.reset();
    FileSystem::shared().setDataRoot(TANDREL_CONTENT_DIR);
    d.setView(&View::shared());
    d.setFixedStep(true);
    if (!SpriteFrameCache::shared().addSpriteFramesWithFile("engine/test_sheet.plist")) {
        state.SkipWithError("content missing");
        return;
    }
    SpriteFrame* frame = SpriteFrameCache::shared().spriteFrameByName("test_red_0001.png");
    auto* scene = Scene::create();
    std::vector<Sprite*> sprites;
    for (int b = 0; b < batches; ++b) {
        // The division is whole, so the argument must divide 1000 to keep the total: 10 gives ten
        // batches of 100.
        auto* batch = SpriteBatchNode::createWithTexture(frame->texture(), 1000 / batches);
        scene->addChild(batch, b);
        for (int i = 0; i < 1000 / batches; ++i) {
            auto* s = Sprite::createWithSpriteFrame(frame);
            // Rows of 40, 16 apart: sprite 85 gets column 5, row 2, at (80, 32).
            const int column = i % 40, row = i / 40;
            s->setPosition(static_cast<float>(column) * 16, static_cast<float>(row) * 16);
            batch->addChild(s, i % 3, i);
            sprites.push_back(s);
        }
    }
    d.runWithScene(scene);
    // One untimed step keeps first-frame work out of the measurement.
    d.stepFrame(1.f / 60);
    // Picks which tenth moves: frame 13 starts at 3 and moves sprites 3, 13, 23 and so on, 100 in
    // all.
    unsigned long frame_no = 0;
    for (auto _ : state) {
        // Move a tenth of the sprites each frame, as a game would.
        for (std::size_t i = frame_no % 10; i < sprites.size(); i += 10)
            sprites[i]->setPosition(sprites[i]->position().x + 1, sprites[i]->position().y);
        d.stepFrame(1.f / 60);
        benchmark::DoNotOptimize(d.renderContext().commands().data());
        ++frame_no;
    }
    state.counters["commands"] = static_cast<double>(d.renderContext().commands().size());
    d.reset();
}
BENCHMARK(BM_VisitThousandBatchedSprites)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
