// Launch to the first drawn frame of the title screen, with the generated content: the
// surface-created entry, the databases, the loading scene's preloading and the title's
// first frame. Each start runs in a fresh child process with an empty settings store,
// as a real first start would (the loading scene leads to the title only once a process).
#include <benchmark/benchmark.h>
#include <ftw.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Entry.h"
#include "core/MenuScene.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Settings.h"

namespace {

constexpr int kMaxFrames = 600;

// Runs in the child: seconds from the surface-created entry to the end of the first
// frame that drew the title, or a negative value when the title never came.
double LaunchToTitle(const std::string& settingsPath) {
    std::remove(settingsPath.c_str());
    engine::Settings::shared().open(settingsPath);
    engine::FileSystem::shared().setDataRoot(TANDREL_CONTENT_DIR);
    engine::Director::shared().setFixedStep(true);

    const auto start = std::chrono::steady_clock::now();
    tandrel_surface_created(640, 960);
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        tandrel_step_frame();
        if (dynamic_cast<CMenuScene*>(engine::Director::shared().runningScene())) {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    return -1.0;
}

void BM_LaunchToTitle(benchmark::State& state) {
    char folder[] = "/tmp/tandrel-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string settingsPath = std::string(folder) + "/settings.db";
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            const double seconds = LaunchToTitle(settingsPath);
            const bool sent = write(fds[1], &seconds, sizeof seconds) == static_cast<ssize_t>(sizeof seconds);
            _exit(sent ? 0 : 1);
        }
        close(fds[1]);
        double seconds = -1.0;
        const bool read_ok =
            child > 0 && read(fds[0], &seconds, sizeof seconds) == static_cast<ssize_t>(sizeof seconds);
        close(fds[0]);
        int status = 0;
        if (child > 0) waitpid(child, &status, 0);
        if (!read_ok || seconds < 0) {
            state.SkipWithError("the title was not reached");
            break;
        }
        state.SetIterationTime(seconds);
    }
    nftw(
        folder, [](const char* path, const struct stat*, int, struct FTW*) { return std::remove(path); }, 8,
        FTW_DEPTH | FTW_PHYS);
}

}  // namespace

BENCHMARK(BM_LaunchToTitle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
