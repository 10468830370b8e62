// The headless host stepping and drawing frames at 640x960: the game's title, and engine
// scenes of a full-screen opaque background, four batches of sheet sprites (half
// mirrored), loose moving pictures (a third scaled, a tenth turned, a quarter
// see-through), a see-through bar, a clipped panel and 50 outline lines (argument:
// sprites per batch; two thirds as many loose pictures).
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "core/Entry.h"
#include "core/NativeMethods.h"
#include "engine/Director.h"
#include "engine/DrawPrimitives.h"
#include "engine/FileSystem.h"
#include "engine/Layer.h"
#include "engine/MessageBox.h"
#include "engine/Settings.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "engine/View.h"
#include "host/Renderer.h"
#include "host/Surface.h"

using namespace engine;

namespace {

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

Scene* busyScene(int perBatch) {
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

}  // namespace

static void BM_HostFrameBusyScene(benchmark::State& state) {
    auto& d = Director::shared();
    d.reset();
    FileSystem::shared().setDataRoot(TANDREL_CONTENT_DIR);
    View::shared().setFrameSize(640, 960);
    d.setView(&View::shared());
    d.setFixedStep(true);
    if (!SpriteFrameCache::shared().addSpriteFramesWithFile("engine/test_sheet.plist")) {
        state.SkipWithError("content missing");
        return;
    }
    std::string error;
    auto surface = host::Surface::offscreen(640, 960, error);
    if (!surface) {
        state.SkipWithError(error.c_str());
        return;
    }
    host::Renderer renderer(surface->renderer(), 640, 960);
    d.runWithScene(busyScene(static_cast<int>(state.range(0))));
    std::size_t commands = 0;
    for (auto _ : state) {
        d.mainLoop();
        surface->beginFrame();
        renderer.begin();
        renderer.draw(d.renderContext().commands());
        renderer.end();
        surface->present();
        commands = d.renderContext().commands().size();
    }
    state.counters["commands"] = static_cast<double>(commands);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    d.reset();
    SpriteFrameCache::shared().removeSpriteFrames();
    TextureCache::shared().removeAllTextures();
}
// 30 per batch is about a crowded stage; 150 is far past any.
BENCHMARK(BM_HostFrameBusyScene)->Arg(30)->Arg(150)->Unit(benchmark::kMillisecond);

// The title as the player sees it, two seconds after launch. The game launches once a
// process, so the launch is kept for every run of this benchmark.
namespace {

struct TitleRun {
    std::unique_ptr<host::Surface> surface;
    std::unique_ptr<host::Renderer> renderer;
    std::string error;
    std::string folder;

    TitleRun() {
        char name[] = "/tmp/tandrel-bench-XXXXXX";
        if (!mkdtemp(name)) {
            error = "no temporary folder";
            return;
        }
        folder = name;
        Settings::shared().open(folder + "/settings.db");  // not the current folder's
        auto& d = Director::shared();
        d.reset();
        FileSystem::shared().setDataRoot(TANDREL_CONTENT_DIR);
        d.setFixedStep(true);
        surface = host::Surface::offscreen(640, 960, error);
        if (!surface) return;
        renderer = std::make_unique<host::Renderer>(surface->renderer(), 640, 960);
        tandrel_surface_created(640, 960);
        for (int i = 0; i < 120; ++i) frame();
        clearMessageBoxes();  // the daily gift: not part of the title's picture
    }
    ~TitleRun() {
        if (folder.empty()) return;
        Settings::shared().close();
        std::remove((folder + "/settings.db").c_str());
        ::rmdir(folder.c_str());
    }
    void frame() {
        tandrel_step_frame();
        surface->beginFrame();
        renderer->begin();
        renderer->draw(Director::shared().renderContext().commands());
        renderer->end();
        surface->present();
    }
};

TitleRun& titleRun() {
    static TitleRun run;
    return run;
}

void reportFrames(benchmark::State& state) {
    state.counters["commands"] = static_cast<double>(Director::shared().renderContext().commands().size());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

static void BM_HostFrameTitle(benchmark::State& state) {
    TitleRun& run = titleRun();
    if (!run.renderer) {
        state.SkipWithError(run.error.c_str());
        return;
    }
    for (auto _ : state) run.frame();
    reportFrames(state);
}
BENCHMARK(BM_HostFrameTitle)->Unit(benchmark::kMillisecond);

// The first stage, reached from the title as the activity's game-start would.
static void BM_HostFrameStage(benchmark::State& state) {
    TitleRun& run = titleRun();
    if (!run.renderer) {
        state.SkipWithError(run.error.c_str());
        return;
    }
    static bool started = false;
    if (!started) {
        started = true;
        Java_org_quillon_Tandrellite_TandrelLite_openGameStart(nullptr, nullptr);
        for (int i = 0; i < 180; ++i) run.frame();
    }
    for (auto _ : state) run.frame();
    reportFrames(state);
}
BENCHMARK(BM_HostFrameStage)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
