#include <algorithm>
#include <cmath>

#include "tests/support/AutoplayerGuards.h"
#include "tests/support/AutoplayerLook.h"

namespace testsupport {
namespace autoplay {

namespace {

constexpr int kShortestWait = 120;  // frames a boss waits at least once it stands on the floor
constexpr int kWaitMargin = 8;      // frames kept in hand against that wait
constexpr float kFieldMiddle = kFieldWidth / 2;
constexpr float kUnderRoom = 12.0f;          // a boss nearer than this sideways is overhead
constexpr float kLowOverhead = 70.0f;        // and low when it is this little above the head
constexpr float kDropLook = 90.0f;           // frames ahead a drop looks for bosses coming down
constexpr float kLeavingRoom = 90.0f;        // a guard this near the side it walks to is let go
constexpr float kRollingBallHeight = 45.0f;  // a kicked ball is lower than the snowball it was
constexpr float kFarThrow = 225.0f;          // a guard thrown farther than this sideways lands on the bottom floor
constexpr int kFlightLook = 240;             // frames a flight is followed ahead to where it stops
constexpr float kMeetGap = 72.0f;            // room kept between a guard landing and the player waiting for it

// Stages 30 and 50: two bosses, fought from the bottom floor. The stage-30 pair rise,
// throw guards onto three heights and glide down; the stage-50 pair stand in the bottom
// corners and blow bubbles that let guards and fire loose. The guards that land on the
// bottom floor are snowed, and each full ball is held, kept full with snow, until a boss
// is low enough for it to reach; the player keeps to his feet and out of the bubbles.
class FloorPlay : public Play {
public:
    const Stance& GetStance() const override;
    void Watch(const Snapshot& look) override { m_throws.Watch(look); }
    Intent Decide(const Core& core) override;
    // No jump while a boss is overhead: the clearest move on foot instead.
    void Settle(const Core& core, Intent& intent) override;
    // Guards with their tiles off (flying, or dropping from a stopped flight) fall through
    // to the bottom floor; a ball of fire let loose from a bubble lands on a floor it has
    // already sunk into a little.
    void AdjustThreats(const Snapshot& look, std::vector<Threat>& threats) const override;

private:
    // Guards in flight that will come down on the bottom floor (the ones thrown farthest),
    // where each lands and which way it will walk from there.
    struct Incoming {
        const CBasicEnemyObject* guard;  // only compared, never followed
        float landX;
        int walk;
        bool dropping;  // its sideways flight is over
    };
    // The bosses standing still on the bottom floor, and for how many frames.
    struct StandingBoss {
        const CBossCharObject* boss;
        int frames;
    };
    // What a full ball on the bottom floor can be played at.
    struct BallPlay {
        const Boss* target = nullptr;  // a boss it reaches while low, if any
        float nextX = 0.0f;            // where the first boss to come down stands
        float nextFrames = 1e9f;       // and how soon (never: mid-field)
    };
    // On the bottom floor: the nearest full ball and the nearest guard to snow.
    struct Field {
        const Foe* ball = nullptr;
        const Foe* guard = nullptr;
        float guardDistance = 0.0f;
    };

    void WatchStandingBosses(const Snapshot& look);
    int StandingFrames(const CBossCharObject* boss) const;
    void WatchIncoming(const Snapshot& look);
    Field LookAtField(const Core& core) const;
    // Down to the bottom floor over the edge of the present one that lands farthest from
    // the bosses that are low or coming down.
    Intent DropToBottom(const Core& core, int from) const;
    // Out from under a boss coming down low; false when none is overhead.
    bool EscapeUnderBoss(const Core& core, Intent& intent) const;
    // Meets the incoming guard that lands first where it lands, facing the way it will come.
    bool MeetIncoming(const Core& core, Intent& intent) const;
    BallPlay PlanBall(const Snapshot& look, const Foe& ball) const;
    Intent PlayBall(const Core& core, const Foe& ball, const BallPlay& play) const;
    // In line, and a boss that stands will still stand when the ball gets there: it waits
    // at least kShortestWait frames once it has come down.
    bool InLineStanding(const Snapshot& look, const Foe& ball, const Boss& boss) const;
    // Where a boss will be low on the bottom floor and in how many frames: one that stands
    // there now (and will stand on a while), or one coming down, by how it moved last frame
    // and turning back at the screen sides; false for one that rises or hangs.
    bool BossLanding(const Snapshot& look, const Boss& boss, float& x, float& frames) const;

    ThrowWatch m_throws;
    std::vector<StandingBoss> m_vecStanding;
    std::vector<Incoming> m_vecIncoming;
};

constexpr Stance kFloorStance = BossStance(true, false);

const Stance& FloorPlay::GetStance() const { return kFloorStance; }

Intent FloorPlay::Decide(const Core& core) {
    const Snapshot& look = core.Look();
    WatchStandingBosses(look);
    WatchIncoming(look);
    Intent intent;
    const Hero& player = core.Player();
    if (player.bubbleRide) {
        // Carried off in a bubble: snow bursts it from inside before it reaches the thorns.
        intent.attack = true;
        return intent;
    }
    const int bottom = look.bottom;
    if (bottom < 0) return intent;
    const int from = look.SurfaceOf(player.body);
    if (from != bottom) return from >= 0 && player.onFloor ? DropToBottom(core, from) : intent;
    if (EscapeUnderBoss(core, intent)) return intent;
    const float x = CentreX(player.body);
    const Field field = LookAtField(core);
    // A guard near is snowed before a ball is played.
    if (field.guard != nullptr && (field.ball == nullptr || field.guardDistance < kGuardFirst))
        return SnowGuard(core, *field.guard, field.ball);
    if (field.ball == nullptr) {
        if (MeetIncoming(core, intent)) return intent;
        // Nothing to play yet: wait mid-field, where the guards come down.
        intent.walk = Core::WalkToward(x, kFieldMiddle, 40.0f);
        return intent;
    }
    const BallPlay play = PlanBall(look, *field.ball);
    if (play.target == nullptr && MeetIncoming(core, intent)) return intent;
    return PlayBall(core, *field.ball, play);
}

FloorPlay::Field FloorPlay::LookAtField(const Core& core) const {
    const Snapshot& look = core.Look();
    const engine::Rect& p = core.Player().body;
    const float floor = look.BottomTop();
    const float x = CentreX(p);
    Field field;
    float ballDistance = 0.0f;
    for (const Foe& f : look.foes) {
        if (f.dying || f.struck || f.state == CHAR_STATE_SHOW) continue;
        const engine::Rect& r = f.rect;
        if (std::fabs(r.origin.y - floor) > kSameFloor) continue;
        const float d = std::fabs(CentreX(r) - x);
        // Against a side wall a ball leaves no room to kick it from there; a guard walking
        // out at a side is gone before it is snowed.
        const float wallRoom = std::min(CentreX(r), kFieldWidth - CentreX(r));
        const float stepX = r.origin.x - f.prev.origin.x;
        const bool toLeft = CentreX(r) < kFieldMiddle;
        const bool leaving = wallRoom < kLeavingRoom && stepX != 0.0f && (stepX < 0.0f) == toLeft &&
                             (toLeft ? x > CentreX(r) : x < CentreX(r));
        if (f.fullBall) {
            if (wallRoom >= r.size.width / 2 + p.size.width + 4.0f && (field.ball == nullptr || d < ballDistance))
                field.ball = &f, ballDistance = d;
        } else if (!leaving && (field.guard == nullptr || d < field.guardDistance)) {
            field.guard = &f, field.guardDistance = d;
        }
    }
    return field;
}

Intent FloorPlay::PlayBall(const Core& core, const Foe& ball, const BallPlay& play) const {
    if (play.target == nullptr) return HoldBall(core, ball, play.nextX);
    const float x = CentreX(core.Player().body);
    const float ballX = CentreX(ball.rect);
    const float targetX = CentreX(play.target->rect);
    const int toBoss = targetX < ballX ? -1 : 1;
    if ((ballX - x < 0 ? -1 : 1) != toBoss) return HoldBall(core, ball, targetX);
    // Behind the ball: walk into it with A held, which kicks it.
    Intent kick;
    kick.walk = toBoss;
    kick.attack = true;
    return kick;
}

void FloorPlay::WatchStandingBosses(const Snapshot& look) {
    std::vector<StandingBoss> now;
    for (const Boss& boss : look.bosses) {
        if (boss.dead || look.bottom < 0) continue;
        const engine::Rect& b = boss.rect;
        const bool still = b.origin.y == boss.prev.origin.y && b.origin.x == boss.prev.origin.x;
        if (!still || b.origin.y - look.BottomTop() > 2.0f) continue;
        now.push_back({boss.boss, StandingFrames(boss.boss) + 1});
    }
    m_vecStanding = now;
}

int FloorPlay::StandingFrames(const CBossCharObject* boss) const {
    for (const StandingBoss& s : m_vecStanding)
        if (s.boss == boss) return s.frames;
    return 0;
}

bool FloorPlay::InLineStanding(const Snapshot& look, const Foe& ball, const Boss& boss) const {
    const int bottom = look.bottom;
    const engine::Rect& r = ball.rect;
    if (bottom < 0 || look.SurfaceOf(r) != bottom) return false;
    const engine::Rect& b = boss.rect;
    const engine::Rect& was = boss.prev;
    // The kicked ball rolls at kBallRoll a frame toward the boss, which goes on as it moved
    // last frame; they meet when the ball's front reaches the boss's near side.
    const float ballX = CentreX(r);
    const float dir = CentreX(b) < ballX ? -1.0f : 1.0f;
    const float closing = kBallRoll - dir * (b.origin.x - was.origin.x);
    if (closing <= 0.0f) return false;
    const float frames = std::max(0.0f, std::fabs(CentreX(b) - ballX) - (r.size.width + b.size.width) / 2) / closing;
    const float floor = look.BottomTop();
    const float low = std::max(floor, b.origin.y + (b.origin.y - was.origin.y) * frames);
    if (low - floor > kRollingBallHeight - 4.0f) return false;
    const int standing = StandingFrames(boss.boss);
    return standing == 0 || static_cast<float>(standing) + frames < static_cast<float>(kShortestWait - kWaitMargin);
}

bool FloorPlay::BossLanding(const Snapshot& look, const Boss& boss, float& x, float& frames) const {
    if (look.bottom < 0 || boss.dead) return false;
    const engine::Rect& b = boss.rect;
    const engine::Rect& was = boss.prev;
    x = CentreX(b);
    frames = 0.0f;
    const int standing = StandingFrames(boss.boss);
    if (standing > 0) return standing < kShortestWait - kWaitMargin;
    const float fall = was.origin.y - b.origin.y;
    if (fall <= 0.0f) return false;
    frames = (b.origin.y - look.BottomTop()) / fall;
    // The glide goes on sideways at the same pace, back from each screen side.
    const float half = b.size.width / 2;
    const float span = kFieldWidth - 2 * half;
    float along = std::fmod(x - half + (b.origin.x - was.origin.x) * frames, 2 * span);
    if (along < 0.0f) along += 2 * span;
    x = half + (along > span ? 2 * span - along : along);
    return true;
}

void FloorPlay::Settle(const Core& core, Intent& intent) {
    if (!intent.jump) return;
    const engine::Rect& p = core.Player().body;
    const float head = p.origin.y + p.size.height;
    const std::vector<Boss>& bosses = core.Look().bosses;
    const bool overhead = std::any_of(bosses.begin(), bosses.end(), [&](const Boss& boss) {
        const engine::Rect& b = boss.rect;
        return !boss.dead && Gap(b, p) < 40.0f && b.origin.y + b.size.height > head - 8.0f &&
               b.origin.y < head + kJumpReach + 60.0f;
    });
    if (!overhead) return;
    const std::vector<Threat> threats = core.Threats();
    intent.jump = false;
    float best = core.Clearance(intent.walk, false, threats);
    for (int walk : {-1, 0, 1}) {
        const float clear = core.Clearance(walk, false, threats);
        if (clear > best + 0.5f) {
            best = clear;
            intent.walk = walk;
        }
    }
}

Intent FloorPlay::DropToBottom(const Core& core, int from) const {
    const Snapshot& look = core.Look();
    Intent intent;
    const int bottom = look.bottom;
    const Surface& s = look.surfaces[static_cast<std::size_t>(from)];
    float bestX = 0.0f, bestRoom = -1.0f;
    for (float edge : {s.left - kHalfBody - 6.0f, s.right + kHalfBody + 6.0f}) {
        if (edge < kHalfBody || edge > kFieldWidth - kHalfBody) continue;
        // Follow the fall down floor by floor; only a way to the bottom counts.
        int at = from;
        for (int guard = 0; guard < 8 && at >= 0 && at != bottom; ++guard) at = look.LandingFrom(at, edge);
        if (at != bottom) continue;
        float room = kFieldWidth;
        for (const Boss& boss : look.bosses) {
            float landX = 0.0f, frames = 0.0f;
            if (BossLanding(look, boss, landX, frames) && frames < kDropLook)
                room = std::min(room, std::fabs(landX - edge));
        }
        for (const Foe& f : look.foes)
            if (f.live && look.SurfaceOf(f.rect) == bottom) room = std::min(room, std::fabs(CentreX(f.rect) - edge));
        if (room > bestRoom) bestRoom = room, bestX = edge;
    }
    if (bestRoom < 0.0f) return intent;
    intent.walk = Core::WalkToward(CentreX(core.Player().body), bestX, 0.0f);
    if (intent.walk == 0) intent.walk = bestX < (s.left + s.right) / 2 ? -1 : 1;
    return intent;
}

void FloorPlay::WatchIncoming(const Snapshot& look) {
    std::vector<Incoming> now;
    for (const Foe& f : look.foes) {
        if (!f.live || f.onFloor || f.state != CHAR_STATE_SHOW) continue;
        const engine::Rect& r = f.rect;
        float launchX = 0.0f;
        if (m_throws.LaunchOf(f.enemy, launchX)) {
            // Still flying: followed ahead to where the sideways flight stops.
            const engine::Vec2 last = f.flying ? f.FlightAt(kFlightLook) : f.position;
            const float stopX = CentreX(r) + (last.x - f.position.x);
            const float thrown = stopX - launchX;
            const bool dropping = std::fabs(r.origin.x - f.prev.origin.x) < 0.5f && r.origin.y < f.prev.origin.y;
            if (std::fabs(thrown) > kFarThrow) now.push_back({f.enemy, stopX, thrown < 0.0f ? -1 : 1, dropping});
            continue;
        }
        // Dropping straight down from where the flight stopped.
        auto seen = std::find_if(m_vecIncoming.begin(), m_vecIncoming.end(),
                                 [&](const Incoming& g) { return g.guard == f.enemy; });
        if (seen != m_vecIncoming.end()) now.push_back({f.enemy, CentreX(r), seen->walk, true});
    }
    m_vecIncoming.swap(now);
}

bool FloorPlay::MeetIncoming(const Core& core, Intent& intent) const {
    const Incoming* first = nullptr;
    float lowest = 0.0f;
    for (const Foe& f : core.Look().foes) {
        auto g = std::find_if(m_vecIncoming.begin(), m_vecIncoming.end(),
                              [&](const Incoming& i) { return i.guard == f.enemy; });
        if (g == m_vecIncoming.end()) continue;
        const float y = f.rect.origin.y;
        if (first == nullptr || y < lowest) first = &*g, lowest = y;
    }
    if (first == nullptr) return false;
    // Between it and the side it walks to where there is room (it walks into the snow),
    // else behind it.
    const Hero& player = core.Player();
    const float room = first->walk > 0 ? kFieldWidth - first->landX : first->landX;
    const float x = CentreX(player.body);
    int side = room > kMeetGap + kHalfBody + 8.0f ? first->walk : -first->walk;
    // Never under one already dropping: it is met on the side the player is on.
    if (first->dropping) side = x < first->landX ? -1 : 1;
    const float spot = std::clamp(first->landX + static_cast<float>(side) * kMeetGap, kHalfBody + 2.0f,
                                  kFieldWidth - kHalfBody - 2.0f);
    intent = Intent();
    intent.walk = Core::WalkToward(x, spot, kArrive);
    const int toGuard = first->landX < x ? -1 : 1;
    const bool facing = player.facingRight == (toGuard > 0);
    if (intent.walk == 0 && !facing) {
        intent.walk = toGuard;
        intent.turn = true;
    }
    return true;
}

bool FloorPlay::EscapeUnderBoss(const Core& core, Intent& intent) const {
    const Snapshot& look = core.Look();
    const engine::Rect& p = core.Player().body;
    const float floor = look.BottomTop();
    const float x = CentreX(p);
    const float head = p.origin.y + p.size.height;
    const Boss* above = nullptr;
    for (const Boss& boss : look.bosses) {
        const engine::Rect& b = boss.rect;
        if (!boss.dead && Gap(b, p) < kUnderRoom && b.origin.y < head + kLowOverhead && b.origin.y > floor + 2.0f)
            above = &boss;
    }
    if (above == nullptr) return false;
    // Away the way it came from: under a boss still this high the player passes quicker
    // than he outruns it, unless a side wall is in the way.
    const engine::Rect& b = above->rect;
    const float glide = b.origin.x - above->prev.origin.x;
    int away = glide != 0.0f ? (glide > 0.0f ? -1 : 1) : (CentreX(b) > x ? -1 : 1);
    if ((away < 0 ? x : kFieldWidth - x) < 2 * kUnderRoom + b.size.width) away = -away;
    intent = Intent();
    intent.walk = away;
    return true;
}

FloorPlay::BallPlay FloorPlay::PlanBall(const Snapshot& look, const Foe& ball) const {
    // The nearest boss the ball will reach while it is low; and where and when the first
    // one comes down, to wait for it on the ball's far side.
    BallPlay play;
    play.nextX = kFieldMiddle;
    float targetDistance = 0.0f;
    const float ballX = CentreX(ball.rect);
    for (const Boss& boss : look.bosses) {
        if (boss.dead) continue;
        const float distance = std::fabs(CentreX(boss.rect) - ballX);
        if (InLineStanding(look, ball, boss) && (play.target == nullptr || distance < targetDistance))
            play.target = &boss, targetDistance = distance;
        float landX = 0.0f, frames = 0.0f;
        if (BossLanding(look, boss, landX, frames) && frames < play.nextFrames)
            play.nextX = landX, play.nextFrames = frames;
    }
    return play;
}

void FloorPlay::AdjustThreats(const Snapshot& look, std::vector<Threat>& threats) const {
    const float bottomTop = look.bottom >= 0 ? look.BottomTop() : -1e9f;
    for (Threat& t : threats) {
        if (t.foe != nullptr && !t.foe->tiles) t.floor = bottomTop;
        if (!t.shot) continue;
        const int under = look.SurfaceUnder(CentreX(t.rect), t.rect.origin.y + kFireSink);
        if (under >= 0) t.floor = look.surfaces[static_cast<std::size_t>(under)].top - kFireSink;
    }
}

}  // namespace

std::unique_ptr<Play> MakeFloorPlay() { return std::make_unique<FloorPlay>(); }

}  // namespace autoplay
}  // namespace testsupport
