// Autoplays every normal level at every difficulty and prints what came of it:
//     autoplay_run [--levels FIRST-LAST] [--seed S] [--frames N] [--trace]
// Levels are numbered from 1 as the table shows them; --trace writes a line a frame of
// what the screen shows to stderr. Or plays the whole game from launch:
//     autoplay_run --whole [--out DIR] [--seed S] [--frames N] [--trace] [--shot FRAME]...
// printing a line per level, and with --out writing a picture of each level's first frame,
// of the ending and of each frame asked for with --shot (counted from 0 at launch) into DIR.
// Or pictures the stage selection's world map as a new player sees it:
//     autoplay_run --world-map FILE
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/LevelRules.h"
#include "engine/Director.h"
#include "tests/engine/TempDir.h"
#include "tests/support/AutoplaySession.h"
#include "tests/support/WholeRun.h"
#ifdef TANDREL_AUTOPLAY_PICTURES
#include <SDL.h>

#include <memory>

#include "host/PngWriter.h"
#include "host/Renderer.h"
#include "host/Surface.h"
#endif

namespace {

struct sDifficultyName {
    enLevelDifficulty difficulty;
    const char* name;
};
constexpr sDifficultyName kDifficulties[] = {
    {DIFFICULTY_EASY, "easy"}, {DIFFICULTY_NORMAL, "normal"}, {DIFFICULTY_HARD, "hard"}};

int Usage() {
    std::fprintf(stderr,
                 "usage: autoplay_run [--levels FIRST-LAST] [--seed S] [--frames N] [--trace]\n"
                 "       autoplay_run --whole [--out DIR] [--seed S] [--frames N] [--trace] [--shot FRAME]...\n"
                 "       autoplay_run --world-map FILE\n");
    return 2;
}

constexpr int kWholeLastLevel = 49;
constexpr long kWholeFrames = 60L * 60 * 60 * 4;  // four hours of play

// Draws the director's last frame offscreen, as the host draws it, and writes it out.
class FrameWriter {
public:
    explicit FrameWriter(const std::string& folder) : m_folder(folder) {
#ifdef TANDREL_AUTOPLAY_PICTURES
        if (folder.empty()) return;
        SDL_Init(0);
        std::string error;
        m_surface = host::Surface::offscreen(640, 960, error);
        if (!m_surface) {
            std::fprintf(stderr, "autoplay: no offscreen surface: %s\n", error.c_str());
            return;
        }
        m_renderer = std::make_unique<host::Renderer>(m_surface->renderer(), 640, 960, m_surface->pixels());
#else
        if (!folder.empty()) std::fprintf(stderr, "autoplay: built without the host; no pictures\n");
#endif
    }
    ~FrameWriter() {
#ifdef TANDREL_AUTOPLAY_PICTURES
        m_renderer.reset();
        if (m_surface) {
            m_surface.reset();
            SDL_Quit();
        }
#endif
    }
    void Write(const std::string& name) {
#ifdef TANDREL_AUTOPLAY_PICTURES
        if (!m_renderer) return;
        m_renderer->begin();
        m_renderer->draw(engine::Director::shared().renderContext().commands());
        m_renderer->end();
        m_surface->present();
        std::vector<unsigned char> rgba;
        if (m_surface->readPixels(rgba)) host::writePng(m_folder + "/" + name, 640, 960, rgba);
#else
        (void)name;
#endif
    }

private:
    std::string m_folder;
#ifdef TANDREL_AUTOPLAY_PICTURES
    std::unique_ptr<host::Surface> m_surface;
    std::unique_ptr<host::Renderer> m_renderer;
#endif
};

// Two seconds on the map: the scene's fade in is over.
constexpr long kWorldMapFrames = 120;

int PictureWorldMap(const std::string& file) {
    TempDir settings;
    const std::filesystem::path path(file);
    FrameWriter pictures(path.has_parent_path() ? path.parent_path().string() : ".");
    testsupport::WholeRun run(settings.file("settings.db"));
    run.OpenWorldMap(1, kWorldMapFrames);
    pictures.Write(path.filename().string());
    return 0;
}

int PlayWhole(long seed, long maxFrames, const std::string& out, bool trace, const std::vector<long>& shots) {
    TempDir settings;
    std::error_code made;
    if (!out.empty()) std::filesystem::create_directories(out, made);
    FrameWriter pictures(out);
    testsupport::WholeRun run(settings.file("settings.db"));
    if (trace) run.SetTrace(stderr);
    for (long frame : shots) run.ShowFrame(frame);
    run.SetFrameHook([&](testsupport::WholeRun::Event event, int level) {
        char name[32];
        if (event == testsupport::WholeRun::Event::Ending) std::snprintf(name, sizeof name, "ending.png");
        else if (event == testsupport::WholeRun::Event::Frame) std::snprintf(name, sizeof name, "frame%06d.png", level);
        else std::snprintf(name, sizeof name, "level%02d.png", level + 1);
        pictures.Write(name);
    });
    // Without pictures no frame is drawn, so none needs its draw list.
    if (out.empty()) engine::Director::shared().setBuildsDrawList(false);
    const auto start = std::chrono::steady_clock::now();
    run.Play(seed, kWholeLastLevel, maxFrames);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;

    std::printf("%-6s %-8s %7s %11s %10s %8s\n", "level", "cleared", "frames", "lives lost", "continues", "score");
    int cleared = 0;
    for (const testsupport::sWholeLevel& level : run.Levels()) {
        std::printf("%-6d %-8s %7d %11d %10d %8d\n", level.level + 1, level.cleared ? "yes" : "no", level.frames,
                    level.livesLost, level.continues, level.score);
        if (level.cleared) ++cleared;
    }
    const double gameSeconds = static_cast<double>(run.Frames()) / 60.0;
    std::printf("cleared %d of 50; %s; %ld frames (%.0f s of game time) in %.1f s: %.0fx real time\n", cleared,
                run.Ended() ? "the ending played and the title came back"
                            : (run.BackAtTitle() ? "game over, back at the title" : "stopped"),
                run.Frames(), gameSeconds, wall.count(), wall.count() > 0 ? gameSeconds / wall.count() : 0.0);
    return run.Ended() && run.BackAtTitle() && cleared == 50 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1, last = 50;
    bool trace = false;
    long seed = 1;
    long maxFrames = 0;
    bool whole = false;
    std::string out, worldMap;
    std::vector<long> shots;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--whole") == 0) {
            whole = true;
        } else if (std::strcmp(argv[i], "--world-map") == 0 && hasValue) {
            worldMap = argv[++i];
        } else if (std::strcmp(argv[i], "--out") == 0 && hasValue) {
            out = argv[++i];
        } else if (std::strcmp(argv[i], "--shot") == 0 && hasValue) {
            shots.push_back(std::atol(argv[++i]));
        } else if (std::strcmp(argv[i], "--levels") == 0 && hasValue) {
            if (std::sscanf(argv[++i], "%d-%d", &first, &last) != 2 || first < 1 || last > 50 || first > last)
                return Usage();
        } else if (std::strcmp(argv[i], "--seed") == 0 && hasValue) {
            seed = std::atol(argv[++i]);
        } else if (std::strcmp(argv[i], "--frames") == 0 && hasValue) {
            maxFrames = std::atol(argv[++i]);
        } else if (std::strcmp(argv[i], "--trace") == 0) {
            trace = true;
        } else {
            return Usage();
        }
    }

    if (!worldMap.empty()) return whole ? Usage() : PictureWorldMap(worldMap);
    if (whole) return PlayWhole(seed, maxFrames > 0 ? maxFrames : kWholeFrames, out, trace, shots);
    if (!out.empty() || !shots.empty()) return Usage();
    if (maxFrames <= 0) maxFrames = 60 * 180;

    TempDir settings;
    testsupport::AutoplaySession session(settings.file("settings.db"));
    if (trace) session.SetTrace(stderr);
    std::printf("%-6s %-7s %-8s %7s %11s\n", "level", "mode", "cleared", "frames", "lives lost");
    int played = 0, cleared = 0;
    for (int level = first - 1; level <= last - 1; ++level) {
        if (IsBossLevel(level)) continue;
        for (const sDifficultyName& d : kDifficulties) {
            const testsupport::sAutoplayResult r =
                session.PlayLevel(level, d.difficulty, seed, static_cast<int>(maxFrames));
            std::printf("%-6d %-7s %-8s %7d %11d\n", level + 1, d.name, r.cleared ? "yes" : "no", r.frames,
                        r.livesLost);
            std::fflush(stdout);
            ++played;
            if (r.cleared) ++cleared;
        }
    }
    std::printf("cleared %d of %d\n", cleared, played);
    return cleared == played ? 0 : 1;
}
