#include "tests/support/Autoplayer.h"

#include <algorithm>
#include <cmath>

#include "bosses/BossCharObject.h"
#include "enemies/BasicEnemyObject.h"
#include "tests/support/AutoplayerLook.h"
#include "world/BasicCharObject.h"
#include "world/ObjectManager.h"

namespace testsupport {

using namespace autoplay;

// Against bosses.

const CBossCharObject* Autoplayer::LiveBoss() {
    const CBossCharObject* live = nullptr;
    ForEachObject<CBossCharObject>(CObjectManager::GetSingleton()->GetBoss(), [&](CBossCharObject* boss) {
        if (live == nullptr && !boss->GetBossDead()) live = boss;
    });
    return live;
}

bool Autoplayer::InLine(const CBasicEnemyObject* ball, const CBossCharObject* boss) const {
    if (KeepsItsColumn(boss)) return InLineInColumn(ball, boss);
    const engine::Rect r = ball->GetRect(false);
    const engine::Rect b = boss->GetRect(false);
    const int floor = SurfaceOf(r);
    if (floor < 0 || SurfaceUnder(CentreX(b), b.origin.y) != floor) return false;
    const float frames = std::fabs(CentreX(b) - CentreX(r)) / kBallRoll;
    const float rise = b.origin.y - boss->GetPrevRect().origin.y;
    const float lands = std::max(m_vecSurface[floor].top, b.origin.y + rise * frames);
    return lands - m_vecSurface[floor].top < r.size.height;
}

const CBossCharObject* Autoplayer::BossToKickAt(const CBasicEnemyObject* ball) const {
    const CBossCharObject* chosen = nullptr;
    bool chosenInLine = false;
    float chosenDistance = 0.0f;
    const float ballX = CentreX(ball->GetRect(false));
    ForEachObject<CBossCharObject>(CObjectManager::GetSingleton()->GetBoss(), [&](CBossCharObject* boss) {
        if (boss->GetBossDead()) return;
        const bool inLine = InLine(ball, boss);
        const float distance = std::fabs(CentreX(boss->GetRect(false)) - ballX);
        if (chosen == nullptr || (inLine && !chosenInLine) || (inLine == chosenInLine && distance < chosenDistance)) {
            chosen = boss;
            chosenInLine = inLine;
            chosenDistance = distance;
        }
    });
    return chosen;
}

Autoplayer::Intent Autoplayer::KickAtBoss(const CBasicCharObject* player, const CBasicEnemyObject* ball,
                                          const CBossCharObject* boss) {
    Intent intent;
    const engine::Rect p = player->GetRect(false);
    const engine::Rect r = ball->GetRect(false);
    const engine::Rect b = boss->GetRect(false);
    const float ballX = CentreX(r);
    // The ball goes toward the boss: the player stands on the far side of it.
    const int toBoss = CentreX(b) < ballX ? -1 : 1;
    const float dx = ballX - CentreX(p);
    const bool behind = (dx < 0 ? -1 : 1) == toBoss;
    const bool inLine = InLine(ball, boss);
    if (!behind) {
        // Over the ball to its far side.
        intent.walk = -toBoss;
        if (std::fabs(dx) < (r.size.width + p.size.width) / 2 + 24.0f && CanJump(player)) intent.jump = true;
        return intent;
    }
    if (!inLine) {
        // Wait a step behind the ball, facing it, until the boss comes down.
        const float spot = ballX - static_cast<float>(toBoss) * ((r.size.width + p.size.width) / 2 + 20.0f);
        intent.walk = WalkToward(CentreX(p), spot, kArrive);
        return intent;
    }
    intent.walk = toBoss;
    if (player->GetPushSnowBall() && player->GetSnowBallEnemy() != nullptr) intent.attack = true;
    return intent;
}

// ---------------------------------------------------------------------------
// A boss that keeps its column: the fight goes on beside the column, on every floor, and
// the balls are kicked into it when it is level with the ball's floor.

namespace {

constexpr float kColumnReach = 100.0f;  // it moves about this far while the player walks out
constexpr float kColumnMargin = 8.0f;
constexpr float kSameLaunch = 3.0f;  // throws launched this close come from one launch point
constexpr int kShadowFrames = 60;    // a drop this soon is kept clear of
constexpr float kDropClear = 40.0f;  // the player's middle keeps this far from a drop's
constexpr float kDropMargin = 8.0f;  // and the player's side this far from a drop's

}  // namespace

bool Autoplayer::KeepsItsColumn(const CBossCharObject* boss) { return boss->GetObjectTag() == OBJECT_TAG_BOSS20; }

engine::Rect Autoplayer::BossReach(const CBossCharObject* boss, const engine::Rect& body) {
    if (!KeepsItsColumn(boss)) return body;
    return engine::Rect(body.origin.x - kColumnMargin, body.origin.y - kColumnReach,
                        body.size.width + 2 * kColumnMargin, body.size.height + 2 * kColumnReach);
}

bool Autoplayer::InBossReach(float x, float feet) {
    const engine::Rect body(x - kHalfBody, feet, 2 * kHalfBody, kBodyHeight);
    bool within = false;
    ForEachObject<CBossCharObject>(CObjectManager::GetSingleton()->GetBoss(), [&](CBossCharObject* boss) {
        if (!boss->GetBossDead() && BossReach(boss, boss->GetRect(false)).intersectsRect(body)) within = true;
    });
    return within;
}

bool Autoplayer::BossBlocksMove(float x, float from, float to) {
    return InBossReach(x, from) || InBossReach(x, to) || InBossReach(x, (from + to) / 2);
}

bool Autoplayer::BossFightTarget(const CBasicEnemyObject* enemy, int bottom) const {
    return enemy->GetCollBottom() && SurfaceOf(enemy->GetRect(false)) == bottom;
}

void Autoplayer::WatchThrows() {
    const CBossCharObject* boss = LiveBoss();
    if (boss == nullptr || !(KeepsItsColumn(boss) || FloorFight())) {
        m_vecFlight.clear();
        m_vecDrop.clear();
        return;
    }
    std::vector<Flight> still;
    ForEachEnemy([&](CBasicEnemyObject* e) {
        engine::Vec2 ahead;
        const bool flying = IsLive(e) && e->GetFlightAhead(1.0f / kFramesPerSecond, 0, ahead);
        const float x = CentreX(e->GetRect(false));
        auto seen = std::find_if(m_vecFlight.begin(), m_vecFlight.end(), [e](const Flight& f) { return f.guard == e; });
        if (flying) {
            still.push_back({e, seen != m_vecFlight.end() ? seen->launchX : x});
            return;
        }
        if (seen == m_vecFlight.end() || e->GetCollBottom() || !IsLive(e)) return;
        // The flight stopped in the air: from here it drops.
        float known = 0.0f;
        auto same = std::find_if(m_vecDrop.begin(), m_vecDrop.end(),
                                 [&](const Drop& d) { return std::fabs(d.launchX - seen->launchX) < kSameLaunch; });
        if (same != m_vecDrop.end())
            same->dropX = x;
        else if (!LearnedDrop(seen->launchX, known))
            m_vecDrop.push_back({seen->launchX, x});
    });
    m_vecFlight.swap(still);
}

bool Autoplayer::LearnedDrop(float launchX, float& dropX) const {
    for (const Drop& d : m_vecDrop) {
        if (std::fabs(d.launchX - launchX) < kSameLaunch) {
            dropX = d.dropX;
            return true;
        }
    }
    return false;
}

void Autoplayer::AddDropShadows(std::vector<Threat>& threats) const {
    const CBossCharObject* boss = LiveBoss();
    if (boss == nullptr || !KeepsItsColumn(boss)) return;
    auto shadow = [&](const engine::Rect& r, float x) {
        const int under = SurfaceUnder(x, r.origin.y);
        const float floor = under >= 0 ? m_vecSurface[under].top : 0.0f;
        if (r.origin.y <= floor + 1.0f) return;
        threats.push_back({engine::Rect(x - r.size.width / 2, floor, r.size.width, r.origin.y + r.size.height - floor),
                           engine::Vec2(), -1e9f});
    };
    ForEachEnemy([&](CBasicEnemyObject* e) {
        if (!IsLive(e) || e->GetCollBottom()) return;
        const engine::Rect r = e->GetRect(false);
        engine::Vec2 ahead;
        if (!e->GetFlightAhead(1.0f / kFramesPerSecond, 0, ahead)) {
            if (e->GetTileCollision()) shadow(r, CentreX(r));
            return;
        }
        // In flight: where guards from its launch point stopped, and how high it will be there.
        auto flight = std::find_if(m_vecFlight.begin(), m_vecFlight.end(), [e](const Flight& f) { return f.guard == e; });
        float dropX = 0.0f;
        if (flight == m_vecFlight.end() || !LearnedDrop(flight->launchX, dropX)) return;
        const float side = dropX < CentreX(r) ? -1.0f : 1.0f;
        for (int frames = 1; frames <= kShadowFrames; ++frames) {
            if (!e->GetFlightAhead(1.0f / kFramesPerSecond, frames, ahead)) return;
            const engine::Vec2 at = r.origin + (ahead - e->GetPosition());
            if ((at.x + r.size.width / 2 - dropX) * side >= 0.0f) {
                shadow(engine::Rect(at.x, at.y, r.size.width, r.size.height), dropX);
                return;
            }
        }
    });
}

void Autoplayer::AvoidDrops(const CBasicCharObject* player, Intent& intent) const {
    if (!player->GetCollBottom()) return;
    std::vector<Threat> shadows;
    AddDropShadows(shadows);
    const engine::Rect p = player->GetRect(false);
    const int floor = SurfaceOf(p);
    if (shadows.empty() || floor < 0) return;
    const Surface& s = m_vecSurface[floor];
    auto clear = [&](float x) {
        if (InBossReach(x, s.top)) return false;
        for (const Threat& t : shadows) {
            const bool overhead = t.rect.origin.y <= s.top + 1.0f && t.rect.origin.y + t.rect.size.height > s.top;
            if (overhead && std::fabs(x - CentreX(t.rect)) < kHalfBody + t.rect.size.width / 2 + kDropMargin) return false;
        }
        return true;
    };
    const float x = CentreX(p);
    if (clear(x)) return;
    // The nearest place on this floor out from under every drop.
    for (float d = kArrive; d < kFieldWidth; d += kArrive) {
        for (float to : {x - d, x + d}) {
            if (to < s.left + kHalfBody || to > s.right - kHalfBody || !clear(to)) continue;
            intent.walk = to < x ? -1 : 1;
            intent.jump = false;
            intent.attack = false;
            return;
        }
    }
}

void Autoplayer::KeepFooting(const CBasicCharObject* player, Intent& intent) const {
    const CBossCharObject* boss = LiveBoss();
    if (boss == nullptr || !KeepsItsColumn(boss) || !player->GetCollBottom()) return;
    bool flying = false;
    ForEachEnemy([&](CBasicEnemyObject* e) {
        engine::Vec2 ahead;
        if (IsLive(e) && e->GetFlightAhead(1.0f / kFramesPerSecond, 0, ahead)) flying = true;
    });
    if (!flying) return;
    intent.jump = false;
    // A step off a shelf still goes: the flights cross the shelves, and the way down leads
    // to the bottom floor, which none crosses.
    const engine::Rect p = player->GetRect(false);
    const int floor = SurfaceOf(p);
    if (floor < 0 || floor != BottomSurface()) return;
    const Surface& s = m_vecSurface[floor];
    const float x = CentreX(p);
    if ((intent.walk < 0 && x - kHalfBody < s.left + 2.0f) || (intent.walk > 0 && x + kHalfBody > s.right - 2.0f))
        intent.walk = 0;
}

bool Autoplayer::InLineInColumn(const CBasicEnemyObject* ball, const CBossCharObject* boss) const {
    const engine::Rect r = ball->GetRect(false);
    const engine::Rect b = boss->GetRect(false);
    const int floor = SurfaceOf(r);
    if (floor < 0) return false;
    const float frames = std::fabs(CentreX(b) - CentreX(r)) / kBallRoll;
    const float rise = b.origin.y - boss->GetPrevRect().origin.y;
    const float bottom = b.origin.y + rise * frames;
    const float top = m_vecSurface[floor].top;
    // The ball meets the body when the boss's lower edge is below the ball's top and its
    // upper edge above the floor.
    return bottom < top + r.size.height - 4.0f && bottom + b.size.height > top + 4.0f;
}

// ---------------------------------------------------------------------------
// Stages 30 and 50: two bosses fought from the bottom floor

namespace {

constexpr int kShortestWait = 120;     // frames a boss waits at least once it stands on the floor
constexpr int kWaitMargin = 8;         // frames kept in hand against that wait
constexpr float kHoldGap = 24.0f;      // room left between the waiting player and the ball
constexpr float kGuardFirst = 140.0f;  // a guard this near is snowed before a ball is played
constexpr float kFieldMiddle = kFieldWidth / 2;
constexpr float kUnderRoom = 12.0f;     // a boss nearer than this sideways is overhead
constexpr float kLowOverhead = 70.0f;   // and low when it is this little above the head
constexpr float kTurnRoom = 36.0f;      // a guard coming on nearer than this is backed away from
constexpr float kHopReach = 40.0f;      // how far sideways a hop carries the player
constexpr float kDropLook = 90.0f;      // frames ahead a drop looks for bosses coming down
constexpr float kLeavingRoom = 90.0f;        // a guard this near the side it walks to is let go
constexpr float kRollingBallHeight = 45.0f;  // a kicked ball is lower than the snowball it was
constexpr float kFarThrow = 225.0f;  // a guard thrown farther than this sideways lands on the bottom floor
constexpr int kFlightLook = 240;     // frames a flight is followed ahead to where it stops
constexpr float kMeetGap = 72.0f;    // room kept between a guard landing and the player waiting for it

}  // namespace

void Autoplayer::WatchStandingBosses() {
    std::vector<StandingBoss> now;
    const int bottom = BottomSurface();
    ForEachObject<CBossCharObject>(CObjectManager::GetSingleton()->GetBoss(), [&](CBossCharObject* boss) {
        if (boss->GetBossDead() || bottom < 0) return;
        const engine::Rect b = boss->GetRect(false);
        const bool still = b.origin.y == boss->GetPrevRect().origin.y && b.origin.x == boss->GetPrevRect().origin.x;
        if (!still || b.origin.y - m_vecSurface[bottom].top > 2.0f) return;
        now.push_back({boss, StandingFrames(boss) + 1});
    });
    m_vecStanding = now;
}

int Autoplayer::StandingFrames(const CBossCharObject* boss) const {
    for (const StandingBoss& s : m_vecStanding)
        if (s.boss == boss) return s.frames;
    return 0;
}

bool Autoplayer::InLineStanding(const CBasicEnemyObject* ball, const CBossCharObject* boss) const {
    const int bottom = BottomSurface();
    const engine::Rect r = ball->GetRect(false);
    if (bottom < 0 || SurfaceOf(r) != bottom) return false;
    const engine::Rect b = boss->GetRect(false);
    const engine::Rect was = boss->GetPrevRect();
    // The kicked ball rolls at kBallRoll a frame toward the boss, which goes on as it moved
    // last frame; they meet when the ball's front reaches the boss's near side.
    const float ballX = CentreX(r);
    const float dir = CentreX(b) < ballX ? -1.0f : 1.0f;
    const float closing = kBallRoll - dir * (b.origin.x - was.origin.x);
    if (closing <= 0.0f) return false;
    const float frames = std::max(0.0f, std::fabs(CentreX(b) - ballX) - (r.size.width + b.size.width) / 2) / closing;
    const float floor = m_vecSurface[bottom].top;
    const float low = std::max(floor, b.origin.y + (b.origin.y - was.origin.y) * frames);
    if (low - floor > kRollingBallHeight - 4.0f) return false;
    const int standing = StandingFrames(boss);
    return standing == 0 || static_cast<float>(standing) + frames < static_cast<float>(kShortestWait - kWaitMargin);
}

bool Autoplayer::BossLanding(const CBossCharObject* boss, float& x, float& frames) const {
    const int bottom = BottomSurface();
    if (bottom < 0 || boss->GetBossDead()) return false;
    const engine::Rect b = boss->GetRect(false);
    const engine::Rect was = boss->GetPrevRect();
    x = CentreX(b);
    frames = 0.0f;
    const int standing = StandingFrames(boss);
    if (standing > 0) return standing < kShortestWait - kWaitMargin;
    const float fall = was.origin.y - b.origin.y;
    if (fall <= 0.0f) return false;
    frames = (b.origin.y - m_vecSurface[bottom].top) / fall;
    // The glide goes on sideways at the same pace, back from each screen side.
    const float half = b.size.width / 2;
    const float span = kFieldWidth - 2 * half;
    float along = std::fmod(x - half + (b.origin.x - was.origin.x) * frames, 2 * span);
    if (along < 0.0f) along += 2 * span;
    x = half + (along > span ? 2 * span - along : along);
    return true;
}

void Autoplayer::KeepFromBossOverhead(const CBasicCharObject* player, Intent& intent) const {
    if (!intent.jump) return;
    const engine::Rect p = player->GetRect(false);
    const float head = p.origin.y + p.size.height;
    bool overhead = false;
    ForEachObject<CBossCharObject>(CObjectManager::GetSingleton()->GetBoss(), [&](CBossCharObject* boss) {
        if (boss->GetBossDead()) return;
        const engine::Rect b = boss->GetRect(false);
        if (Gap(b, p) < 40.0f && b.origin.y + b.size.height > head - 8.0f && b.origin.y < head + kJumpReach + 60.0f)
            overhead = true;
    });
    if (!overhead) return;
    const std::vector<Threat> threats = Threats();
    intent.jump = false;
    float best = Clearance(player, intent.walk, false, threats);
    for (int walk : {-1, 0, 1}) {
        const float clear = Clearance(player, walk, false, threats);
        if (clear > best + 0.5f) {
            best = clear;
            intent.walk = walk;
        }
    }
}

bool Autoplayer::PlatformOverhead(const CBasicCharObject* player) const {
    const engine::Rect p = player->GetRect(false);
    const float x = CentreX(p);
    for (const Surface& s : m_vecSurface) {
        if (s.top <= p.origin.y + 1.0f || s.top - p.origin.y > kJumpReach + 4.0f) continue;
        if (x > s.left - kHalfBody - kHopReach && x < s.right + kHalfBody + kHopReach) return true;
    }
    return false;
}

Autoplayer::Intent Autoplayer::DropToBottom(const CBasicCharObject* player, int from) const {
    Intent intent;
    const int bottom = BottomSurface();
    const Surface& s = m_vecSurface[from];
    float bestX = 0.0f, bestRoom = -1.0f;
    for (float edge : {s.left - kHalfBody - 6.0f, s.right + kHalfBody + 6.0f}) {
        if (edge < kHalfBody || edge > kFieldWidth - kHalfBody) continue;
        // Follow the fall down floor by floor; only a way to the bottom counts.
        int at = from;
        for (int guard = 0; guard < 8 && at >= 0 && at != bottom; ++guard) at = LandingFrom(at, edge);
        if (at != bottom) continue;
        float room = kFieldWidth;
        ForEachObject<CBossCharObject>(CObjectManager::GetSingleton()->GetBoss(), [&](CBossCharObject* boss) {
            float landX = 0.0f, frames = 0.0f;
            if (BossLanding(boss, landX, frames) && frames < kDropLook) room = std::min(room, std::fabs(landX - edge));
        });
        ForEachEnemy([&](CBasicEnemyObject* e) {
            const engine::Rect r = e->GetRect(false);
            if (IsLive(e) && SurfaceOf(r) == bottom) room = std::min(room, std::fabs(CentreX(r) - edge));
        });
        if (room > bestRoom) bestRoom = room, bestX = edge;
    }
    if (bestRoom < 0.0f) return intent;
    intent.walk = WalkToward(CentreX(player->GetRect(false)), bestX, 0.0f);
    if (intent.walk == 0) intent.walk = bestX < (s.left + s.right) / 2 ? -1 : 1;
    return intent;
}

void Autoplayer::WatchIncoming() {
    std::vector<Incoming> now;
    ForEachEnemy([&](CBasicEnemyObject* e) {
        if (!IsLive(e) || e->GetCollBottom() || e->GetCharacterState() != CHAR_STATE_SHOW) return;
        const engine::Rect r = e->GetRect(false);
        auto flight = std::find_if(m_vecFlight.begin(), m_vecFlight.end(), [e](const Flight& f) { return f.guard == e; });
        if (flight != m_vecFlight.end()) {
            // Still flying: followed ahead to where the sideways flight stops.
            // A flight's look ahead leaves `last` alone when the guard is not flying.
            engine::Vec2 last = e->GetPosition();
            e->GetFlightAhead(1.0f / kFramesPerSecond, kFlightLook, last);
            const float stopX = CentreX(r) + (last.x - e->GetPosition().x);
            const float thrown = stopX - flight->launchX;
            const engine::Rect was = e->GetPrevRect();
            const bool dropping = std::fabs(r.origin.x - was.origin.x) < 0.5f && r.origin.y < was.origin.y;
            if (std::fabs(thrown) > kFarThrow) now.push_back({e, stopX, thrown < 0.0f ? -1 : 1, dropping});
            return;
        }
        // Dropping straight down from where the flight stopped.
        auto seen = std::find_if(m_vecIncoming.begin(), m_vecIncoming.end(), [e](const Incoming& g) { return g.guard == e; });
        if (seen != m_vecIncoming.end()) now.push_back({e, CentreX(r), seen->walk, true});
    });
    m_vecIncoming.swap(now);
}

bool Autoplayer::MeetIncoming(const CBasicCharObject* player, Intent& intent) const {
    const Incoming* first = nullptr;
    float lowest = 0.0f;
    ForEachEnemy([&](CBasicEnemyObject* e) {
        auto g = std::find_if(m_vecIncoming.begin(), m_vecIncoming.end(), [e](const Incoming& i) { return i.guard == e; });
        if (g == m_vecIncoming.end()) return;
        const float y = e->GetRect(false).origin.y;
        if (first == nullptr || y < lowest) first = &*g, lowest = y;
    });
    if (first == nullptr) return false;
    // Between it and the side it walks to where there is room (it walks into the snow),
    // else behind it.
    const float room = first->walk > 0 ? kFieldWidth - first->landX : first->landX;
    const float x = CentreX(player->GetRect(false));
    int side = room > kMeetGap + kHalfBody + 8.0f ? first->walk : -first->walk;
    // Never under one already dropping: it is met on the side the player is on.
    if (first->dropping) side = x < first->landX ? -1 : 1;
    const float spot = std::clamp(first->landX + static_cast<float>(side) * kMeetGap, kHalfBody + 2.0f,
                                  kFieldWidth - kHalfBody - 2.0f);
    intent = Intent();
    intent.walk = WalkToward(x, spot, kArrive);
    const int toGuard = first->landX < x ? -1 : 1;
    const bool facing = (player->GetDirectionState() == DIRECTION_RIGHT) == (toGuard > 0);
    if (intent.walk == 0 && !facing) {
        intent.walk = toGuard;
        intent.turn = true;
    }
    return true;
}

Autoplayer::Intent Autoplayer::HoldBall(const CBasicCharObject* player, const CBasicEnemyObject* ball, float bossX) {
    Intent intent;
    const engine::Rect p = player->GetRect(false);
    const engine::Rect r = ball->GetRect(false);
    const float ballX = CentreX(r);
    const int toBoss = bossX < ballX ? -1 : 1;
    const float dx = ballX - CentreX(p);
    if ((dx < 0 ? -1 : 1) != toBoss) {
        // Over the ball to its far side; under a platform the hop would come down on it, so
        // the ball is pushed out from under first.
        intent.walk = -toBoss;
        if (std::fabs(dx) < (r.size.width + p.size.width) / 2 + 24.0f && CanJump(player) && !PlatformOverhead(player))
            intent.jump = true;
        return intent;
    }
    const float spot = ballX - static_cast<float>(toBoss) * ((r.size.width + p.size.width) / 2 + kHoldGap);
    intent.walk = WalkToward(CentreX(p), spot, kArrive);
    const bool facing = (player->GetDirectionState() == DIRECTION_RIGHT) == (toBoss > 0);
    if (intent.walk == 0 && !facing) intent.walk = toBoss;  // one step turns the player round
    // Snow keeps the ball full while it waits; A is let go near it, where holding it would kick.
    intent.attack = facing && std::fabs(dx) > (r.size.width + p.size.width) / 2 + 6.0f;
    return intent;
}

bool Autoplayer::FloorFight() {
    const CBossCharObject* boss = LiveBoss();
    return boss != nullptr && (boss->GetObjectTag() == OBJECT_TAG_BOSS30 || boss->GetObjectTag() == OBJECT_TAG_BOSS50);
}

bool Autoplayer::EscapeUnderBoss(const CBasicCharObject* player, Intent& intent) const {
    const engine::Rect p = player->GetRect(false);
    const float floor = m_vecSurface[BottomSurface()].top;
    const float x = CentreX(p);
    const float head = p.origin.y + p.size.height;
    const CBossCharObject* above = nullptr;
    ForEachObject<CBossCharObject>(CObjectManager::GetSingleton()->GetBoss(), [&](CBossCharObject* boss) {
        const engine::Rect b = boss->GetRect(false);
        if (!boss->GetBossDead() && Gap(b, p) < kUnderRoom && b.origin.y < head + kLowOverhead &&
            b.origin.y > floor + 2.0f)
            above = boss;
    });
    if (above == nullptr) return false;
    // Away the way it came from: under a boss still this high the player passes quicker
    // than he outruns it, unless a side wall is in the way.
    const engine::Rect b = above->GetRect(false);
    const float glide = b.origin.x - above->GetPrevRect().origin.x;
    int away = glide != 0.0f ? (glide > 0.0f ? -1 : 1) : (CentreX(b) > x ? -1 : 1);
    if ((away < 0 ? x : kFieldWidth - x) < 2 * kUnderRoom + b.size.width) away = -away;
    intent = Intent();
    intent.walk = away;
    return true;
}

Autoplayer::BallPlay Autoplayer::PlanBall(const CBasicEnemyObject* ball) const {
    // The nearest boss the ball will reach while it is low; and where and when the first
    // one comes down, to wait for it on the ball's far side.
    BallPlay play;
    play.nextX = kFieldMiddle;
    float targetDistance = 0.0f;
    const float ballX = CentreX(ball->GetRect(false));
    ForEachObject<CBossCharObject>(CObjectManager::GetSingleton()->GetBoss(), [&](CBossCharObject* boss) {
        if (boss->GetBossDead()) return;
        const float distance = std::fabs(CentreX(boss->GetRect(false)) - ballX);
        if (InLineStanding(ball, boss) && (play.target == nullptr || distance < targetDistance))
            play.target = boss, targetDistance = distance;
        float landX = 0.0f, frames = 0.0f;
        if (BossLanding(boss, landX, frames) && frames < play.nextFrames) play.nextX = landX, play.nextFrames = frames;
    });
    return play;
}

Autoplayer::Intent Autoplayer::SnowGuard(const CBasicCharObject* player, const CBasicEnemyObject* guard,
                                         const CBasicEnemyObject* ball) {
    Intent intent;
    const engine::Rect p = player->GetRect(false);
    const float x = CentreX(p);
    const float guardX = CentreX(guard->GetRect(false));
    const float ballX = ball != nullptr ? CentreX(ball->GetRect(false)) : 0.0f;
    // A ball between the player and a guard coming on would take the snow: kick it at the guard.
    if (ball != nullptr && (ballX - x) * (guardX - x) > 0.0f && std::fabs(ballX - x) < std::fabs(guardX - x)) {
        intent.walk = ballX < x ? -1 : 1;
        intent.attack = true;
        return intent;
    }
    intent = Fight(player, guard);
    const bool facing = (player->GetDirectionState() == DIRECTION_RIGHT) == (guardX > x);
    if (facing || std::fabs(guardX - x) > kThrowRange) return intent;
    // Turn round to throw while there is room; nearer, back away first (if the wall allows).
    const int away = guardX > x ? -1 : 1;
    const float behind = away < 0 ? x : kFieldWidth - x;
    if (Gap(guard->GetRect(false), p) < kTurnRoom && behind > p.size.width + kHoldGap && IsLive(guard)) {
        intent.walk = away;
        intent.attack = false;
    } else {
        intent.turn = true;
    }
    return intent;
}

Autoplayer::Intent Autoplayer::FightOnBottomFloor(const CBasicCharObject* player) {
    WatchStandingBosses();
    WatchIncoming();
    Intent intent;
    if (player->GetBubbleRide()) {
        // Carried off in a bubble: snow bursts it from inside before it reaches the thorns.
        intent.attack = true;
        return intent;
    }
    const int bottom = BottomSurface();
    if (bottom < 0) return intent;
    const engine::Rect p = player->GetRect(false);
    const int from = SurfaceOf(p);
    if (from != bottom) return from >= 0 && player->GetCollBottom() ? DropToBottom(player, from) : intent;
    if (EscapeUnderBoss(player, intent)) return intent;
    const float floor = m_vecSurface[bottom].top;
    const float x = CentreX(p);
    // On the bottom floor: the nearest full ball and the nearest guard to snow.
    const CBasicEnemyObject* ball = nullptr;
    const CBasicEnemyObject* guard = nullptr;
    float ballDistance = 0.0f, guardDistance = 0.0f;
    ForEachEnemy([&](CBasicEnemyObject* e) {
        if (e->IsDying() || e->GetHitSnowBall() || e->GetCharacterState() == CHAR_STATE_SHOW) return;
        const engine::Rect r = e->GetRect(false);
        if (std::fabs(r.origin.y - floor) > kSameFloor) return;
        const float d = std::fabs(CentreX(r) - x);
        // Against a side wall a ball leaves no room to kick it from there; a guard walking
        // out at a side is gone before it is snowed.
        const float wallRoom = std::min(CentreX(r), kFieldWidth - CentreX(r));
        const float stepX = r.origin.x - e->GetPrevRect().origin.x;
        const bool toLeft = CentreX(r) < kFieldMiddle;
        const bool leaving = wallRoom < kLeavingRoom && stepX != 0.0f && (stepX < 0.0f) == toLeft &&
                             (toLeft ? x > CentreX(r) : x < CentreX(r));
        if (IsFullBall(e)) {
            if (wallRoom >= r.size.width / 2 + p.size.width + 4.0f && (ball == nullptr || d < ballDistance))
                ball = e, ballDistance = d;
        } else if (!leaving && (guard == nullptr || d < guardDistance)) {
            guard = e, guardDistance = d;
        }
    });
    // A guard near is snowed before a ball is played.
    if (guard != nullptr && (ball == nullptr || guardDistance < kGuardFirst)) return SnowGuard(player, guard, ball);
    if ((ball == nullptr || PlanBall(ball).target == nullptr) && MeetIncoming(player, intent)) return intent;
    if (ball == nullptr) {
        // Nothing to play yet: wait mid-field, where the guards come down.
        intent.walk = WalkToward(x, kFieldMiddle, 40.0f);
        return intent;
    }
    const BallPlay play = PlanBall(ball);
    if (play.target == nullptr) return HoldBall(player, ball, play.nextX);
    const float ballX = CentreX(ball->GetRect(false));
    const float targetX = CentreX(play.target->GetRect(false));
    const int toBoss = targetX < ballX ? -1 : 1;
    if ((ballX - x < 0 ? -1 : 1) != toBoss) return HoldBall(player, ball, targetX);
    // Behind the ball: walk into it with A held, which kicks it.
    intent.walk = toBoss;
    intent.attack = true;
    return intent;
}

// ---------------------------------------------------------------------------
// Stage 40: two walking bosses, fought from the top shelf

bool Autoplayer::ShelfFight() {
    const CBossCharObject* boss = LiveBoss();
    return boss != nullptr && boss->GetObjectTag() == OBJECT_TAG_BOSS40;
}

int Autoplayer::TopSurface() const {
    int top = -1;
    for (std::size_t i = 0; i < m_vecSurface.size(); ++i)
        if (top < 0 || m_vecSurface[i].top > m_vecSurface[top].top) top = static_cast<int>(i);
    return top;
}

Autoplayer::Intent Autoplayer::FightFromTopShelf(const CBasicCharObject* player) {
    Intent intent;
    const int top = TopSurface();
    const engine::Rect p = player->GetRect(false);
    const int from = SurfaceOf(p);
    if (top < 0 || from < 0) return intent;
    if (from != top) return Travel(player, from, top);
    const float x = CentreX(p);
    // What comes on within a throw: a foe still walking first (a bomb lights where the snow
    // meets it and burns there), then one half snowed, then a full ball.
    const CBasicEnemyObject* foe = nullptr;
    float nearest = kThrowRange;
    int foeRank = 3;
    ForEachEnemy([&](CBasicEnemyObject* e) {
        if (e->IsDying() || e->GetHitSnowBall() || e->GetCharacterState() == CHAR_STATE_DEAD) return;
        const engine::Rect r = e->GetRect(false);
        if (std::fabs(r.origin.y - p.origin.y) > kSameFloor || !e->GetCollBottom()) return;
        const float gap = Gap(r, p);
        if (gap >= kThrowRange) return;
        const int rank = IsLive(e) ? 0 : (IsFullBall(e) ? 2 : 1);
        if (rank < foeRank || (rank == foeRank && gap < nearest)) foe = e, nearest = gap, foeRank = rank;
    });
    if (foe != nullptr && !IsFullBall(foe)) {
        intent = Fight(player, foe);
        // A step toward the foe only turns the player round to throw.
        intent.turn = intent.walk != 0;
        return intent;
    }
    if (foe != nullptr) {
        // Walking into the ball with A held kicks it off the shelf.
        intent.walk = CentreX(foe->GetRect(false)) < x ? -1 : 1;
        if (player->GetPushSnowBall() && player->GetSnowBallEnemy() != nullptr) intent.attack = true;
        return intent;
    }
    const Surface& s = m_vecSurface[top];
    intent.walk = WalkToward(x, (s.left + s.right) / 2, kArrive);
    return intent;
}

void Autoplayer::KeepOnTopShelf(const CBasicCharObject* player, Intent& intent) const {
    if (!ShelfFight() || !player->GetCollBottom()) return;
    const int top = TopSurface();
    if (top < 0 || SurfaceOf(player->GetRect(false)) != top) return;
    const Surface& s = m_vecSurface[top];
    const float x = CentreX(player->GetRect(false));
    if ((intent.walk < 0 && x - kHalfBody < s.left + kArrive) || (intent.walk > 0 && x + kHalfBody > s.right - kArrive))
        intent.walk = 0;
    // Up there a jump only comes down where the bombs burn.
    intent.jump = false;
}

}  // namespace testsupport

// ---------------------------------------------------------------------------
// Stage 20: the fight held on a shelf beside the column

namespace testsupport {

namespace {

constexpr float kShelfEdge = 10.0f;   // a guard this far past a floor's end is still on it

}  // namespace

bool Autoplayer::ColumnFight() {
    const CBossCharObject* boss = LiveBoss();
    return boss != nullptr && KeepsItsColumn(boss);
}

float Autoplayer::StationSpot(const CBossCharObject* boss, int floor, int side) const {
    const engine::Rect b = boss->GetRect(false);
    const Surface& s = m_vecSurface[floor];
    const float from = side < 0 ? s.left + kHalfBody : b.origin.x + b.size.width + kColumnMargin + kHalfBody;
    const float to = side < 0 ? b.origin.x - kColumnMargin - kHalfBody : s.right - kHalfBody;
    // The middle of the widest stretch between the learned drops.
    std::vector<float> edges{from - kDropClear, to + kDropClear};
    for (const Drop& d : m_vecDrop)
        if (d.dropX > from - kDropClear && d.dropX < to + kDropClear) edges.push_back(d.dropX);
    std::sort(edges.begin(), edges.end());
    float room = -1e9f;
    float spot = (from + to) / 2;
    for (std::size_t i = 1; i < edges.size(); ++i) {
        const float free = std::min(to, edges[i] - kDropClear) - std::max(from, edges[i - 1] + kDropClear);
        if (free > room) {
            room = free;
            spot = std::max(from, std::min(to, (edges[i - 1] + edges[i]) / 2));
        }
    }
    return spot;
}

Autoplayer::Intent Autoplayer::FightBesideColumn(const CBasicCharObject* player) {
    Intent intent;
    m_bStepDown = false;
    const CBossCharObject* boss = LiveBoss();
    const engine::Rect p = player->GetRect(false);
    const float x = CentreX(p);
    const float columnX = CentreX(boss->GetRect(false));
    // The bottom floor, on the side the player starts on: the boss's flights cross every
    // shelf at one height or another, but never the bottom floor.
    if (m_nStationSide == 0) m_nStationSide = x < columnX ? -1 : 1;
    const int station = BottomSurface();
    const int from = SurfaceOf(p);
    if (station < 0 || from < 0) return intent;
    const float spot = StationSpot(boss, station, m_nStationSide);
    if (from != station) {
        if (!player->GetCollBottom()) {
            intent.walk = WalkToward(x, spot, kArrive);
            return intent;
        }
        // Off a shelf the way down may lead past the boss's column: the step off lands
        // beside it, where the look ahead, walking on, would see the player in it.
        intent = Travel(player, from, station);
        m_bStepDown = intent.walk != 0 && !intent.jump;
        return intent;
    }
    const Surface& s = m_vecSurface[station];
    // On the floor: the nearest full ball and the nearest guard to snow.
    const CBasicEnemyObject* ball = nullptr;
    const CBasicEnemyObject* guard = nullptr;
    float ballDistance = 0.0f, guardDistance = 0.0f;
    ForEachEnemy([&](CBasicEnemyObject* e) {
        if (e->IsDying() || e->GetHitSnowBall() || e->GetCharacterState() == CHAR_STATE_SHOW) return;
        const engine::Rect r = e->GetRect(false);
        const float ex = CentreX(r);
        if (std::fabs(r.origin.y - s.top) > kSameFloor || ex < s.left - kShelfEdge || ex > s.right + kShelfEdge) return;
        const float d = std::fabs(ex - x);
        if (IsFullBall(e)) {
            if (ball == nullptr || d < ballDistance) ball = e, ballDistance = d;
        } else if (e->GetCharacterState() != CHAR_STATE_ATTACK && (guard == nullptr || d < guardDistance)) {
            guard = e, guardDistance = d;
        }
    });
    // A ball held between the player and a guard coming on is kept for the boss while the
    // boss is not level with it: the guard walks into the ball.
    const bool keepBall = ball != nullptr && !InLineInColumn(ball, boss) &&
                          (CentreX(ball->GetRect(false)) - x) * (columnX - x) > 0.0f;
    if (guard != nullptr && (ball == nullptr || guardDistance < kGuardFirst)) {
        const float guardX = CentreX(guard->GetRect(false));
        const float ballX = keepBall ? CentreX(ball->GetRect(false)) : 0.0f;
        if (!keepBall || (guardX - x) * (ballX - x) < 0.0f || std::fabs(guardX - x) < std::fabs(ballX - x))
            return SnowGuard(player, guard, keepBall ? nullptr : ball);
    }
    if (ball == nullptr) {
        intent.walk = WalkToward(x, spot, kArrive);
        return intent;
    }
    const float ballX = CentreX(ball->GetRect(false));
    const int toBoss = columnX < ballX ? -1 : 1;
    if ((ballX - x < 0 ? -1 : 1) != toBoss || !InLineInColumn(ball, boss)) return HoldBall(player, ball, columnX);
    // Behind the ball with the boss level with it: walk into it with A held, which kicks it.
    intent.walk = toBoss;
    intent.attack = true;
    return intent;
}

}  // namespace testsupport
