#pragma once

namespace engine {

// Frame times added up fall a hair short of their sum in exact arithmetic (sixty float
// steps of 1/60 s make 0.99999994 s). A timer counts as reached within this much of its
// length, so a 1 s timer stepped at 1/60 s ends on the 60th step, not the 61st.
constexpr double kTimerSlack = 1e-3;

// True once elapsed, a sum of frame times, has reached length.
constexpr bool timeReached(double elapsed, double length) { return elapsed >= length - kTimerSlack; }

// True once a countdown, a length less frame times, has run out: where timeReached would be.
constexpr bool countdownEnded(double remaining) { return timeReached(0.0, remaining); }

}  // namespace engine
