#pragma once

#include <vector>

#include "tests/support/AutoplayerCore.h"

// What the fights against bosses that throw guards share: the throws watched, a guard
// snowed on the player's floor, and a full ball held until a boss is in line with it.

namespace testsupport {
namespace autoplay {

constexpr float kHoldGap = 24.0f;      // room left between the waiting player and the ball
constexpr float kGuardFirst = 140.0f;  // a guard this near is snowed before a ball is played

// Watches the thrown guards: where each throw starts and where its flight stops, so that
// a guard in the air is known to drop where guards from its launch point dropped.
class ThrowWatch {
public:
    void Watch(const Snapshot& look);
    // The x a guard in flight now was launched at; false for one not seen flying.
    bool LaunchOf(const CBasicEnemyObject* guard, float& launchX) const;
    // Where a guard launched at launchX drops, learned from earlier throws; false if unknown.
    bool LearnedDrop(float launchX, float& dropX) const;
    // Every drop x learned.
    template <class Fn>
    void ForEachDrop(Fn&& fn) const {
        for (const Drop& d : m_vecDrop) fn(d.dropX);
    }

private:
    struct Flight {
        const CBasicEnemyObject* guard;  // only compared, never followed
        float launchX;
    };
    struct Drop {
        float launchX;
        float dropX;
    };
    std::vector<Flight> m_vecFlight;
    std::vector<Drop> m_vecDrop;
};

// Snows a guard on the player's floor, turning or backing away as its distance asks; a
// ball between them is kicked at the guard.
Intent SnowGuard(const Core& core, const Foe& guard, const Foe* ball);
// Waits a step behind the ball, on its far side from the boss at bossX, throwing snow at it.
Intent HoldBall(const Core& core, const Foe& ball, float bossX);

}  // namespace autoplay
}  // namespace testsupport
