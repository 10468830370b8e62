#pragma once

#include <vector>

#include "tests/support/AutoplayerPlay.h"
#include "tests/support/AutoplayerSnapshot.h"

namespace testsupport {
namespace autoplay {

// What every play builds on, over one frame's snapshot: the routes between floors, facing
// and throwing, and the look ahead at what kills on touch.
class Core {
public:
    Core(const Snapshot& look, const Play& play, int padWalk) : m_look(look), m_play(play), m_nPadWalk(padWalk) {}

    const Snapshot& Look() const { return m_look; }
    const Hero& Player() const { return m_look.hero; }
    const Stance& GetStance() const { return m_play.GetStance(); }

    // --- route (AutoplayerRoute.cpp) ---
    // The first move toward floor `goal` from floor `from`, on foot or with a jump there.
    Intent Travel(int from, int goal) const;
    // Faces the target and throws until it is a full snowball, then walks into it and kicks it.
    Intent Fight(const Foe& target) const;
    // Facing and walking toward x; stops within the tolerance.
    static int WalkToward(float from, float to, float tolerance);

    // --- dodge (AutoplayerDodge.cpp) ---
    // Stands up to foes closing in on the same floor; then changes the move when it would
    // bring the player into anything that kills on touch.
    void Dodge(Intent& intent) const;
    std::vector<Threat> Threats() const;
    // The least room between the player and any threat over the next moments, should he
    // walk that way (-1, 0, 1) and jump or not.
    float Clearance(int walk, bool jump, const std::vector<Threat>& threats) const;
    // No threat over the player's head within a jump.
    bool HeadClear() const;
    // A floor above the player that a jump from here would come down on.
    bool PlatformOverhead() const;

private:
    bool PlanRoute(int from, int goal, bool avoidCrowds, float& toX, bool& jump) const;
    // A live enemy stands on the floor near x.
    bool Crowded(int surface, float x) const;
    // Walking on off floor `from` at x and falling to the floor below stays clear of every
    // threat, looked ahead over the whole way down.
    bool DropClear(int from, float x) const;

    // The steps of the dodge.
    bool StandUp(Intent& intent) const;
    void TrustSnow(const Intent& intent, std::vector<Threat>& threats) const;
    bool MayJumpClear(const std::vector<Threat>& threats) const;
    void TakeClearestMove(Intent& intent, float planned, const std::vector<Threat>& threats) const;
    // Where a threat is t seconds from now.
    engine::Vec2 ThreatAt(const Threat& threat, float t) const;

    const Snapshot& m_look;
    const Play& m_play;
    int m_nPadWalk;  // the way the pad is held now
};

}  // namespace autoplay
}  // namespace testsupport
