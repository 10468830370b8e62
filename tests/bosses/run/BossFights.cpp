// The autoplayer against each boss stage, with its usual lives and with the player made
// invulnerable (the fight's mechanics alone), and prints what came of it:
//     boss_fights [--seed S] [--frames N] [--level L] [--trace]
// A boss stage counts as won when the next world's first stage is reached; the last one
// when its ending has played and the title screen is back. Lives lost counts the deaths;
// lives left is what the screen shows at the end, so a life earned on the way (the first
// 100,000 points of a game scene bring one, as a stage-50 boss does) shows why a third
// death need not end the game.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/engine/TempDir.h"
#include "tests/support/AutoplaySession.h"

namespace {

constexpr int kBossLevels[] = {9, 19, 29, 39, 49};

bool Won(int level, const testsupport::sAutoplayResult& r) { return level == 49 ? r.titleReached : r.cleared; }

}  // namespace

int main(int argc, char** argv) {
    long seed = 1;
    int maxFrames = 60 * 600;
    bool trace = false;
    int only = 0;  // one stage (10, 20, ...) or all
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--seed") == 0 && hasValue) {
            seed = std::atol(argv[++i]);
        } else if (std::strcmp(argv[i], "--frames") == 0 && hasValue) {
            maxFrames = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--level") == 0 && hasValue) {
            only = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--trace") == 0) {
            trace = true;
        } else {
            std::fprintf(stderr, "usage: boss_fights [--seed S] [--frames N] [--level L] [--trace]\n");
            return 2;
        }
    }
    TempDir settings;
    testsupport::AutoplaySession session(settings.file("settings.db"));
    if (trace) session.SetTrace(stderr);
    std::printf("%-6s %-13s %-4s %7s %11s %11s\n", "level", "player", "won", "frames", "lives lost", "lives left");
    int won = 0, played = 0;
    for (bool invulnerable : {false, true}) {
        session.SetInvulnerable(invulnerable);
        for (int level : kBossLevels) {
            if (only != 0 && level + 1 != only) continue;
            const testsupport::sAutoplayResult r = session.PlayLevel(level, DIFFICULTY_NORMAL, seed, maxFrames);
            std::printf("%-6d %-13s %-4s %7d %11d %11d\n", level + 1, invulnerable ? "invulnerable" : "normal",
                        Won(level, r) ? "yes" : "no", r.frames, r.livesLost, r.livesLeft);
            ++played;
            won += Won(level, r);
        }
    }
    std::printf("%d of %d fights won\n", won, played);
    return won == played ? 0 : 1;
}
