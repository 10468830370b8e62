#include "tests/support/AutoplayerGuards.h"

#include <algorithm>
#include <cmath>

#include "tests/support/AutoplayerLook.h"

namespace testsupport {
namespace autoplay {

namespace {

constexpr float kSameLaunch = 3.0f;  // throws launched this close come from one launch point
constexpr float kTurnRoom = 36.0f;   // a guard coming on nearer than this is backed away from

}  // namespace

void ThrowWatch::Watch(const Snapshot& look) {
    std::vector<Flight> still;
    for (const Foe& f : look.foes) {
        const float x = CentreX(f.rect);
        auto seen = std::find_if(m_vecFlight.begin(), m_vecFlight.end(),
                                 [&](const Flight& flight) { return flight.guard == f.enemy; });
        if (f.live && f.flying) {
            still.push_back({f.enemy, seen != m_vecFlight.end() ? seen->launchX : x});
            continue;
        }
        if (seen == m_vecFlight.end() || f.onFloor || !f.live) continue;
        // The flight stopped in the air: from here it drops.
        const float launchX = seen->launchX;
        auto same = std::find_if(m_vecDrop.begin(), m_vecDrop.end(),
                                 [&](const Drop& d) { return std::fabs(d.launchX - launchX) < kSameLaunch; });
        if (same != m_vecDrop.end()) same->dropX = x;
        else m_vecDrop.push_back({launchX, x});
    }
    m_vecFlight.swap(still);
}

bool ThrowWatch::LaunchOf(const CBasicEnemyObject* guard, float& launchX) const {
    for (const Flight& f : m_vecFlight) {
        if (f.guard != guard) continue;
        launchX = f.launchX;
        return true;
    }
    return false;
}

bool ThrowWatch::LearnedDrop(float launchX, float& dropX) const {
    for (const Drop& d : m_vecDrop) {
        if (std::fabs(d.launchX - launchX) < kSameLaunch) {
            dropX = d.dropX;
            return true;
        }
    }
    return false;
}

Intent SnowGuard(const Core& core, const Foe& guard, const Foe* ball) {
    const Hero& player = core.Player();
    const engine::Rect& p = player.body;
    const float x = CentreX(p);
    const float guardX = CentreX(guard.rect);
    // A ball between the player and a guard coming on would take the snow: kick it at the guard.
    if (ball != nullptr) {
        const float ballX = CentreX(ball->rect);
        if ((ballX - x) * (guardX - x) > 0.0f && std::fabs(ballX - x) < std::fabs(guardX - x)) {
            Intent kick;
            kick.walk = ballX < x ? -1 : 1;
            kick.attack = true;
            return kick;
        }
    }
    Intent intent = core.Fight(guard);
    const bool facing = player.facingRight == (guardX > x);
    if (facing || std::fabs(guardX - x) > kThrowRange) return intent;
    // Turn round to throw while there is room; nearer, back away first (if the wall allows).
    const int away = guardX > x ? -1 : 1;
    const float behind = away < 0 ? x : kFieldWidth - x;
    if (Gap(guard.rect, p) < kTurnRoom && behind > p.size.width + kHoldGap && guard.live) {
        intent.walk = away;
        intent.attack = false;
    } else {
        intent.turn = true;
    }
    return intent;
}

Intent HoldBall(const Core& core, const Foe& ball, float bossX) {
    Intent intent;
    const Hero& player = core.Player();
    const engine::Rect& p = player.body;
    const engine::Rect& r = ball.rect;
    const float ballX = CentreX(r);
    const int toBoss = bossX < ballX ? -1 : 1;
    const float dx = ballX - CentreX(p);
    if ((dx < 0 ? -1 : 1) != toBoss) {
        // Over the ball to its far side; under a platform the hop would come down on it, so
        // the ball is pushed out from under first.
        intent.walk = -toBoss;
        if (std::fabs(dx) < (r.size.width + p.size.width) / 2 + 24.0f && player.canJump && !core.PlatformOverhead())
            intent.jump = true;
        return intent;
    }
    const float spot = ballX - static_cast<float>(toBoss) * ((r.size.width + p.size.width) / 2 + kHoldGap);
    intent.walk = Core::WalkToward(CentreX(p), spot, kArrive);
    const bool facing = player.facingRight == (toBoss > 0);
    if (intent.walk == 0 && !facing) intent.walk = toBoss;  // one step turns the player round
    // Snow keeps the ball full while it waits; A is let go near it, where holding it would kick.
    intent.attack = facing && std::fabs(dx) > (r.size.width + p.size.width) / 2 + 6.0f;
    return intent;
}

}  // namespace autoplay
}  // namespace testsupport
