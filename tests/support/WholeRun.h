#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/Autoplayer.h"

namespace engine {
class Node;
}

namespace testsupport {

// What one level of a whole run came to.
struct sWholeLevel {
    int level = 0;         // index, from 0
    bool cleared = false;  // the next level began (or, after the last, the ending played)
    int frames = 0;        // frames from the level's first frame to its clear (or the run's end)
    int livesLost = 0;
    int continues = 0;  // continue countdowns answered Yes on this level
    int score = 0;      // the run's score when the level ended
};

// The whole game from launch, as a person plays it on the phone: the library's entries
// start it as the desktop host does (a 640x960 surface, the fixed step, a seeded random
// generator), the activity's calls are answered as the host answers them (the
// advertisement closes at once), message boxes are tapped away, the title's NEW GAME is
// tapped where it is drawn, the autoplayer's fingers play the levels, and each continue
// countdown is answered Yes. It reads only what the screen shows and changes no game
// state; the settings store starts as a player's who chose the normal difficulty and
// has seen the controls help.
class WholeRun {
public:
    enum class Event { LevelStart, Ending, Frame };
    // Called after the frame on which a level first shows, after the ending's last frame,
    // and after each frame asked for with ShowFrame (its number is the level argument).
    using FrameHook = std::function<void(Event event, int level)>;

    // The settings store lives in `settingsPath` for the run.
    explicit WholeRun(const std::string& settingsPath);
    ~WholeRun();
    WholeRun(const WholeRun&) = delete;
    WholeRun& operator=(const WholeRun&) = delete;

    void SetFrameHook(FrameHook hook) { m_hook = std::move(hook); }
    // Writes one line a frame to `out` (null: nothing): the level, spare lives, deaths in
    // the stage and credits, then what the play field shows.
    void SetTrace(std::FILE* out) { m_pTrace = out; }
    // Frame `frame` (counted from 0 at launch) is shown to the hook too.
    void ShowFrame(long frame) { m_vecShown.push_back(frame); }

    // Launches and plays until level `lastLevel` (index) is cleared, the run is back at the
    // title, or maxFrames have run.
    void Play(long seed, int lastLevel, long maxFrames);

    // Launches, waits on the title until its menu takes taps, opens the stage selection
    // as the title's gotoStage does and runs `frames` more: the world map as a new
    // player's progress shows it.
    void OpenWorldMap(long seed, long frames);

    const std::vector<sWholeLevel>& Levels() const { return m_vecLevel; }
    long Frames() const { return m_nFrames; }
    // The ending played and the title came back.
    bool Ended() const { return m_bEnded; }
    // The run came back to the title (after the ending, or after a game over).
    bool BackAtTitle() const { return m_bBackAtTitle; }
    int ContinuesUsed() const { return m_nContinues; }

private:
    void Launch(long seed);
    static void Teardown();
    static int ActivityCalled(const char* method, int argument);
    void AnswerActivity();
    // One look at the screen and what a person does about it, before the frame runs.
    void Act();
    void Book();
    void Trace() const;
    static void Tap(const engine::Node* item);

    Autoplayer m_player;
    std::vector<sWholeLevel> m_vecLevel;
    FrameHook m_hook;
    std::FILE* m_pTrace = nullptr;
    std::vector<long> m_vecShown;
    long m_nFrames = 0;
    bool m_bStarted = false;  // NEW GAME was tapped
    bool m_bInGame = false;
    bool m_bEnded = false;
    bool m_bBackAtTitle = false;
    bool m_bLastCleared = false;
    int m_nContinues = 0;
    int m_nSceneDeaths = 0;  // deaths already counted from earlier scenes of this level
    const void* m_pCounterTapped = nullptr;
    static std::vector<std::string> s_vecCalls;
};

}  // namespace testsupport
