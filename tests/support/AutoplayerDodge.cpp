#include <algorithm>
#include <cmath>

#include "tests/support/AutoplayerCore.h"
#include "tests/support/AutoplayerLook.h"

namespace testsupport {
namespace autoplay {

// Keeping clear of what kills on touch.

void Core::Dodge(Intent& intent) const {
    const bool stoodUp = StandUp(intent);
    // Kept on his feet, or stood up where one shot does it, the player trusts his snow.
    const bool trustSnow = GetStance().keepsFeet || stoodUp;
    // Then make sure the move keeps the player clear of what could touch him in the next
    // moments; if not, take the clearest of the other moves.
    std::vector<Threat> threats = Threats();
    if (trustSnow && (intent.attack || intent.turn)) TrustSnow(intent, threats);
    if (threats.empty()) return;
    // A step to turn round is judged as standing still (where the snow is trusted).
    const float planned = Clearance(trustSnow && intent.turn ? 0 : intent.walk, intent.jump, threats);
    if (planned >= kSafe) return;
    TakeClearestMove(intent, planned, threats);
}

// A foe closing in on the same floor: face it and throw, so it is snowed before it
// touches; a thin snowball beside the player gets more snow before it breaks free. Kept on
// his feet, the play has already faced (or backed away from) the foe. True when the stand
// is trusted to stop the foe.
bool Core::StandUp(Intent& intent) const {
    const Hero& player = Player();
    const engine::Rect p = player.body;
    const Foe* closest = nullptr;
    float nearest = GetStance().keepAway;
    for (const Foe& f : m_look.foes) {
        if (!f.threat || std::fabs(f.rect.origin.y - p.origin.y) > kSameFloor) continue;
        // One charging in faster than anyone walks is met farther out: running from it ends
        // at a wall.
        const float closing =
            (CentreX(f.rect) < CentreX(p) ? 1.0f : -1.0f) * (CentreX(f.rect) - CentreX(f.prev)) * kFramesPerSecond;
        const float gap = Gap(f.rect, p) - (closing > kChargeSpeed ? closing * GetStance().meetLead : 0.0f);
        if (gap < nearest) {
            closest = &f;
            nearest = gap;
        }
    }
    if (GetStance().keepsFeet || closest == nullptr || !player.onFloor ||
        (Gap(closest->rect, p) <= kPointBlank && closest->live))
        return false;
    const bool onLeft = CentreX(closest->rect) < CentreX(p);
    const bool facing = onLeft == (player.facing == DIRECTION_LEFT);
    intent.walk = facing ? 0 : (onLeft ? -1 : 1);
    intent.attack = facing;
    intent.jump = false;
    if (!GetStance().trustsOneShot) return false;
    intent.turn = !facing;
    return true;
}

// The foe in front on the player's floor, not yet at arm's length, is left out of the
// threats: the snow thrown (or turned to throw) stops it.
void Core::TrustSnow(const Intent& intent, std::vector<Threat>& threats) const {
    const engine::Rect p = Player().body;
    const bool right = intent.turn ? intent.walk > 0 : Player().facingRight;
    const Foe* front = nullptr;
    float frontGap = kThrowRange;
    for (const Foe& f : m_look.foes) {
        if (!f.live || std::fabs(f.rect.origin.y - p.origin.y) > kSameFloor) continue;
        if ((CentreX(f.rect) > CentreX(p)) != right || Gap(f.rect, p) >= frontGap) continue;
        front = &f;
        frontGap = Gap(f.rect, p);
    }
    if (front == nullptr || frontGap < kArmsLength) return;
    const engine::Rect r = Normalised(front->rect);
    threats.erase(
        std::remove_if(threats.begin(), threats.end(),
                       [&](const Threat& t) { return t.rect.origin.x == r.origin.x && t.rect.origin.y == r.origin.y; }),
        threats.end());
}

// Kept on his feet, the player jumps only when no move on foot is safe, and never up onto
// a platform, where the guards come down.
bool Core::MayJumpClear(const std::vector<Threat>& threats) const {
    if (!GetStance().keepsFeet) return true;
    if (PlatformOverhead()) return false;
    for (int walk : {-1, 0, 1})
        if (Clearance(walk, false, threats) >= kSafe) return false;
    return true;
}

void Core::TakeClearestMove(Intent& intent, float planned, const std::vector<Threat>& threats) const {
    const Hero& player = Player();
    float best = planned;
    Intent chosen = intent;
    const bool jumps = MayJumpClear(threats);
    // Where one shot stops a foe, the way the last dodge went is kept unless another is
    // clearly better: back and forth under a foe coming down is no way out. In the air, where
    // a turn costs the drift (falling onto a fire), the way held is kept so as well.
    float keep = 0.0f;
    if (GetStance().trustsOneShot && m_nPadWalk != 0) {
        const float clear = Clearance(m_nPadWalk, false, threats);
        if (m_nPadWalk == intent.walk) {
            if (!player.onFloor) keep = kDodgeKeep;
        } else if (clear > best + 0.5f) {
            best = clear;
            chosen.walk = m_nPadWalk;
            chosen.jump = false;
            keep = kDodgeKeep;
        }
    }
    for (int walk : {intent.walk, -1, 0, 1}) {
        for (bool jump : {false, true}) {
            if (jump && (!jumps || !player.canJump)) continue;
            const float clear = Clearance(walk, jump, threats);
            if (clear > best + 0.5f + keep) {
                keep = 0.0f;
                best = clear;
                chosen.walk = walk;
                chosen.jump = jump;
            }
        }
    }
    // Snow thrown back over the shoulder while backing away is lost, and the next throw waits.
    if (GetStance().keepsFeet && chosen.walk != intent.walk && chosen.walk != 0) intent.attack = false;
    intent.walk = chosen.walk;
    intent.jump = chosen.jump;
}

bool Core::HeadClear() const {
    const engine::Rect p = Player().body;
    const float head = p.origin.y + p.size.height;
    auto overhead = [&](const Foe& f) {
        return f.threat && Gap(f.rect, p) < 16.0f && f.rect.origin.y + f.rect.size.height > head - 8.0f &&
               f.rect.origin.y < head + kJumpReach + 40.0f;
    };
    return std::none_of(m_look.foes.begin(), m_look.foes.end(), overhead) &&
           std::none_of(m_look.ghosts.begin(), m_look.ghosts.end(), overhead);
}

bool Core::PlatformOverhead() const {
    const engine::Rect p = Player().body;
    const float x = CentreX(p);
    for (const Surface& s : m_look.surfaces) {
        if (s.top <= p.origin.y + 1.0f || s.top - p.origin.y > kJumpReach + 4.0f) continue;
        if (x > s.left - kHalfBody - kHopReach && x < s.right + kHalfBody + kHopReach) return true;
    }
    return false;
}

std::vector<Threat> Core::Threats() const {
    std::vector<Threat> threats;
    auto add = [&](const engine::Rect& now, const engine::Rect& before) -> Threat& {
        const engine::Rect r = Normalised(now), was = Normalised(before);
        // What comes down stops on the floor under it.
        const int under = m_look.SurfaceUnder(CentreX(r), r.origin.y);
        threats.push_back({r, engine::Vec2(r.origin.x - was.origin.x, r.origin.y - was.origin.y) * kFramesPerSecond,
                           under >= 0 ? m_look.surfaces[static_cast<std::size_t>(under)].top : -1e9f});
        return threats.back();
    };
    const float bottomTop = m_look.bottom >= 0 ? m_look.BottomTop() : -1e9f;
    for (const Foe& f : m_look.foes) {
        if (!f.live) continue;
        Threat& t = add(f.rect, f.prev);
        t.foe = &f;
        // A spinning enemy homes on the player: its reach is wider than its body. One
        // crouched to jump down will drop.
        if (f.state == CHAR_STATE_SPIN) {
            const float reach = GetStance().spinReach;
            const engine::Rect& r = t.rect;
            t.rect = engine::Rect(r.origin.x - reach, r.origin.y - reach, r.size.width + 2 * reach,
                                  r.size.height + 2 * reach);
        } else if (f.tag == OBJECT_TAG_GUD40_FIRE && f.state == CHAR_STATE_DEAD) {
            // A lit bomb flares up wider than the bomb was.
            const engine::Rect& r = t.rect;
            const float half = std::max(r.size.width / 2, kFlameHalf);
            t.rect = engine::Rect(CentreX(r) - half, r.origin.y, 2 * half, r.size.height);
        } else if (f.state == CHAR_STATE_JUMP_DOWN && t.velocity.y > -kFallMax / 2) {
            t.velocity.y = -kFallMax / 2;
        }
        // A thrown guard follows its throw, not a straight line; with its tiles off it flies
        // through the platforms, down to the bottom floor at most.
        if (f.flying) {
            t.flier = &f;
            if (!f.tiles) t.floor = bottomTop;
        }
    }
    for (const Foe& g : m_look.ghosts) add(g.rect, g.prev);
    for (const Mover& s : m_look.shots) add(s.rect, s.prev).shot = true;
    // A boss kills on touch until it is beaten.
    for (const Boss& b : m_look.bosses)
        if (!b.dead) add(b.reach, b.prevReach);
    // A bubble takes the player in or lets its load loose on him.
    for (const Mover& b : m_look.bubbles) add(b.rect, b.prev);
    for (const Mover& t : m_look.thorns) add(t.rect, t.rect);
    m_play.AdjustThreats(m_look, threats);
    return threats;
}

engine::Vec2 Core::ThreatAt(const Threat& threat, float t) const {
    // A thrown guard is where its flight puts it.
    if (threat.flier != nullptr) {
        const engine::Vec2 ahead = threat.flier->FlightAt(static_cast<int>(std::lround(t * kFramesPerSecond)));
        const engine::Vec2 o = threat.rect.origin + (ahead - threat.flier->position);
        return engine::Vec2(o.x, std::max(o.y, std::min(threat.floor, threat.rect.origin.y)));
    }
    engine::Vec2 o = threat.rect.origin + threat.velocity * t;
    // What falls falls faster and faster, down to the floor under it (where the stance
    // looks at it so).
    if (threat.velocity.y < 0.0f && GetStance().fallsSpeedUp)
        o.y = threat.rect.origin.y - std::min(kFallMax * t, -threat.velocity.y * t + 0.5f * kFallGain * t * t);
    o.y = std::max(o.y, std::min(threat.floor, threat.rect.origin.y));
    return o;
}

float Core::Clearance(int walk, bool jump, const std::vector<Threat>& threats) const {
    const Hero& player = Player();
    const float walkSpeed = player.walkSpeed;
    const float jumpSpeed = player.jumpSpeed;
    const float airSpeed = jumpSpeed > 0 ? (player.fast ? 130.0f : 110.0f) * jumpSpeed / (2 * kJumpReach) : walkSpeed;
    const engine::Rect p = player.body;
    const engine::Rect was = player.prev;
    const bool standing = player.onFloor && !jump;
    float riseLeft = jump ? kJumpReach : 0.0f;
    float vy = jump ? jumpSpeed : (standing ? 0.0f : (p.origin.y - was.origin.y) * kFramesPerSecond);
    engine::Vec2 at = p.origin;
    float clearance = 1e9f;
    for (int step = 1; step <= kLookSteps; ++step) {
        const float dt = kLookStep;
        at.x += static_cast<float>(walk) * (standing ? walkSpeed : airSpeed) * dt;
        at.x = std::max(0.0f, std::min(kFieldWidth - p.size.width, at.x));
        if (riseLeft > 0.0f) {
            const float rise = std::min(riseLeft, jumpSpeed * dt);
            at.y += rise;
            riseLeft -= rise;
            if (riseLeft <= 0.0f) vy = 0.0f;
        } else if (!standing) {
            vy = std::max(vy - kFallGain * dt, -kFallMax);
            at.y += vy * dt;
        }
        const float t = dt * static_cast<float>(step);
        for (const Threat& threat : threats) {
            const engine::Vec2 o = ThreatAt(threat, t);
            const float dx = std::fabs(o.x + threat.rect.size.width / 2 - at.x - p.size.width / 2) -
                             (threat.rect.size.width + p.size.width) / 2;
            const float dy = std::fabs(o.y + threat.rect.size.height / 2 - at.y - p.size.height / 2) -
                             (threat.rect.size.height + p.size.height) / 2;
            // Nearer moments weigh more: what is close soon is harder to avoid.
            clearance = std::min(clearance, std::max(dx, dy) + kLateSlack * static_cast<float>(step - 1));
        }
    }
    return clearance;
}

}  // namespace autoplay
}  // namespace testsupport
