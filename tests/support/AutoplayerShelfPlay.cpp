#include <cmath>

#include "tests/support/AutoplayerCore.h"
#include "tests/support/AutoplayerLook.h"

namespace testsupport {
namespace autoplay {

namespace {

// Stage 40: two bosses that walk the floors below and throw fire bombs that chase the
// player. He waits on the top shelf, which neither the bosses nor the guards reach of
// themselves, snows the bombs and guards that follow him up as they come on and kicks
// each full ball off the shelf, to roll down into the bosses below.
class ShelfPlay : public Play {
public:
    const Stance& GetStance() const override;
    Intent Decide(const Core& core) override;
    // Up there, no step off its ends and no jump: a jump only comes down where the bombs burn.
    void Settle(const Core& core, Intent& intent) override;

private:
    // What comes on within a throw: a foe still walking first (a bomb lights where the snow
    // meets it and burns there), then one half snowed, then a full ball; or null.
    static const Foe* NextComingOn(const Snapshot& look, const engine::Rect& p);
};

constexpr Stance kShelfStance = BossStance(true, true);

const Stance& ShelfPlay::GetStance() const { return kShelfStance; }

Intent ShelfPlay::Decide(const Core& core) {
    const Snapshot& look = core.Look();
    const engine::Rect& p = core.Player().body;
    const int top = look.top;
    const int from = look.SurfaceOf(p);
    if (top < 0 || from < 0) return Intent();
    if (from != top) return core.Travel(from, top);
    const Foe* foe = NextComingOn(look, p);
    if (foe != nullptr && !foe->fullBall) {
        Intent intent = core.Fight(*foe);
        // A step toward the foe only turns the player round to throw.
        intent.turn = intent.walk != 0;
        return intent;
    }
    // Walking into the ball with A held kicks it off the shelf.
    if (foe != nullptr) return core.Fight(*foe);
    const Surface& s = look.surfaces[static_cast<std::size_t>(top)];
    Intent wait;
    wait.walk = Core::WalkToward(CentreX(p), (s.left + s.right) / 2, kArrive);
    return wait;
}

const Foe* ShelfPlay::NextComingOn(const Snapshot& look, const engine::Rect& p) {
    const Foe* foe = nullptr;
    float nearest = kThrowRange;
    int foeRank = 3;
    for (const Foe& f : look.foes) {
        if (f.dying || f.struck || f.state == CHAR_STATE_DEAD) continue;
        if (std::fabs(f.rect.origin.y - p.origin.y) > kSameFloor || !f.onFloor) continue;
        const float gap = Gap(f.rect, p);
        if (gap >= kThrowRange) continue;
        const int rank = f.live ? 0 : (f.fullBall ? 2 : 1);
        if (rank < foeRank || (rank == foeRank && gap < nearest)) foe = &f, nearest = gap, foeRank = rank;
    }
    return foe;
}

void ShelfPlay::Settle(const Core& core, Intent& intent) {
    const Snapshot& look = core.Look();
    const Hero& player = core.Player();
    if (!player.onFloor || look.top < 0 || look.SurfaceOf(player.body) != look.top) return;
    const Surface& s = look.surfaces[static_cast<std::size_t>(look.top)];
    const float x = CentreX(player.body);
    if ((intent.walk < 0 && x - kHalfBody < s.left + kArrive) || (intent.walk > 0 && x + kHalfBody > s.right - kArrive))
        intent.walk = 0;
    intent.jump = false;
}

}  // namespace

std::unique_ptr<Play> MakeShelfPlay() { return std::make_unique<ShelfPlay>(); }

}  // namespace autoplay
}  // namespace testsupport
