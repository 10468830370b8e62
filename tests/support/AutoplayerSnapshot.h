#pragma once

#include <vector>

#include "enemies/BasicEnemyObject.h"
#include "engine/Geometry.h"
#include "world/BasicItemObject.h"

class CBasicCharObject;
class CBossCharObject;

namespace testsupport {
namespace autoplay {

// A floor the player can stand on: its left and right ends and its top edge.
struct Surface {
    float left;
    float right;
    float top;
};

// An enemy (or a ghost) as the frame shows it.
struct Foe {
    CBasicEnemyObject* enemy;  // who it is, and the flight it flies
    engine::Rect rect;
    engine::Rect prev;
    enCharacterState state;
    enObjectTag tag;
    bool dying;
    bool struck;  // hit by a rolling snowball
    bool live;    // neither dying, struck nor a snowball
    bool threat;  // live, or so thinly snowed that it breaks free soon
    bool fullBall;
    bool onFloor;
    bool tiles;   // its tile collision is on
    bool flying;  // it flies a throw
    engine::Vec2 position;
    // Where its flight puts its position `frames` frames from now (flying only). Each frame
    // of the flight is stepped once however often it is asked for, and the frames stepped
    // ahead last frame are carried on to this one.
    engine::Vec2 FlightAt(int frames) const;

    CBasicEnemyObject::sGudFlight flight;                      // as it stands now
    mutable std::vector<CBasicEnemyObject::sGudFlight> ahead;  // the flight after each frame stepped
};

// A boss: its body and what it reaches (a boss that keeps its column, as far above and
// below as it moves while the player walks out of the column).
struct Boss {
    const CBossCharObject* boss;
    engine::Rect rect;
    engine::Rect prev;
    engine::Rect reach;
    engine::Rect prevReach;
    bool dead;
};

// Something else on screen that kills on touch (shots, bubbles, thorns): where it is and was.
struct Mover {
    engine::Rect rect;
    engine::Rect prev;
};

struct Item {
    engine::Rect rect;
    enItemType kind;
};

// The player as the frame shows him.
struct Hero {
    engine::Rect body;
    engine::Rect prev;
    bool onFloor;
    enDirectionState facing;
    bool facingRight;
    bool pushing;      // pushing a snowball
    bool pushingBall;  // ... and has hold of it, so that A kicks it
    bool snowRide;
    bool bubbleRide;
    bool canJump;
    float walkSpeed;
    float jumpSpeed;
    bool fast;
};

// One look at the screen a frame, taken before anything is decided and read by every part.
struct Snapshot {
    // Reads the frame the player is in.
    void Take(const CBasicCharObject* player);

    Hero hero;
    std::vector<Surface> surfaces;
    int bottom = -1;  // the lowest floor, or -1
    int top = -1;     // the highest floor, or -1
    std::vector<Foe> foes;
    std::vector<Foe> ghosts;
    std::size_t ghostCount = 0;
    std::vector<Mover> shots;
    std::vector<Mover> bubbles;
    std::vector<Mover> thorns;
    std::vector<Boss> bosses;
    std::vector<Item> items;
    const Boss* liveBoss = nullptr;  // the first boss not yet beaten

    // The floor whose top lies at or just below the feet at x, or -1.
    int SurfaceUnder(float x, float feet) const;
    // The floor an object stands on (or falls toward), or -1.
    int SurfaceOf(const engine::Rect& body) const;
    // The floor a body leaving `from` at x lands on (the top comes back from the bottom).
    int LandingFrom(int from, float x) const;
    float BottomTop() const { return surfaces[static_cast<std::size_t>(bottom)].top; }
    // A player standing with his feet at (x, feet) would be within a live boss's reach.
    bool InBossReach(float x, float feet) const;
    // A move across x between the floor tops `from` and `to` passes within a boss's reach.
    bool BossBlocksMove(float x, float from, float to) const;

private:
    // Last frame's flights looked ahead: a guard whose flight now is the first frame of
    // that look has the rest of it still ahead, for the flight step is pure.
    struct Carried {
        const CBasicEnemyObject* enemy;  // only compared, never followed
        std::vector<CBasicEnemyObject::sGudFlight> ahead;
    };
    void CarryFlights();
    std::vector<Carried> m_vecCarried;
};

// The boss that rises and sinks in one column of the arena.
bool KeepsItsColumn(enObjectTag boss);

}  // namespace autoplay
}  // namespace testsupport
