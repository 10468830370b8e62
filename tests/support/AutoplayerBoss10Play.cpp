#include "tests/support/AutoplayerPlay.h"

namespace testsupport {
namespace autoplay {

// The boss that throws guards from above comes down onto the bottom floor between its
// jumps (straight down, or drifting right) and stands there a while or jumps on the spot,
// as the stage-30 and stage-50 bosses come down and stand: it is fought as they are, from
// the bottom floor (AutoplayerFloorPlay.cpp), the guards that land there snowed and each
// full ball held, kept full with snow, until the boss will be low where the ball gets to it.
std::unique_ptr<Play> MakeBoss10Play() { return MakeFloorPlay(); }

}  // namespace autoplay
}  // namespace testsupport
