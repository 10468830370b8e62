#include "tests/support/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "bosses/BossCharObject.h"
#include "core/BasicScene.h"
#include "enemies/BasicEnemyObject.h"
#include "engine/Director.h"
#include "ingame/BasicButtonInput.h"
#include "ingame/BasicJoyStickInput.h"
#include "ingame/PadInputLayer.h"
#include "map/MapManager.h"
#include "world/BasicCharObject.h"
#include "world/ObjectManager.h"

namespace testsupport {

namespace {

constexpr float kFieldWidth = 672.0f;
constexpr float kJumpReach = 97.0f;     // how far above the feet a jump still lands
constexpr float kHalfBody = 18.0f;      // half the player's width
constexpr float kSameFloor = 24.0f;     // feet this close count as one floor
constexpr float kThrowRange = 115.0f;   // a shot bursts about 130 ahead of the thrower
constexpr float kKeepAway = 56.0f;      // a live enemy closer than this is dodged
constexpr float kLandingClear = 80.0f;  // no drop this close to a live enemy below
constexpr float kPointBlank = 8.0f;     // a live enemy nearer than this is not stood up to
constexpr float kSafe = 10.0f;          // the room a move must leave to every threat
constexpr float kFramesPerSecond = 60.0f;
constexpr float kLookStep = 4.0f / 60.0f;  // the look ahead steps 4 frames at a time
constexpr int kLookSteps = 6;
constexpr float kLateSlack = 3.0f;      // room granted per later step
constexpr float kFallGain = 900.0f;     // how fast a fall speeds up, units/s each second
constexpr float kFallMax = 550.0f;
constexpr float kBallRoll = 13.0f;      // how far a kicked ball rolls a frame
constexpr float kArrive = 4.0f;         // walking stops this close to its goal
constexpr int kStuckFrames = 4;         // walking without moving this long: jump
constexpr int kTargetFrames = 600;      // a target is chased at most this long

bool IsLive(const CBasicEnemyObject* e) {
    return !e->IsDying() && !e->GetHitSnowBall() && e->GetCharacterState() != CHAR_STATE_SNOWBALL;
}

// Live, or so thinly snowed that it is about to break free.
bool IsThreat(const CBasicEnemyObject* e) {
    return IsLive(e) || (!e->IsDying() && !e->GetHitSnowBall() && e->GetSnowBallLevel() <= SNOWBALL_LEVEL_1);
}

// Horizontal room between two bodies (negative when they overlap).
float Gap(const engine::Rect& a, const engine::Rect& b) {
    return std::fabs(a.origin.x + a.size.width / 2 - b.origin.x - b.size.width / 2) - (a.size.width + b.size.width) / 2;
}

bool IsFullBall(const CBasicEnemyObject* e) {
    return !e->IsDying() && !e->GetHitSnowBall() && e->GetCharacterState() == CHAR_STATE_SNOWBALL &&
           e->GetSnowBallLevel() == SNOWBALL_LEVEL_FULL;
}

float CentreX(const engine::Rect& r) { return r.origin.x + r.size.width / 2; }

// Shots carry negative sizes; the same rectangle with its origin at the lower left.
engine::Rect Normalised(const engine::Rect& r) {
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

template <class Fn>
void ForEachEnemy(Fn&& fn) {
    ForEachObject<CBasicEnemyObject>(CObjectManager::GetSingleton()->GetEnemy(), fn);
}

}  // namespace

void Autoplayer::Step() {
    CBasicCharObject* player = CObjectManager::GetSingleton()->GetPlayer();
    if (player == nullptr || player->GetDead() || !player->GetKeyInput() ||
        CMapManager::GetSingleton()->GetMoveMap()) {
        LiftAll();
        return;
    }
    switch (player->GetCharacterState()) {
        case CHAR_STATE_CREATE:
        case CHAR_STATE_SHOW:
        case CHAR_STATE_DYING:
        case CHAR_STATE_DEAD:
        case CHAR_STATE_STAGE_MOVE: LiftAll(); return;
        default: break;
    }
    ReadSurfaces();
    Intent intent;
    if (player->GetSnowRide()) {
        // A rolling ball carries the player off; he jumps off at once.
        intent.jump = true;
        Press(intent);
        return;
    }
    const engine::Rect body = player->GetRect(false);
    CBasicEnemyObject* target = ChooseTarget(player);
    if (target != nullptr) {
        const int from = SurfaceOf(body);
        const int goal = SurfaceOf(target->GetRect(false));
        const bool level = std::fabs(target->GetRect(false).origin.y - body.origin.y) < kSameFloor;
        if (from < 0 || goal < 0 || from == goal || (level && player->GetCollBottom()))
            intent = Fight(player, target);
        else
            intent = Travel(player, from, goal);
    }
    // Walking into something that does not give: jump over it.
    const float x = CentreX(body);
    if (intent.walk != 0 && player->GetCollBottom() && std::fabs(x - m_fLastX) < 0.5f)
        ++m_nStuckFrames;
    else
        m_nStuckFrames = 0;
    if (m_nStuckFrames >= kStuckFrames && !player->GetPushSnowBall()) {
        intent.jump = true;
        m_nStuckFrames = 0;
    }
    Dodge(player, intent);
    // Against a boss, no jump up into a guard overhead.
    if (intent.jump && LiveBoss() != nullptr && !HeadClear(player)) intent.jump = false;
    m_fLastX = x;
    Press(intent);
}

// ---------------------------------------------------------------------------
// Looking

void Autoplayer::ReadSurfaces() {
    m_vecSurface.clear();
    for (const sTileObjectInfo* shape : CMapManager::GetSingleton()->GetTileObjectInfo()) {
        // Ramps lead on from the floor they stand on; only flat tops count as floors.
        if (shape == nullptr || !shape->top || shape->type != TILE_STATE_NONE) continue;
        const engine::Rect& r = shape->rect;
        m_vecSurface.push_back({r.origin.x, r.origin.x + r.size.width, r.origin.y + r.size.height});
    }
}

int Autoplayer::SurfaceUnder(float x, float feet) const {
    int best = -1;
    for (std::size_t i = 0; i < m_vecSurface.size(); ++i) {
        const Surface& s = m_vecSurface[i];
        if (x < s.left - kHalfBody || x > s.right + kHalfBody || s.top > feet + 4.0f) continue;
        if (best < 0 || s.top > m_vecSurface[best].top) best = static_cast<int>(i);
    }
    return best;
}

int Autoplayer::SurfaceOf(const engine::Rect& body) const { return SurfaceUnder(CentreX(body), body.origin.y); }

int Autoplayer::LandingFrom(int from, float x) const {
    const int below = SurfaceUnder(x, m_vecSurface[from].top - 1.0f);
    // Through a hole in the bottom floor the body comes back at the top of the screen.
    return below >= 0 ? below : SurfaceUnder(x, kFieldWidth);
}

bool Autoplayer::PlanRoute(int from, int goal, bool avoidCrowds, float& toX, bool& jump) const {
    // Breadth first over the floors; each step remembers the first move that led to it.
    struct Move {
        int first = -1;
        float x = 0.0f;
        bool jump = false;
    };
    const int n = static_cast<int>(m_vecSurface.size());
    std::vector<Move> reached(n);
    std::vector<bool> seen(n, false);
    std::deque<int> queue{from};
    seen[from] = true;
    while (!queue.empty()) {
        const int a = queue.front();
        queue.pop_front();
        const Surface& s = m_vecSurface[a];
        auto visit = [&](int b, float x, bool up) {
            if (b < 0 || seen[b]) return;
            if (!up && avoidCrowds && Crowded(b, x)) return;
            seen[b] = true;
            reached[b] = a == from ? Move{b, x, up} : reached[a];
            queue.push_back(b);
        };
        for (int b = 0; b < n; ++b) {
            const Surface& t = m_vecSurface[b];
            if (t.top <= s.top || t.top - s.top > kJumpReach) continue;
            const float lo = std::max(s.left, t.left), hi = std::min(s.right, t.right);
            if (hi - lo < 8.0f) continue;
            visit(b, hi - lo > 2 * kHalfBody + 8 ? (lo + hi) / 2 : (lo + hi) / 2, true);
        }
        if (s.left - kHalfBody - 6 > 0.0f) visit(LandingFrom(a, s.left - kHalfBody - 6), s.left - kHalfBody - 6, false);
        if (s.right + kHalfBody + 6 < kFieldWidth)
            visit(LandingFrom(a, s.right + kHalfBody + 6), s.right + kHalfBody + 6, false);
        if (seen[goal]) break;
    }
    if (!seen[goal] || goal == from) return false;
    toX = reached[goal].x;
    jump = reached[goal].jump;
    return true;
}

bool Autoplayer::Crowded(int surface, float x) const {
    bool crowded = false;
    ForEachEnemy([&](CBasicEnemyObject* e) {
        if (!IsLive(e)) return;
        const engine::Rect r = e->GetRect(false);
        if (SurfaceOf(r) == surface && std::fabs(CentreX(r) - x) < kLandingClear) crowded = true;
    });
    return crowded;
}

CBasicEnemyObject* Autoplayer::ChooseTarget(const CBasicCharObject* player) {
    // Keep the target while it is on screen and not given up on.
    CBasicEnemyObject* kept = nullptr;
    CBasicEnemyObject* nearest = nullptr;
    float best = 0.0f;
    const engine::Rect p = player->GetRect(false);
    // Against a boss the fight is on the bottom floor, where the boss comes down and the
    // kicked balls roll into it; guards elsewhere are met when they come down.
    const bool bossFight = LiveBoss() != nullptr;
    const int bottom = BottomSurface();
    ForEachEnemy([&](CBasicEnemyObject* e) {
        if (e->IsDying() || e->GetHitSnowBall()) return;
        const engine::Rect r = e->GetRect(false);
        if (bossFight && (!e->GetCollBottom() || SurfaceOf(r) != bottom)) return;
        if (e == m_pTarget) kept = e;
        // Height counts double: floors are reached by climbing.
        float d = std::fabs(CentreX(r) - CentreX(p)) + 2.0f * std::fabs(r.origin.y - p.origin.y);
        if (e->GetCharacterState() == CHAR_STATE_SNOWBALL) d -= 120.0f;  // finish what was started
        if (!e->GetCollBottom()) d += 400.0f;  // one in the air is better met where it lands
        if (nearest == nullptr || d < best) {
            nearest = e;
            best = d;
        }
    });
    if (kept != nullptr && ++m_nTargetFrames < kTargetFrames) return kept;
    m_nTargetFrames = 0;
    m_pTarget = nearest;
    return nearest;
}

const CBossCharObject* Autoplayer::LiveBoss() {
    const CBossCharObject* live = nullptr;
    ForEachObject<CBossCharObject>(CObjectManager::GetSingleton()->GetBoss(), [&](CBossCharObject* boss) {
        if (live == nullptr && !boss->GetBossDead()) live = boss;
    });
    return live;
}

int Autoplayer::BottomSurface() const {
    int bottom = -1;
    for (std::size_t i = 0; i < m_vecSurface.size(); ++i)
        if (bottom < 0 || m_vecSurface[i].top < m_vecSurface[bottom].top) bottom = static_cast<int>(i);
    return bottom;
}

// ---------------------------------------------------------------------------
// Deciding

Autoplayer::Intent Autoplayer::Fight(const CBasicCharObject* player, const CBasicEnemyObject* target) {
    Intent intent;
    const engine::Rect p = player->GetRect(false);
    const engine::Rect r = target->GetRect(false);
    const float dx = CentreX(r) - CentreX(p);
    const enDirectionState toward = dx < 0 ? DIRECTION_LEFT : DIRECTION_RIGHT;
    if (IsFullBall(target)) {
        if (const CBossCharObject* boss = BossToKickAt(target)) return KickAtBoss(player, target, boss);
        // Walk into the ball and kick it.
        intent.walk = dx < 0 ? -1 : 1;
        if (player->GetPushSnowBall() && player->GetSnowBallEnemy() != nullptr) intent.attack = true;
        return intent;
    }
    if (std::fabs(dx) > kThrowRange) {
        intent.walk = dx < 0 ? -1 : 1;
        return intent;
    }
    if (player->GetDirectionState() != toward) {
        intent.walk = dx < 0 ? -1 : 1;  // one step turns the player round
        return intent;
    }
    intent.attack = true;
    return intent;
}

bool Autoplayer::InLine(const CBasicEnemyObject* ball, const CBossCharObject* boss) const {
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

Autoplayer::Intent Autoplayer::Travel(const CBasicCharObject* player, int from, int goal) {
    Intent intent;
    float toX = 0.0f;
    bool jump = false;
    // Rather not come down beside a live enemy; when every way down does, wait.
    if (!PlanRoute(from, goal, true, toX, jump)) {
        if (!PlanRoute(from, goal, false, toX, jump) || (!jump && player->GetCollBottom())) return intent;
    }
    const float x = CentreX(player->GetRect(false));
    if (!player->GetCollBottom()) {
        // In the air: drift toward the floor being aimed at.
        intent.walk = WalkToward(x, toX, kArrive);
        return intent;
    }
    intent.walk = WalkToward(x, toX, kArrive);
    if (jump && intent.walk == 0) intent.jump = true;
    return intent;
}

void Autoplayer::Dodge(const CBasicCharObject* player, Intent& intent) const {
    const engine::Rect p = player->GetRect(false);
    // A foe closing in on the same floor: face it and throw, so it is snowed before it
    // touches; a thin snowball beside the player gets more snow before it breaks free.
    const CBasicEnemyObject* closest = nullptr;
    float nearest = kKeepAway;
    ForEachEnemy([&](CBasicEnemyObject* e) {
        if (!IsThreat(e) || std::fabs(e->GetRect(false).origin.y - p.origin.y) > kSameFloor) return;
        const float gap = Gap(e->GetRect(false), p);
        if (gap < nearest) {
            closest = e;
            nearest = gap;
        }
    });
    if (closest != nullptr && player->GetCollBottom() && (nearest > kPointBlank || !IsLive(closest))) {
        const bool onLeft = CentreX(closest->GetRect(false)) < CentreX(p);
        const bool facing = onLeft == (player->GetDirectionState() == DIRECTION_LEFT);
        intent.walk = facing ? 0 : (onLeft ? -1 : 1);
        intent.attack = facing;
        intent.jump = false;
    }

    // Then make sure the move keeps the player clear of what could touch him in the next
    // moments; if not, take the clearest of the other moves.
    const std::vector<Threat> threats = Threats();
    if (threats.empty()) return;
    const float planned = Clearance(player, intent.walk, intent.jump, threats);
    if (planned >= kSafe) return;
    float best = planned;
    Intent chosen = intent;
    for (int walk : {intent.walk, -1, 0, 1}) {
        for (bool jump : {false, true}) {
            if (jump && !CanJump(player)) continue;
            const float clear = Clearance(player, walk, jump, threats);
            if (clear > best + 0.5f) {
                best = clear;
                chosen.walk = walk;
                chosen.jump = jump;
            }
        }
    }
    intent.walk = chosen.walk;
    intent.jump = chosen.jump;
}

bool Autoplayer::HeadClear(const CBasicCharObject* player) {
    const engine::Rect p = player->GetRect(false);
    const float head = p.origin.y + p.size.height;
    bool clear = true;
    auto check = [&](CBasicEnemyObject* e) {
        if (!IsThreat(e)) return;
        const engine::Rect r = e->GetRect(false);
        if (Gap(r, p) < 16.0f && r.origin.y + r.size.height > head - 8.0f && r.origin.y < head + kJumpReach + 40.0f)
            clear = false;
    };
    ForEachEnemy(check);
    ForEachObject<CBasicEnemyObject>(CObjectManager::GetSingleton()->GetEnemyGhost(), check);
    return clear;
}

std::vector<Autoplayer::Threat> Autoplayer::Threats() const {
    std::vector<Threat> threats;
    auto add = [&](const engine::Rect& now, const engine::Rect& before) {
        const engine::Rect r = Normalised(now), was = Normalised(before);
        // What comes down stops on the floor under it.
        const int under = SurfaceUnder(CentreX(r), r.origin.y);
        threats.push_back({r, engine::Vec2(r.origin.x - was.origin.x, r.origin.y - was.origin.y) * kFramesPerSecond,
                           under >= 0 ? m_vecSurface[under].top : -1e9f});
    };
    const int bottom = BottomSurface();
    ForEachEnemy([&](CBasicEnemyObject* e) {
        if (!IsLive(e)) return;
        add(e->GetRect(false), e->GetPrevRect());
        // A thrown guard follows its throw, not a straight line; with its tiles off it flies
        // through the platforms, down to the bottom floor at most.
        engine::Vec2 ahead;
        if (!e->GetFlightAhead(1.0f / kFramesPerSecond, 0, ahead)) return;
        threats.back().flier = e;
        if (!e->GetTileCollision()) threats.back().floor = bottom >= 0 ? m_vecSurface[bottom].top : -1e9f;
    });
    ForEachObject<CBasicEnemyObject>(CObjectManager::GetSingleton()->GetEnemyGhost(),
                                     [&](CBasicEnemyObject* g) { add(g->GetRect(false), g->GetPrevRect()); });
    ForEachObject<CBasicObject>(CObjectManager::GetSingleton()->GetEnemyBullet(),
                                [&](CBasicObject* shot) { add(shot->GetRect(false), shot->GetPrevRect()); });
    // A boss kills on touch until it is beaten, and so does the last stage's ceiling.
    ForEachObject<CBossCharObject>(CObjectManager::GetSingleton()->GetBoss(), [&](CBossCharObject* boss) {
        if (!boss->GetBossDead()) add(boss->GetRect(false), boss->GetPrevRect());
    });
    ForEachObject<CBasicObject>(CObjectManager::GetSingleton()->GetSpecial(), [&](CBasicObject* special) {
        if (special->GetObjectTag() == OBJECT_TAG_THORN) add(special->GetRect(false), special->GetRect(false));
    });
    return threats;
}

float Autoplayer::Clearance(const CBasicCharObject* player, int walk, bool jump, const std::vector<Threat>& threats) {
    const sCharacterData data = player->GetCharacterData();
    const bool fast = player->GetSpeed();
    const float walkSpeed = static_cast<float>(fast ? data.nMvSpd2 : data.nMvSpd);
    const float jumpSpeed = static_cast<float>(fast ? data.nJpSpd2 : data.nJpSpd);
    const float airSpeed = jumpSpeed > 0 ? (fast ? 130.0f : 110.0f) * jumpSpeed / (2 * kJumpReach) : walkSpeed;
    const engine::Rect p = player->GetRect(false);
    const engine::Rect was = player->GetPrevRect();
    const bool standing = player->GetCollBottom() && !jump;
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
            engine::Vec2 o = threat.rect.origin + threat.velocity * t;
            engine::Vec2 ahead;
            if (threat.flier != nullptr &&
                threat.flier->GetFlightAhead(1.0f / kFramesPerSecond, static_cast<int>(std::lround(t * kFramesPerSecond)),
                                             ahead))
                o = threat.rect.origin + (ahead - threat.flier->GetPosition());
            o.y = std::max(o.y, std::min(threat.floor, threat.rect.origin.y));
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

bool Autoplayer::CanJump(const CBasicCharObject* player) {
    return player->GetCollBottom() && player->GetGravityType() != GRAVITY_RISE && player->GetSpriteType() != 8 &&
           player->GetJumpAccDelay() >= player->GetJumpDelay() && !player->GetBubbleRide();
}

int Autoplayer::WalkToward(float from, float to, float tolerance) {
    if (std::fabs(to - from) <= tolerance) return 0;
    return to < from ? -1 : 1;
}

// ---------------------------------------------------------------------------
// Pressing, with fingers on the on-screen controls

namespace {

constexpr int kPadFinger = 21, kButtonAFinger = 22, kButtonBFinger = 23;
constexpr float kPadPush = 0.6f;  // how far out on the pad the finger goes, of its radius

CPadInputLayer* Controls() {
    auto* scene = dynamic_cast<CBasicScene*>(engine::Director::shared().runningScene());
    return scene != nullptr ? dynamic_cast<CPadInputLayer*>(scene->getChildByTag(TAG_INPUT_LAYER)) : nullptr;
}

}  // namespace

void Autoplayer::Hold(int finger, bool& held, bool down, const engine::Vec2& at) {
    engine::TouchDispatcher& touches = engine::Director::shared().touchDispatcher();
    if (down && !held) touches.touchBegan(finger, at);
    if (!down && held) touches.touchEnded(finger, at);
    held = down;
}

void Autoplayer::LiftAll() {
    Hold(kButtonAFinger, m_bHoldA, false, m_ptA);
    Hold(kButtonBFinger, m_bHoldB, false, m_ptB);
    if (m_nPadWalk != 0) engine::Director::shared().touchDispatcher().touchEnded(kPadFinger, m_ptPad);
    m_nPadWalk = 0;
}

void Autoplayer::Press(const Intent& intent) {
    const CPadInputLayer* controls = Controls();
    if (controls == nullptr || controls->GetButtonA() == nullptr || controls->GetButtonB() == nullptr ||
        controls->GetPadInput() == nullptr) {
        LiftAll();
        return;
    }
    // The middle of each button, and a point left or right of the pad's centre.
    if (!m_bHoldA) m_ptA = controls->GetButtonA()->convertToWorldSpace(engine::Vec2());
    if (!m_bHoldB) m_ptB = controls->GetButtonB()->convertToWorldSpace(engine::Vec2());
    Hold(kButtonAFinger, m_bHoldA, intent.attack, m_ptA);
    Hold(kButtonBFinger, m_bHoldB, intent.jump, m_ptB);

    const CBasicJoyStickInput* pad = controls->GetPadInput();
    engine::TouchDispatcher& touches = engine::Director::shared().touchDispatcher();
    if (intent.walk == m_nPadWalk) return;
    if (intent.walk == 0) {
        touches.touchEnded(kPadFinger, m_ptPad);
    } else {
        m_ptPad = pad->convertToWorldSpace(
            engine::Vec2(static_cast<float>(intent.walk) * kPadPush * pad->GetJoystickRadius(), 0.0f));
        if (m_nPadWalk == 0)
            touches.touchBegan(kPadFinger, m_ptPad);
        else
            touches.touchMoved(kPadFinger, m_ptPad);
    }
    m_nPadWalk = intent.walk;
}

}  // namespace testsupport
