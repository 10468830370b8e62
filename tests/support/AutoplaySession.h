#pragma once

#include <cstdio>
#include <string>

#include "core/GameManager.h"

namespace testsupport {

// What one autoplayed level came to.
struct sAutoplayResult {
    int level = 0;
    enLevelDifficulty difficulty = DIFFICULTY_NORMAL;
    bool cleared = false;  // the stage cleared and the next map scrolled in
    int frames = 0;        // frames until the clear (or until the run stopped)
    int livesLost = 0;
    int livesLeft = 0;          // the lives on the screen at the end: extra lives earned count here
    bool ending = false;        // the last level's ending began
    bool titleReached = false;  // the run went back to the title screen
};

// One line of what the screen shows: the player (centre x, feet, state, walking,
// facing, standing), each enemy (kind, centre x, feet, state, snow level), the player's
// shots (B) and the enemies' shots (X), pumpkin and ghosts (G), bosses (K) with their hit
// points, the rolling snowballs (R) and the dropped items (I).
void TraceFrame(std::FILE* out, int frame);

// Runs the game scene headless, as the game runs it (fixed 1/60 s step, seeded random
// numbers, the generated content), from a chosen level and difficulty, with the
// autoplayer's fingers on the on-screen controls.
class AutoplaySession {
public:
    // The settings store lives in `settingsPath` for the session.
    explicit AutoplaySession(const std::string& settingsPath);
    ~AutoplaySession();
    AutoplaySession(const AutoplaySession&) = delete;
    AutoplaySession& operator=(const AutoplaySession&) = delete;

    // Plays the level until the next map has scrolled in, the last life is spent or
    // maxFrames have run.
    sAutoplayResult PlayLevel(int level, enLevelDifficulty difficulty, long seed, int maxFrames);

    // Writes one line a frame of what the screen shows to `out` (null: nothing).
    void SetTrace(std::FILE* out) { m_pTrace = out; }
    // With the game's cheat flag the player cannot be killed (a fight's mechanics alone).
    void SetInvulnerable(bool on) { m_bInvulnerable = on; }

private:
    static void Teardown();

    std::FILE* m_pTrace = nullptr;
    bool m_bInvulnerable = false;
};

}  // namespace testsupport
