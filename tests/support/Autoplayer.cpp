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
#include "tests/support/AutoplayerLook.h"
#include "world/BasicCharObject.h"
#include "world/BasicItemObject.h"
#include "data/DBManager.h"
#include "world/ObjectManager.h"

namespace testsupport {

using namespace autoplay;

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
    WatchThrows();
    Intent intent;
    if (player->GetSnowRide()) {
        // A rolling ball carries the player off; he jumps off at once.
        intent.jump = true;
        Press(intent);
        return;
    }
    const engine::Rect body = player->GetRect(false);
    CBasicEnemyObject* target = ChooseTarget(player);
    engine::Rect item;
    if (target == nullptr && ChooseItem(player, item)) {
        const int from = SurfaceOf(body);
        const int goal = SurfaceOf(item);
        if (from < 0 || goal < 0 || from == goal)
            intent.walk = WalkToward(CentreX(body), CentreX(item), kArrive);
        else
            intent = Travel(player, from, goal);
    } else if (target != nullptr) {
        const int from = SurfaceOf(body);
        const int goal = SurfaceOf(target->GetRect(false));
        const bool level = std::fabs(target->GetRect(false).origin.y - body.origin.y) < kSameFloor;
        if (from < 0 || goal < 0 || from == goal || (level && player->GetCollBottom()))
            intent = Fight(player, target);
        else
            intent = Travel(player, from, goal);
    }
    const bool floorFight = FloorFight();
    if (floorFight) intent = FightOnBottomFloor(player);
    if (ShelfFight()) intent = FightFromTopShelf(player);
    const bool columnFight = ColumnFight();
    if (columnFight) intent = FightBesideColumn(player);
    // Walking into something that does not give: jump over it.
    const float x = CentreX(body);
    if (intent.walk != 0 && player->GetCollBottom() && std::fabs(x - m_fLastX) < 0.5f)
        ++m_nStuckFrames;
    else
        m_nStuckFrames = 0;
    if (m_nStuckFrames >= kStuckFrames && !player->GetPushSnowBall() && !floorFight && !columnFight) {
        intent.jump = true;
        m_nStuckFrames = 0;
    }
    KeepFooting(player, intent);
    AvoidDrops(player, intent);
    if (!columnFight || !m_bStepDown) Dodge(player, intent, floorFight || ShelfFight() || columnFight);
    if (floorFight) KeepFromBossOverhead(player, intent);
    KeepOnTopShelf(player, intent);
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
            if (BossBlocksMove(x, s.top, m_vecSurface[b].top)) return;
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
        if (bossFight && !BossFightTarget(e, bottom)) return;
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

bool Autoplayer::ChooseItem(const CBasicCharObject* player, engine::Rect& at) const {
    // Not while a foe or a ghost is about.
    if (LiveBoss() != nullptr || CObjectManager::GetSingleton()->GetEnemyGhost()->count() > 0) return false;
    bool foe = false;
    ForEachEnemy([&](CBasicEnemyObject* e) { foe = foe || !e->IsDying(); });
    if (foe) return false;
    const engine::Rect p = player->GetRect(false);
    bool found = false;
    float best = 0.0f;
    ForEachObject<CBasicItemObject>(CObjectManager::GetSingleton()->GetItem(), [&](CBasicItemObject* item) {
        const enItemType kind = item->GetItemType();
        if (!((kind >= ITEM_P100 && kind <= ITEM_P2000) || kind == ITEM_P10000)) return;
        const engine::Rect r = item->GetRect(false);
        const int floor = SurfaceOf(r);
        if (floor < 0 || r.origin.y - m_vecSurface[floor].top > kItemLift) return;  // still falling
        const float d = std::fabs(CentreX(r) - CentreX(p)) + 2.0f * std::fabs(r.origin.y - p.origin.y);
        if (found && d >= best) return;
        found = true;
        best = d;
        at = r;
    });
    return found;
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
    // Near the edge, still on the floor, a drop waits until nothing would meet the player
    // on the way down.
    const float toDrop = std::fabs(toX - x);
    if (!jump && toDrop < kEdgeLook && toDrop > kEdgeCommit && LiveBoss() == nullptr && !DropClear(player, from, toX))
        intent.walk = 0;
    return intent;
}

bool Autoplayer::DropClear(const CBasicCharObject* player, int from, float x) const {
    const int landing = LandingFrom(from, x);
    if (landing < 0 || m_vecSurface[landing].top >= m_vecSurface[from].top) return true;
    const float bottom = m_vecSurface[landing].top;
    const std::vector<Threat> threats = Threats();
    const sCharacterData data = player->GetCharacterData();
    const float walkSpeed = static_cast<float>(player->GetSpeed() ? data.nMvSpd2 : data.nMvSpd);
    const engine::Rect p = player->GetRect(false);
    const float edge = walkSpeed > 0 ? std::fabs(x - CentreX(p)) / walkSpeed : 0.0f;
    engine::Vec2 at = p.origin;
    const float step = kLookStep;
    const float toward = x < CentreX(p) ? -1.0f : 1.0f;
    float vy = 0.0f;
    int landedSteps = 0;
    for (float t = step; t < kWayDownTime && landedSteps < kWayDownLandSteps; t += step) {
        if (t < edge) {
            at.x += toward * walkSpeed * step;
        } else if (at.y > bottom) {
            vy = std::min(vy + kFallGain * step, kFallMax);
            at.y = std::max(bottom, at.y - vy * step);
        } else {
            ++landedSteps;
        }
        for (const Threat& threat : threats) {
            engine::Vec2 o = threat.rect.origin + threat.velocity * t;
            if (threat.velocity.y < 0.0f)
                o.y = threat.rect.origin.y - std::min(kFallMax * t, -threat.velocity.y * t + 0.5f * kFallGain * t * t);
            o.y = std::max(o.y, std::min(threat.floor, threat.rect.origin.y));
            const float dx = std::fabs(o.x + threat.rect.size.width / 2 - at.x - p.size.width / 2) -
                             (threat.rect.size.width + p.size.width) / 2;
            const float dy = std::fabs(o.y + threat.rect.size.height / 2 - at.y - p.size.height / 2) -
                             (threat.rect.size.height + p.size.height) / 2;
            if (std::max(dx, dy) < kWayDownRoom) return false;
        }
    }
    return true;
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
