#include <algorithm>
#include <cmath>

#include "tests/support/AutoplayerGuards.h"
#include "tests/support/AutoplayerLook.h"

namespace testsupport {
namespace autoplay {

namespace {

constexpr int kShadowFrames = 60;    // a drop this soon is kept clear of
constexpr float kDropClear = 40.0f;  // the player's middle keeps this far from a drop's
constexpr float kDropMargin = 8.0f;  // and the player's side this far from a drop's
constexpr float kShelfEdge = 10.0f;  // a guard this far past a floor's end is still on it

// Stage 20: the boss rises and sinks in its column, throwing guards across the shelves.
// The fight is held on the bottom floor, which no flight crosses, on the side of the
// column the player starts on, at a spot between the drops: the guards that come down
// there are snowed, and each full ball is held, kept full, until the boss comes down
// level with it, then kicked into the column. The player keeps his feet.
class ColumnPlay : public Play {
public:
    const Stance& GetStance() const override;
    void Watch(const Snapshot& look) override { m_throws.Watch(look); }
    Intent Decide(const Core& core) override;
    void Steady(const Core& core, Intent& intent) override;
    // A step down off a shelf toward the station is not dodged: it lands beside the
    // column, where the look ahead, walking on, would see the player in it.
    bool Dodges() const override { return !m_bStepDown; }
    // A guard dropping straight down (at the end of its throw, or off a ledge) threatens
    // the whole column under it, down to its floor.
    void AdjustThreats(const Snapshot& look, std::vector<Threat>& threats) const override;

private:
    // Where on a floor to wait on one side of the column (-1 left, 1 right): between the
    // learned drops, out of the column.
    float StationSpot(const Snapshot& look, const Boss& boss, int floor, int side) const;
    // Down to the station, or on it: the guard to snow, the ball to hold or kick.
    Intent FightOnStation(const Core& core, const Boss& boss, float spot) const;
    // A ball on its floor meets the boss when the boss is low enough there.
    static bool InLineInColumn(const Snapshot& look, const Foe& ball, const Boss& boss);
    // No jump while a thrown guard flies: in the air the player cannot get out of its way.
    // On the bottom floor no step off it either.
    void KeepFooting(const Core& core, Intent& intent) const;
    // Out from under the drops coming down onto the player's floor, to the nearest place
    // clear of them.
    void AvoidDrops(const Core& core, Intent& intent) const;
    void AddDropShadows(const Snapshot& look, std::vector<Threat>& threats) const;

    ThrowWatch m_throws;
    int m_nStationSide = 0;    // the side of the column the fight is held on
    bool m_bStepDown = false;  // this frame's move is a step down off a shelf toward it
};

constexpr Stance kColumnStance = BossStance(true, false);

const Stance& ColumnPlay::GetStance() const { return kColumnStance; }

Intent ColumnPlay::Decide(const Core& core) {
    m_bStepDown = false;
    const Snapshot& look = core.Look();
    const Boss& boss = *look.liveBoss;
    const Hero& player = core.Player();
    const float x = CentreX(player.body);
    // The bottom floor, on the side the player starts on: the boss's flights cross every
    // shelf at one height or another, but never the bottom floor.
    if (m_nStationSide == 0) m_nStationSide = x < CentreX(boss.rect) ? -1 : 1;
    const int station = look.bottom;
    const int from = look.SurfaceOf(player.body);
    if (station < 0 || from < 0) return Intent();
    const float spot = StationSpot(look, boss, station, m_nStationSide);
    if (from == station) return FightOnStation(core, boss, spot);
    if (!player.onFloor) {
        Intent drift;
        drift.walk = Core::WalkToward(x, spot, kArrive);
        return drift;
    }
    const Intent intent = core.Travel(from, station);
    m_bStepDown = intent.walk != 0 && !intent.jump;
    return intent;
}

Intent ColumnPlay::FightOnStation(const Core& core, const Boss& boss, float spot) const {
    const Snapshot& look = core.Look();
    const float x = CentreX(core.Player().body);
    const float columnX = CentreX(boss.rect);
    const Surface& s = look.surfaces[static_cast<std::size_t>(look.bottom)];
    // The nearest full ball and the nearest guard to snow, on the floor.
    const Foe* ball = nullptr;
    const Foe* guard = nullptr;
    float ballDistance = 0.0f, guardDistance = 0.0f;
    for (const Foe& f : look.foes) {
        if (f.dying || f.struck || f.state == CHAR_STATE_SHOW) continue;
        const float ex = CentreX(f.rect);
        if (std::fabs(f.rect.origin.y - s.top) > kSameFloor || ex < s.left - kShelfEdge || ex > s.right + kShelfEdge)
            continue;
        const float d = std::fabs(ex - x);
        if (f.fullBall) {
            if (ball == nullptr || d < ballDistance) ball = &f, ballDistance = d;
        } else if (f.state != CHAR_STATE_ATTACK && (guard == nullptr || d < guardDistance)) {
            guard = &f, guardDistance = d;
        }
    }
    // A ball held between the player and a guard coming on is kept for the boss while the
    // boss is not level with it: the guard walks into the ball.
    const bool keepBall =
        ball != nullptr && !InLineInColumn(look, *ball, boss) && (CentreX(ball->rect) - x) * (columnX - x) > 0.0f;
    if (guard != nullptr && (ball == nullptr || guardDistance < kGuardFirst)) {
        const float guardX = CentreX(guard->rect);
        const float ballX = keepBall ? CentreX(ball->rect) : 0.0f;
        if (!keepBall || (guardX - x) * (ballX - x) < 0.0f || std::fabs(guardX - x) < std::fabs(ballX - x))
            return SnowGuard(core, *guard, keepBall ? nullptr : ball);
    }
    if (ball == nullptr) {
        Intent wait;
        wait.walk = Core::WalkToward(x, spot, kArrive);
        return wait;
    }
    const float ballX = CentreX(ball->rect);
    const int toBoss = columnX < ballX ? -1 : 1;
    if ((ballX - x < 0 ? -1 : 1) != toBoss || !InLineInColumn(look, *ball, boss)) return HoldBall(core, *ball, columnX);
    // Behind the ball with the boss level with it: walk into it with A held, which kicks it.
    Intent kick;
    kick.walk = toBoss;
    kick.attack = true;
    return kick;
}

float ColumnPlay::StationSpot(const Snapshot& look, const Boss& boss, int floor, int side) const {
    const engine::Rect& b = boss.rect;
    const Surface& s = look.surfaces[static_cast<std::size_t>(floor)];
    const float from = side < 0 ? s.left + kHalfBody : b.origin.x + b.size.width + kColumnMargin + kHalfBody;
    const float to = side < 0 ? b.origin.x - kColumnMargin - kHalfBody : s.right - kHalfBody;
    // The middle of the widest stretch between the learned drops.
    std::vector<float> edges{from - kDropClear, to + kDropClear};
    m_throws.ForEachDrop([&](float dropX) {
        if (dropX > from - kDropClear && dropX < to + kDropClear) edges.push_back(dropX);
    });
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

bool ColumnPlay::InLineInColumn(const Snapshot& look, const Foe& ball, const Boss& boss) {
    const engine::Rect& r = ball.rect;
    const engine::Rect& b = boss.rect;
    const int floor = look.SurfaceOf(r);
    if (floor < 0) return false;
    const float frames = std::fabs(CentreX(b) - CentreX(r)) / kBallRoll;
    const float rise = b.origin.y - boss.prev.origin.y;
    const float bottom = b.origin.y + rise * frames;
    const float top = look.surfaces[static_cast<std::size_t>(floor)].top;
    // The ball meets the body when the boss's lower edge is below the ball's top and its
    // upper edge above the floor.
    return bottom < top + r.size.height - 4.0f && bottom + b.size.height > top + 4.0f;
}

void ColumnPlay::Steady(const Core& core, Intent& intent) {
    KeepFooting(core, intent);
    AvoidDrops(core, intent);
}

void ColumnPlay::KeepFooting(const Core& core, Intent& intent) const {
    const Snapshot& look = core.Look();
    const Hero& player = core.Player();
    if (!player.onFloor) return;
    if (std::none_of(look.foes.begin(), look.foes.end(), [](const Foe& f) { return f.live && f.flying; })) return;
    intent.jump = false;
    // A step off a shelf still goes: the flights cross the shelves, and the way down leads
    // to the bottom floor, which none crosses.
    const int floor = look.SurfaceOf(player.body);
    if (floor < 0 || floor != look.bottom) return;
    const Surface& s = look.surfaces[static_cast<std::size_t>(floor)];
    const float x = CentreX(player.body);
    if ((intent.walk < 0 && x - kHalfBody < s.left + 2.0f) || (intent.walk > 0 && x + kHalfBody > s.right - 2.0f))
        intent.walk = 0;
}

void ColumnPlay::AvoidDrops(const Core& core, Intent& intent) const {
    const Snapshot& look = core.Look();
    const Hero& player = core.Player();
    if (!player.onFloor) return;
    std::vector<Threat> shadows;
    AddDropShadows(look, shadows);
    const int floor = look.SurfaceOf(player.body);
    if (shadows.empty() || floor < 0) return;
    const Surface& s = look.surfaces[static_cast<std::size_t>(floor)];
    auto clear = [&](float x) {
        if (look.InBossReach(x, s.top)) return false;
        for (const Threat& t : shadows) {
            const bool overhead = t.rect.origin.y <= s.top + 1.0f && t.rect.origin.y + t.rect.size.height > s.top;
            if (overhead && std::fabs(x - CentreX(t.rect)) < kHalfBody + t.rect.size.width / 2 + kDropMargin)
                return false;
        }
        return true;
    };
    const float x = CentreX(player.body);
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

void ColumnPlay::AdjustThreats(const Snapshot& look, std::vector<Threat>& threats) const {
    AddDropShadows(look, threats);
}

void ColumnPlay::AddDropShadows(const Snapshot& look, std::vector<Threat>& threats) const {
    auto shadow = [&](const engine::Rect& r, float x) {
        const int under = look.SurfaceUnder(x, r.origin.y);
        const float floor = under >= 0 ? look.surfaces[static_cast<std::size_t>(under)].top : 0.0f;
        if (r.origin.y <= floor + 1.0f) return;
        threats.push_back({engine::Rect(x - r.size.width / 2, floor, r.size.width, r.origin.y + r.size.height - floor),
                           engine::Vec2(), -1e9f});
    };
    for (const Foe& f : look.foes) {
        if (!f.live || f.onFloor) continue;
        const engine::Rect& r = f.rect;
        if (!f.flying) {
            if (f.tiles) shadow(r, CentreX(r));
            continue;
        }
        // In flight: where guards from its launch point stopped, and how high it will be there.
        float launchX = 0.0f, dropX = 0.0f;
        if (!m_throws.LaunchOf(f.enemy, launchX) || !m_throws.LearnedDrop(launchX, dropX)) continue;
        const float side = dropX < CentreX(r) ? -1.0f : 1.0f;
        for (int frames = 1; frames <= kShadowFrames; ++frames) {
            const engine::Vec2 at = r.origin + (f.FlightAt(frames) - f.position);
            if ((at.x + r.size.width / 2 - dropX) * side >= 0.0f) {
                shadow(engine::Rect(at.x, at.y, r.size.width, r.size.height), dropX);
                break;
            }
        }
    }
}

}  // namespace

std::unique_ptr<Play> MakeColumnPlay() { return std::make_unique<ColumnPlay>(); }

}  // namespace autoplay
}  // namespace testsupport
