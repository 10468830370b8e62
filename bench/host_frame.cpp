// The headless host stepping and drawing frames at 640x960: the game's title and first
// stage, the title under a message box, and a busy engine scene (tests/support/BusyScene.h),
// each beside the memory floor of a frame: a clear plus a copy of the same pixels
// (x_floor: a frame's time over the floor's), with the picture memory the renderer holds.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "core/Entry.h"
#include "core/GameManager.h"
#include "core/GameScene.h"
#include "core/NativeMethods.h"
#include "core/Singleton.h"
#include "engine/Director.h"
#include "engine/DrawPrimitives.h"
#include "engine/FileSystem.h"
#include "engine/Layer.h"
#include "engine/MessageBox.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "engine/View.h"
#include "host/MessageOverlay.h"
#include "host/Renderer.h"
#include "host/Surface.h"
#include "tests/support/BusyScene.h"

using namespace engine;

namespace {

// A clear plus a copy of a whole surface: what no frame can beat.
double memoryFloorMs(host::Surface& surface) {
    SDL_Surface* px = surface.pixels();
    std::vector<uint32_t> picture(static_cast<std::size_t>(px->w) * px->h, 0xff336699u);
    const int rounds = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        auto* row = static_cast<uint8_t*>(px->pixels);
        for (int y = 0; y < px->h; ++y, row += px->pitch)
            std::fill_n(reinterpret_cast<uint32_t*>(row), px->w, 0xff000000u);
        row = static_cast<uint8_t*>(px->pixels);
        for (int y = 0; y < px->h; ++y, row += px->pitch)
            std::memcpy(row, picture.data() + static_cast<std::size_t>(y) * px->w, static_cast<std::size_t>(px->w) * 4);
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    return took.count() / rounds;
}

// The frame's time over the floor's, and the renderer's picture memory.
void report(benchmark::State& state, double floorMs, double frameMs, const host::Renderer& renderer) {
    state.counters["floor_ms"] = floorMs;
    state.counters["x_floor"] = floorMs > 0 ? frameMs / floorMs : 0;
    state.counters["texture_mib"] = static_cast<double>(renderer.textureBytes()) / (1024.0 * 1024.0);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

double sinceMs(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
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
    host::Renderer renderer(surface->renderer(), 640, 960, surface->pixels());
    const double floorMs = memoryFloorMs(*surface);
    d.runWithScene(testsupport::busyScene(static_cast<int>(state.range(0))));
    std::size_t commands = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        d.mainLoop();
        renderer.begin();
        renderer.draw(d.renderContext().commands());
        renderer.end();
        surface->present();
        commands = d.renderContext().commands().size();
    }
    const double frameMs =
        sinceMs(start) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["commands"] = static_cast<double>(commands);
    report(state, floorMs, frameMs, renderer);
    d.reset();
    SpriteFrameCache::shared().removeSpriteFrames();
    TextureCache::shared().removeAllTextures();
}
// 30 per batch is about a crowded stage; 150 is far past any.
BENCHMARK(BM_HostFrameBusyScene)->Arg(30)->Arg(150)->Unit(benchmark::kMillisecond);

// The game launched in a fresh settings folder and run to the title, two seconds in; each
// case makes its own and ends it, so no case measures what another left behind.
namespace {

class GameRun {
public:
    explicit GameRun(bool keepGiftBox) {
        char name[] = "/tmp/tandrel-bench-XXXXXX";
        if (!mkdtemp(name)) {
            error = "no temporary folder";
            return;
        }
        m_folder = name;
        Settings::shared().open(m_folder + "/settings.db");  // not the current folder's
        auto& d = Director::shared();
        d.reset();
        clearMessageBoxes();
        FileSystem::shared().setDataRoot(TANDREL_CONTENT_DIR);
        d.setFixedStep(true);
        surface = host::Surface::offscreen(640, 960, error);
        if (!surface) return;
        renderer = std::make_unique<host::Renderer>(surface->renderer(), 640, 960, surface->pixels());
        overlay = std::make_unique<host::MessageOverlay>();
        tandrel_surface_created(640, 960);
        // Only a process's first launch goes from the loading scene to the title; later
        // ones go to the game, so the title is asked for once the launch has settled.
        for (int i = 0; i < 5; ++i) frame();
        CSingleton<CGameManager>::GetSingleton()->CreateScene(SCENE_MENU);
        for (int i = 5; i < 120; ++i) frame();
        if (!keepGiftBox) clearMessageBoxes();
        floorMs = memoryFloorMs(*surface);
    }
    ~GameRun() {
        if (m_folder.empty()) return;
        if (surface) tandrel_close_app();
        overlay.reset();
        renderer.reset();
        surface.reset();
        Director::shared().reset();
        clearMessageBoxes();
        Settings::shared().close();
        std::remove((m_folder + "/settings.db").c_str());
        ::rmdir(m_folder.c_str());
    }
    bool ready() const { return renderer != nullptr; }
    void frame() {
        tandrel_step_frame();
        renderer->begin();
        renderer->draw(Director::shared().renderContext().commands());
        renderer->draw(overlay->commands(640, 960));
        renderer->end();
        surface->present();
    }
    void report(benchmark::State& state, double frameMs) const {
        state.counters["commands"] = static_cast<double>(Director::shared().renderContext().commands().size());
        ::report(state, floorMs, frameMs, *renderer);
    }

    std::unique_ptr<host::Surface> surface;
    std::unique_ptr<host::Renderer> renderer;
    std::unique_ptr<host::MessageOverlay> overlay;
    std::string error;
    double floorMs = 0;

private:
    std::string m_folder;
};

void runFrames(benchmark::State& state, GameRun& run) {
    if (!run.ready()) {
        state.SkipWithError(run.error.c_str());
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) run.frame();
    run.report(state, sinceMs(start) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())));
}

}  // namespace

static void BM_HostFrameTitle(benchmark::State& state) {
    GameRun run(false);
    runFrames(state, run);
}
BENCHMARK(BM_HostFrameTitle)->Unit(benchmark::kMillisecond);

// The first launch's daily gift: a message box over the title.
static void BM_HostFrameTitleWithMessageBox(benchmark::State& state) {
    GameRun run(true);
    runFrames(state, run);
}
BENCHMARK(BM_HostFrameTitleWithMessageBox)->Unit(benchmark::kMillisecond);

// The first stage, reached from the title as the activity's game-start would. Left alone
// the player is beaten in about 2000 frames and the game goes back to the title, so the
// case runs a fixed number of frames and fails if it measured anything but the stage.
static void BM_HostFrameStage(benchmark::State& state) {
    GameRun run(false);
    if (run.ready()) {
        Java_org_quillon_Tandrellite_TandrelLite_openGameStart(nullptr, nullptr);
        for (int i = 0; i < 180; ++i) run.frame();
    }
    runFrames(state, run);
    if (run.ready() && !dynamic_cast<CGameScene*>(Director::shared().runningScene()))
        state.SkipWithError("the stage ended while it was measured");
}
BENCHMARK(BM_HostFrameStage)->Unit(benchmark::kMillisecond)->Iterations(1000);

// The whole program: a 3600-frame headless run into the first stage (a minute of game),
// as `tandrel --headless --frames 3600 --input script` runs it, writing its last frame
// (argument 1) or not (0); x_realtime is game time over wall time.
static void BM_HeadlessStageRunProcess(benchmark::State& state) {
    const bool screenshot = state.range(0) != 0;
    char name[] = "/tmp/tandrel-bench-XXXXXX";
    if (!mkdtemp(name)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string folder = name;
    {
        std::ofstream script(folder + "/stage.txt");
        script << "30 down 10 10\n31 up 10 10\n60 down 320 405\n62 up 320 405\n";
    }
    const std::string cmd = "cd '" + folder + "' && rm -f tandrel_settings.db && env -u SDL_AUDIODRIVER '" +
                            TANDREL_HOST_PROGRAM + "' --data '" + TANDREL_CONTENT_DIR +
                            "' --headless --seed 1 --frames 3600 --input stage.txt" +
                            (screenshot ? " --screenshot shot.png" : "");
    double wall = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(cmd.c_str()) != 0) {
            state.SkipWithError("the program failed");
            break;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double frames = static_cast<double>(state.iterations());
    if (frames > 0 && wall > 0) state.counters["x_realtime"] = 60.0 * frames / wall;
    std::system(("rm -rf '" + folder + "'").c_str());
}
BENCHMARK(BM_HeadlessStageRunProcess)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
