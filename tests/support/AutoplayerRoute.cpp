#include <algorithm>
#include <cmath>
#include <deque>

#include "tests/support/AutoplayerCore.h"
#include "tests/support/AutoplayerLook.h"

namespace testsupport {
namespace autoplay {

// Between floors, and face to face with a foe.

int Core::WalkToward(float from, float to, float tolerance) {
    if (std::fabs(to - from) <= tolerance) return 0;
    return to < from ? -1 : 1;
}

Intent Core::Travel(int from, int goal) const {
    Intent intent;
    float toX = 0.0f;
    bool jump = false;
    const Hero& player = Player();
    // Rather not come down beside a live enemy; when every way down does, wait.
    if (!PlanRoute(from, goal, true, toX, jump)) {
        if (!PlanRoute(from, goal, false, toX, jump) || (!jump && player.onFloor)) return intent;
    }
    const float x = CentreX(player.body);
    intent.walk = WalkToward(x, toX, kArrive);
    // In the air it only drifts toward the floor being aimed at.
    if (!player.onFloor) return intent;
    if (jump && intent.walk == 0) intent.jump = true;
    // Near the edge, still on the floor, a drop waits until nothing would meet the player
    // on the way down.
    const float toDrop = std::fabs(toX - x);
    if (!jump && toDrop < kEdgeLook && toDrop > kEdgeCommit && GetStance().looksDownDrops && !DropClear(from, toX))
        intent.walk = 0;
    return intent;
}

bool Core::PlanRoute(int from, int goal, bool avoidCrowds, float& toX, bool& jump) const {
    // Breadth first over the floors; each step remembers the first move that led to it.
    struct Move {
        int first = -1;
        float x = 0.0f;
        bool jump = false;
    };
    const std::vector<Surface>& floors = m_look.surfaces;
    const int n = static_cast<int>(floors.size());
    std::vector<Move> reached(floors.size());
    std::vector<bool> seen(floors.size(), false);
    std::deque<int> queue{from};
    seen[static_cast<std::size_t>(from)] = true;
    while (!queue.empty()) {
        const int a = queue.front();
        queue.pop_front();
        const Surface& s = floors[static_cast<std::size_t>(a)];
        auto visit = [&](int b, float x, bool up) {
            if (b < 0 || seen[static_cast<std::size_t>(b)]) return;
            if (!up && avoidCrowds && Crowded(b, x)) return;
            if (m_look.BossBlocksMove(x, s.top, floors[static_cast<std::size_t>(b)].top)) return;
            seen[static_cast<std::size_t>(b)] = true;
            reached[static_cast<std::size_t>(b)] = a == from ? Move{b, x, up} : reached[static_cast<std::size_t>(a)];
            queue.push_back(b);
        };
        // Up: a jump from the middle of the stretch the two floors share.
        for (int b = 0; b < n; ++b) {
            const Surface& t = floors[static_cast<std::size_t>(b)];
            if (t.top <= s.top || t.top - s.top > kJumpReach) continue;
            const float lo = std::max(s.left, t.left), hi = std::min(s.right, t.right);
            if (hi - lo < 8.0f) continue;
            visit(b, (lo + hi) / 2, true);
        }
        // Down: a step off either end.
        const float leftOff = s.left - kHalfBody - 6, rightOff = s.right + kHalfBody + 6;
        if (leftOff > 0.0f) visit(m_look.LandingFrom(a, leftOff), leftOff, false);
        if (rightOff < kFieldWidth) visit(m_look.LandingFrom(a, rightOff), rightOff, false);
        if (seen[static_cast<std::size_t>(goal)]) break;
    }
    if (!seen[static_cast<std::size_t>(goal)] || goal == from) return false;
    toX = reached[static_cast<std::size_t>(goal)].x;
    jump = reached[static_cast<std::size_t>(goal)].jump;
    return true;
}

bool Core::Crowded(int surface, float x) const {
    for (const Foe& f : m_look.foes)
        if (f.live && m_look.SurfaceOf(f.rect) == surface && std::fabs(CentreX(f.rect) - x) < kLandingClear)
            return true;
    return false;
}

bool Core::DropClear(int from, float x) const {
    const int landing = m_look.LandingFrom(from, x);
    const std::vector<Surface>& floors = m_look.surfaces;
    if (landing < 0 || floors[static_cast<std::size_t>(landing)].top >= floors[static_cast<std::size_t>(from)].top)
        return true;
    const float bottom = floors[static_cast<std::size_t>(landing)].top;
    const std::vector<Threat> threats = Threats();
    const Hero& player = Player();
    const float walkSpeed = player.walkSpeed;
    const engine::Rect p = player.body;
    const float edge = walkSpeed > 0 ? std::fabs(x - CentreX(p)) / walkSpeed : 0.0f;
    engine::Vec2 at = p.origin;
    const float step = kLookStep;
    const float toward = x < CentreX(p) ? -1.0f : 1.0f;
    float vy = 0.0f;
    int landedSteps = 0;
    for (float t = step; t < kWayDownTime && landedSteps < kWayDownLandSteps; t += step) {
        if (t < edge) {
            at.x += toward * walkSpeed * step;
        } else if (at.y > bottom) {
            vy = std::min(vy + kFallGain * step, kFallMax);
            at.y = std::max(bottom, at.y - vy * step);
        } else {
            ++landedSteps;
        }
        for (const Threat& threat : threats) {
            engine::Vec2 o = threat.rect.origin + threat.velocity * t;
            if (threat.velocity.y < 0.0f)
                o.y = threat.rect.origin.y - std::min(kFallMax * t, -threat.velocity.y * t + 0.5f * kFallGain * t * t);
            o.y = std::max(o.y, std::min(threat.floor, threat.rect.origin.y));
            const float dx = std::fabs(o.x + threat.rect.size.width / 2 - at.x - p.size.width / 2) -
                             (threat.rect.size.width + p.size.width) / 2;
            const float dy = std::fabs(o.y + threat.rect.size.height / 2 - at.y - p.size.height / 2) -
                             (threat.rect.size.height + p.size.height) / 2;
            if (std::max(dx, dy) < kWayDownRoom) return false;
        }
    }
    return true;
}

Intent Core::Fight(const Foe& target) const {
    Intent intent;
    const Hero& player = Player();
    const float dx = CentreX(target.rect) - CentreX(player.body);
    const int toward = dx < 0 ? -1 : 1;
    const enDirectionState facingToward = dx < 0 ? DIRECTION_LEFT : DIRECTION_RIGHT;
    intent.walk = toward;
    // A full ball is walked into and kicked; a foe out of range walked to; one behind the
    // player turned to (one step does it); then snowed.
    if (target.fullBall) {
        // Stood on top, the ball is walked off the way the player faces, to be pushed from
        // the side: reaching for its middle from up there only treads on the spot.
        const engine::Rect& ball = target.rect;
        if (player.onFloor && Gap(ball, player.body) < 0.0f &&
            player.body.origin.y >= ball.origin.y + ball.size.height - kSameFloor / 2) {
            intent.walk = player.facingRight ? 1 : -1;
            return intent;
        }
        intent.attack = player.pushingBall;
        return intent;
    }
    if (std::fabs(dx) > kThrowRange || player.facing != facingToward) return intent;
    intent.walk = 0;
    intent.attack = true;
    return intent;
}

}  // namespace autoplay
}  // namespace testsupport
