#include <cmath>

#include "tests/support/AutoplayerLook.h"
#include "tests/support/AutoplayerStagePlay.h"

namespace testsupport {
namespace autoplay {

namespace {

// The boss that throws guards from above: they are met on the bottom floor, where it comes
// down and the kicked balls roll into it; a full ball is kicked only at the boss, while it
// is on the ball's floor or coming down onto it.
class Boss10Play : public StagePlay {
public:
    const Stance& GetStance() const override;

private:
    bool Targets(const Core& core, const Foe& foe) const override;
    Intent FightTarget(const Core& core, const Foe& target) const override;
    bool ChooseItem(const Core& /*core*/, engine::Rect& /*at*/) const override { return false; }
    // The boss will be low on the ball's floor when the ball gets there, going by how it
    // moved last frame (a boss on the way up is missed).
    static bool InLine(const Snapshot& look, const Foe& ball, const Boss& boss);
    // Of the live bosses, the nearest one in line with the ball, else the nearest; or null.
    static const Boss* BossToKickAt(const Snapshot& look, const Foe& ball);
    static Intent KickAtBoss(const Core& core, const Foe& ball, const Boss& boss);
};

constexpr Stance kBoss10Stance = BossStance(false, true);

const Stance& Boss10Play::GetStance() const { return kBoss10Stance; }

bool Boss10Play::Targets(const Core& core, const Foe& foe) const {
    return foe.onFloor && core.Look().SurfaceOf(foe.rect) == core.Look().bottom;
}

Intent Boss10Play::FightTarget(const Core& core, const Foe& target) const {
    if (target.fullBall)
        if (const Boss* boss = BossToKickAt(core.Look(), target)) return KickAtBoss(core, target, *boss);
    return core.Fight(target);
}

bool Boss10Play::InLine(const Snapshot& look, const Foe& ball, const Boss& boss) {
    const engine::Rect& r = ball.rect;
    const engine::Rect& b = boss.rect;
    const int floor = look.SurfaceOf(r);
    if (floor < 0 || look.SurfaceUnder(CentreX(b), b.origin.y) != floor) return false;
    const float top = look.surfaces[static_cast<std::size_t>(floor)].top;
    const float frames = std::fabs(CentreX(b) - CentreX(r)) / kBallRoll;
    const float rise = b.origin.y - boss.prev.origin.y;
    const float lands = std::max(top, b.origin.y + rise * frames);
    return lands - top < r.size.height;
}

const Boss* Boss10Play::BossToKickAt(const Snapshot& look, const Foe& ball) {
    const Boss* chosen = nullptr;
    bool chosenInLine = false;
    float chosenDistance = 0.0f;
    const float ballX = CentreX(ball.rect);
    for (const Boss& boss : look.bosses) {
        if (boss.dead) continue;
        const bool inLine = InLine(look, ball, boss);
        const float distance = std::fabs(CentreX(boss.rect) - ballX);
        if (chosen == nullptr || (inLine && !chosenInLine) || (inLine == chosenInLine && distance < chosenDistance)) {
            chosen = &boss;
            chosenInLine = inLine;
            chosenDistance = distance;
        }
    }
    return chosen;
}

Intent Boss10Play::KickAtBoss(const Core& core, const Foe& ball, const Boss& boss) {
    Intent intent;
    const Hero& player = core.Player();
    const engine::Rect& p = player.body;
    const engine::Rect& r = ball.rect;
    const float ballX = CentreX(r);
    // The ball goes toward the boss: the player stands on the far side of it.
    const int toBoss = CentreX(boss.rect) < ballX ? -1 : 1;
    const float dx = ballX - CentreX(p);
    if ((dx < 0 ? -1 : 1) != toBoss) {
        // Over the ball to its far side.
        intent.walk = -toBoss;
        if (std::fabs(dx) < (r.size.width + p.size.width) / 2 + 24.0f && player.canJump) intent.jump = true;
        return intent;
    }
    if (!InLine(core.Look(), ball, boss)) {
        // Wait a step behind the ball, facing it, until the boss comes down.
        const float spot = ballX - static_cast<float>(toBoss) * ((r.size.width + p.size.width) / 2 + 20.0f);
        intent.walk = Core::WalkToward(CentreX(p), spot, kArrive);
        return intent;
    }
    intent.walk = toBoss;
    intent.attack = player.pushingBall;
    return intent;
}

}  // namespace

std::unique_ptr<Play> MakeBoss10Play() { return std::make_unique<Boss10Play>(); }

}  // namespace autoplay
}  // namespace testsupport
