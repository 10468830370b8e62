// Autoplays every normal level at every difficulty and prints what came of it:
//     autoplay_run [--levels FIRST-LAST] [--seed S] [--frames N] [--trace]
// Levels are numbered from 1 as the table shows them; --trace writes a line a frame of
// what the screen shows to stderr.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/LevelRules.h"
#include "tests/engine/TempDir.h"
#include "tests/support/AutoplaySession.h"

namespace {

struct sDifficultyName {
    enLevelDifficulty difficulty;
    const char* name;
};
constexpr sDifficultyName kDifficulties[] = {
    {DIFFICULTY_EASY, "easy"}, {DIFFICULTY_NORMAL, "normal"}, {DIFFICULTY_HARD, "hard"}};

int Usage() {
    std::fprintf(stderr, "usage: autoplay_run [--levels FIRST-LAST] [--seed S] [--frames N] [--trace]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1, last = 50;
    bool trace = false;
    long seed = 1;
    int maxFrames = 60 * 180;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--levels") == 0 && hasValue) {
            if (std::sscanf(argv[++i], "%d-%d", &first, &last) != 2 || first < 1 || last > 50 || first > last)
                return Usage();
        } else if (std::strcmp(argv[i], "--seed") == 0 && hasValue) {
            seed = std::atol(argv[++i]);
        } else if (std::strcmp(argv[i], "--frames") == 0 && hasValue) {
            maxFrames = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--trace") == 0) {
            trace = true;
        } else {
            return Usage();
        }
    }

    TempDir settings;
    testsupport::AutoplaySession session(settings.file("settings.db"));
    if (trace) session.SetTrace(stderr);
    std::printf("%-6s %-7s %-8s %7s %11s\n", "level", "mode", "cleared", "frames", "lives lost");
    int played = 0, cleared = 0;
    for (int level = first - 1; level <= last - 1; ++level) {
        if (IsBossLevel(level)) continue;
        for (const sDifficultyName& d : kDifficulties) {
            const testsupport::sAutoplayResult r = session.PlayLevel(level, d.difficulty, seed, maxFrames);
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
