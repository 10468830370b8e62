#pragma once

#include <memory>

#include "engine/Geometry.h"
#include "tests/support/AutoplayerPlay.h"
#include "tests/support/AutoplayerSnapshot.h"

class CBasicCharObject;

namespace testsupport {

// Plays the current stage as a person would. Each frame it looks at what the screen
// shows (the player, the enemies, the rolling snowballs, the map's floors) and presses
// what a player could press: walk left or right, stop, jump, throw or kick. It presses
// with synthetic fingers on the on-screen pad and buttons A and B, where the touch-control
// layer has placed them, through the engine's touch dispatch; it changes nothing else.
//
// It is built as a game's AI is: a small core that looks (one snapshot a frame, read by
// every part), routes between floors, dodges what kills on touch and presses; and one play
// per situation, chosen once a stage from a table keyed by the boss: a normal stage (go to
// the nearest enemy's floor, face it, throw until it is a full snowball, kick it; pick up
// the items left lying), or the fight with one of the bosses.
class Autoplayer {
public:
    Autoplayer();
    ~Autoplayer();
    // One frame's look and press; call it just before the game's frame runs.
    void Step();
    // Lifts every finger it holds on the controls.
    void LiftAll();

private:
    // The play for this frame: the stage's fight while a boss lives, else the normal stage.
    autoplay::Play& PlayNow();
    // Walking into something that does not give: jump over it.
    void JumpWhenStuck(const autoplay::Play& play, autoplay::Intent& intent);
    // Puts the fingers on the controls (or lifts them) as the intent asks.
    void Press(const autoplay::Intent& intent);
    void Hold(int finger, bool& held, bool down, const engine::Vec2& at);

    autoplay::Snapshot m_look;
    std::unique_ptr<autoplay::Play> m_pStagePlay;
    std::unique_ptr<autoplay::Play> m_pFightPlay;  // this stage's, once a boss is seen
    int m_nFightLevel = -1;                        // the stage it was chosen for
    float m_fLastX = 0.0f;
    int m_nStuckFrames = 0;
    // The fingers on the controls: the pad's walk (-1, 1; 0 lifted), A and B held.
    int m_nPadWalk = 0;
    bool m_bHoldA = false;
    bool m_bHoldB = false;
    engine::Vec2 m_ptPad, m_ptA, m_ptB;  // where each finger went down (window points)
};

}  // namespace testsupport
