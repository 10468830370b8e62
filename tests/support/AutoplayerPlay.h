#pragma once

#include <memory>
#include <vector>

#include "tests/support/AutoplayerLook.h"
#include "tests/support/AutoplayerSnapshot.h"

namespace testsupport {
namespace autoplay {

// One frame's intent, carried out by the fingers.
struct Intent {
    int walk = 0;  // -1 left, 1 right, 0 stop
    bool jump = false;
    bool attack = false;
    bool turn = false;  // the walk is one step to turn round, not a move
};

// Something that kills on touch, where it is and how fast it went last frame.
struct Threat {
    engine::Rect rect;
    engine::Vec2 velocity;       // units/s
    float floor;                 // the top of the floor it would come down on
    const Foe* flier = nullptr;  // a guard flying its throw, looked ahead by its flight
    const Foe* foe = nullptr;    // the enemy it is, if it is one
    bool shot = false;           // an enemy's shot
};

// How the core looks out for the player in a play: what differs between a normal stage,
// where one shot stops a walking foe, and a boss fight, where the guards keep coming.
struct Stance {
    float keepAway = 0.0f;        // a foe on the player's floor nearer than this is stood up to
    float spinReach = 0.0f;       // how much farther than its body a spinning enemy reaches
    float meetLead = 0.0f;        // a foe coming on is stood up to as much farther out as it closes in this long (s)
    bool trustsOneShot = false;   // a stand is trusted to stop the foe; a dodge keeps its way
    bool fallsSpeedUp = false;    // what falls is looked ahead falling faster and faster
    bool looksDownDrops = false;  // a drop off an edge waits until the way down is clear
    bool keepsFeet = false;       // jumps are the last way out of a threat
    bool jumpsWhenStuck = false;  // walking into something that does not give: jump over it
    bool headClearJumps = false;  // no jump up into a foe overhead
};

// A boss fight: the guards keep coming, so no stand is trusted to stop them, and what falls
// is looked ahead going straight on.
constexpr Stance BossStance(bool keepsFeet, bool jumpsWhenStuck) {
    Stance stance{};
    stance.keepAway = kKeepAway;
    stance.spinReach = kSpinReach;
    stance.keepsFeet = keepsFeet;
    stance.jumpsWhenStuck = jumpsWhenStuck;
    stance.headClearJumps = true;
    return stance;
}

class Core;

// A way to play one situation: a normal stage, or the fight with one boss. The core asks
// it each frame for the intent, then keeps the player clear of what kills; a play may
// hold the player to its ground before and after that.
class Play {
public:
    virtual ~Play() = default;
    virtual const Stance& GetStance() const = 0;
    // What the play remembers from frame to frame (each frame the player is in play).
    virtual void Watch(const Snapshot& /*look*/) {}
    virtual Intent Decide(const Core& core) = 0;
    // Before the core's dodge.
    virtual void Steady(const Core& /*core*/, Intent& /*intent*/) {}
    // Whether the core dodges this frame at all.
    virtual bool Dodges() const { return true; }
    // After the core's dodge.
    virtual void Settle(const Core& /*core*/, Intent& /*intent*/) {}
    // What the play knows kills besides what the screen shows, or how far it falls.
    virtual void AdjustThreats(const Snapshot& /*look*/, std::vector<Threat>& /*threats*/) const {}
};

std::unique_ptr<Play> MakeStagePlay();
// The play for the fight with this boss, from the table of fights; null for a boss no
// play knows.
std::unique_ptr<Play> MakeFightPlay(enObjectTag boss);
// The plays of the table, one file each.
std::unique_ptr<Play> MakeBoss10Play();
std::unique_ptr<Play> MakeColumnPlay();
std::unique_ptr<Play> MakeFloorPlay();
std::unique_ptr<Play> MakeShelfPlay();

}  // namespace autoplay
}  // namespace testsupport
