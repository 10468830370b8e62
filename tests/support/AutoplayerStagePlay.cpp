#include "tests/support/AutoplayerStagePlay.h"

#include <cmath>

#include "tests/support/AutoplayerLook.h"

namespace testsupport {
namespace autoplay {

namespace {

// One shot stops a walking foe: it is met farther out, and snowed before it can close in.
constexpr Stance kStageStance = [] {
    Stance stance{};
    stance.keepAway = kStageKeepAway;
    stance.spinReach = kStageSpinReach;
    stance.meetLead = kStageMeetLead;
    stance.trustsOneShot = true;
    stance.fallsSpeedUp = true;
    stance.looksDownDrops = true;
    stance.jumpsWhenStuck = true;
    return stance;
}();

}  // namespace

std::unique_ptr<Play> MakeStagePlay() { return std::make_unique<StagePlay>(); }

const Stance& StagePlay::GetStance() const { return kStageStance; }

Intent StagePlay::Decide(const Core& core) {
    const Snapshot& look = core.Look();
    const engine::Rect body = core.Player().body;
    const Foe* target = ChooseTarget(core);
    engine::Rect item;
    if (target == nullptr && ChooseItem(core, item)) {
        const int from = look.SurfaceOf(body);
        const int goal = look.SurfaceOf(item);
        if (from >= 0 && goal >= 0 && from != goal) return core.Travel(from, goal);
        Intent intent;
        intent.walk = Core::WalkToward(CentreX(body), CentreX(item), kArrive);
        return intent;
    }
    if (target == nullptr) return Intent();
    const int from = look.SurfaceOf(body);
    const int goal = look.SurfaceOf(target->rect);
    const bool level = std::fabs(target->rect.origin.y - body.origin.y) < kSameFloor;
    if (from < 0 || goal < 0 || from == goal || (level && core.Player().onFloor)) return FightTarget(core, *target);
    return core.Travel(from, goal);
}

bool StagePlay::Targets(const Core& /*core*/, const Foe& /*foe*/) const { return true; }

Intent StagePlay::FightTarget(const Core& core, const Foe& target) const { return core.Fight(target); }

const Foe* StagePlay::ChooseTarget(const Core& core) {
    // Keep the target while it is on screen and not given up on.
    const Foe* kept = nullptr;
    const Foe* nearest = nullptr;
    float best = 0.0f;
    const engine::Rect p = core.Player().body;
    for (const Foe& f : core.Look().foes) {
        if (f.dying || f.struck || !Targets(core, f)) continue;
        if (f.enemy == m_pTarget) kept = &f;
        // Height counts double: floors are reached by climbing.
        float d = std::fabs(CentreX(f.rect) - CentreX(p)) + 2.0f * std::fabs(f.rect.origin.y - p.origin.y);
        if (f.state == CHAR_STATE_SNOWBALL) d -= 120.0f;  // finish what was started
        if (!f.onFloor) d += 400.0f;                      // one in the air is better met where it lands
        if (nearest == nullptr || d < best) {
            nearest = &f;
            best = d;
        }
    }
    if (kept != nullptr && ++m_nTargetFrames < kTargetFrames) return kept;
    m_nTargetFrames = 0;
    m_pTarget = nearest != nullptr ? nearest->enemy : nullptr;
    return nearest;
}

bool StagePlay::ChooseItem(const Core& core, engine::Rect& at) const {
    const Snapshot& look = core.Look();
    // Not while a foe or a ghost is about.
    if (look.ghostCount > 0) return false;
    for (const Foe& f : look.foes)
        if (!f.dying) return false;
    const engine::Rect p = core.Player().body;
    bool found = false;
    float best = 0.0f;
    for (const Item& item : look.items) {
        if (!((item.kind >= ITEM_P100 && item.kind <= ITEM_P2000) || item.kind == ITEM_P10000)) continue;
        const engine::Rect& r = item.rect;
        const int floor = look.SurfaceOf(r);
        if (floor < 0 || r.origin.y - look.surfaces[static_cast<std::size_t>(floor)].top > kItemLift)
            continue;  // still falling
        const float d = std::fabs(CentreX(r) - CentreX(p)) + 2.0f * std::fabs(r.origin.y - p.origin.y);
        if (found && d >= best) continue;
        found = true;
        best = d;
        at = r;
    }
    return found;
}

}  // namespace autoplay
}  // namespace testsupport
