#pragma once

// What the autoplayer's parts share: its measures of the game and small ways of looking.

#include <cmath>

#include "enemies/BasicEnemyObject.h"
#include "engine/Geometry.h"

namespace testsupport {
namespace autoplay {

constexpr float kFieldWidth = 672.0f;
constexpr float kJumpReach = 97.0f;      // how far above the feet a jump still lands
constexpr float kHalfBody = 18.0f;       // half the player's width
constexpr float kBodyHeight = 45.0f;     // the player's height
constexpr float kSameFloor = 24.0f;      // feet this close count as one floor
constexpr float kThrowRange = 115.0f;    // a shot bursts about 130 ahead of the thrower
constexpr float kKeepAway = 56.0f;       // a live enemy closer than this is dodged
constexpr float kStageKeepAway = 72.0f;  // the same on a normal stage
constexpr float kLandingClear = 80.0f;   // no drop this close to a live enemy below
constexpr float kPointBlank = 8.0f;      // a live enemy nearer than this is not stood up to
constexpr float kSafe = 10.0f;           // the room a move must leave to every threat
constexpr float kFireSink = 24.0f;       // how far a falling ball of fire sinks into the floor it lands on
constexpr float kArmsLength = 16.0f;     // a foe still this far off is stopped by a throw
constexpr float kFramesPerSecond = 60.0f;
constexpr float kLookStep = 4.0f / 60.0f;  // the look ahead steps 4 frames at a time
constexpr int kLookSteps = 6;
constexpr float kLateSlack = 3.0f;   // room granted per later step
constexpr float kFallGain = 900.0f;  // how fast a fall speeds up, units/s each second
constexpr float kFallMax = 550.0f;
constexpr float kBallRoll = 13.0f;        // how far a kicked ball rolls a frame
constexpr float kArrive = 4.0f;           // walking stops this close to its goal
constexpr int kStuckFrames = 4;           // walking without moving this long: jump
constexpr int kTargetFrames = 600;        // a target is chased at most this long
constexpr float kEdgeLook = 48.0f;        // this near the point past the edge a drop is looked ahead
constexpr float kEdgeCommit = 30.0f;      // ... until this near, where the player is at the edge
constexpr float kWayDownTime = 1.5f;      // ... over at most this long (s)
constexpr int kWayDownLandSteps = 3;      // ... and a few steps after landing
constexpr float kWayDownRoom = 12.0f;     // the room the way down must leave to every threat
constexpr float kDodgeKeep = 6.0f;        // how much clearer another move must be to turn a dodge round
constexpr float kItemLift = 40.0f;        // an item this far above its floor lies on it
constexpr float kSpinReach = 24.0f;       // how much farther than its body a spinning enemy reaches
constexpr float kFlameHalf = 29.0f;       // half the width a lit fire bomb's flame burns, and a little
constexpr float kStageSpinReach = 12.0f;  // the same on a normal stage
constexpr float kChargeSpeed = 115.0f;    // a foe coming on faster than this (units/s) charges: no walker does
constexpr float kStageMeetLead =
    0.3f;  // a foe coming on is stood up to as much farther out as it closes in this long (s)
constexpr float kColumnMargin = 8.0f;  // the room kept beside a column boss
constexpr float kHopReach = 40.0f;     // how far sideways a hop carries the player

inline bool IsLive(const CBasicEnemyObject* e) {
    return !e->IsDying() && !e->GetHitSnowBall() && e->GetCharacterState() != CHAR_STATE_SNOWBALL;
}

// Live, or so thinly snowed that it is about to break free.
inline bool IsThreat(const CBasicEnemyObject* e) {
    return IsLive(e) || (!e->IsDying() && !e->GetHitSnowBall() && e->GetSnowBallLevel() <= SNOWBALL_LEVEL_1);
}

// Horizontal room between two bodies (negative when they overlap).
inline float Gap(const engine::Rect& a, const engine::Rect& b) {
    return std::fabs(a.origin.x + a.size.width / 2 - b.origin.x - b.size.width / 2) - (a.size.width + b.size.width) / 2;
}

inline bool IsFullBall(const CBasicEnemyObject* e) {
    return !e->IsDying() && !e->GetHitSnowBall() && e->GetCharacterState() == CHAR_STATE_SNOWBALL &&
           e->GetSnowBallLevel() == SNOWBALL_LEVEL_FULL;
}

inline float CentreX(const engine::Rect& r) { return r.origin.x + r.size.width / 2; }

// Shots carry negative sizes; the same rectangle with its origin at the lower left.
inline engine::Rect Normalised(const engine::Rect& r) {
    engine::Rect n = r;
    if (n.size.width < 0) {
        n.origin.x += n.size.width;
        n.size.width = -n.size.width;
    }
    if (n.size.height < 0) {
        n.origin.y += n.size.height;
        n.size.height = -n.size.height;
    }
    return n;
}

}  // namespace autoplay
}  // namespace testsupport
