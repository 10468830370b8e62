/*
 * Copies what one frame shows, from the player and floors to enemies, bosses, shots and items,
 * into plain values, and answers position questions about them. Take rebuilds each list from the
 * object and map managers, so pointers and floor indices from one call do not outlast the next.
 * Flight predictions are the exception: those worked out last frame are set aside before the foes
 * are rebuilt, then handed back by CarryFlights where they still hold. Heights grow upward, so a
 * rectangle's origin.y is its feet.
 */
#include "tests/support/AutoplayerSnapshot.h"

#include <algorithm>
#include <cstring>

#include "bosses/BossCharObject.h"
#include "map/MapManager.h"
#include "tests/support/AutoplayerLook.h"
#include "world/BasicCharObject.h"
#include "world/ObjectManager.h"

namespace testsupport {
namespace autoplay {

namespace {

constexpr float kColumnReach = 100.0f;  // a column boss moves about this far while the player walks out

Foe SeeFoe(CBasicEnemyObject* e) {
    Foe f{};
    f.enemy = e;
    f.rect = e->GetRect(false);
    f.prev = e->GetPrevRect();
    f.state = e->GetCharacterState();
    f.tag = e->GetObjectTag();
    f.dying = e->IsDying();
    f.struck = e->GetHitSnowBall();
    f.live = IsLive(e);
    f.threat = IsThreat(e);
    f.fullBall = IsFullBall(e);
    f.onFloor = e->GetCollBottom();
    f.tiles = e->GetTileCollision();
    f.position = e->GetPosition();
    // The flight comes back through the argument, and the result says whether there is one;
    // CarryFlights passes over foes without it.
    f.flying = e->GetGudFlight(f.flight);
    return f;
}

engine::Rect Reach(enObjectTag tag, const engine::Rect& body) {
    if (!KeepsItsColumn(tag)) return body;
    // The origin moves by one margin and the size grows by two, so the box stays centred on the
    // body: one spanning y 300 to 400 reaches from 200 to 500.
    return engine::Rect(body.origin.x - kColumnMargin, body.origin.y - kColumnReach,
                        body.size.width + 2 * kColumnMargin, body.size.height + 2 * kColumnReach);
}

Hero SeeHero(const CBasicCharObject* player) {
    Hero h{};
    h.body = player->GetRect(false);
    h.prev = player->GetPrevRect();
    h.onFloor = player->GetCollBottom();
    h.facing = player->GetDirectionState();
    h.facingRight = h.facing == DIRECTION_RIGHT;
    h.pushing = player->GetPushSnowBall();
    h.pushingBall = h.pushing && player->GetSnowBallEnemy() != nullptr;
    h.snowRide = player->GetSnowRide();
    h.bubbleRide = player->GetBubbleRide();
    h.canJump = player->GetCollBottom() && player->GetGravityType() != GRAVITY_RISE && player->GetSpriteType() != 8 &&
                player->GetJumpAccDelay() >= player->GetJumpDelay() && !player->GetBubbleRide();
    const sCharacterData data = player->GetCharacterData();
    h.fast = player->GetSpeed();
    h.walkSpeed = static_cast<float>(h.fast ? data.nMvSpd2 : data.nMvSpd);
    h.jumpSpeed = static_cast<float>(h.fast ? data.nJpSpd2 : data.nJpSpd);
    return h;
}

// Appends without emptying `into`, so the caller clears the list first.
template <class Fn>
void ForEachMover(const engine::Array* list, std::vector<Mover>& into, Fn&& keep) {
    ForEachObject<CBasicObject>(list, [&](CBasicObject* o) {
        if (keep(o)) into.push_back({o->GetRect(false), o->GetPrevRect()});
    });
}

}  // namespace

bool KeepsItsColumn(enObjectTag boss) { return boss == OBJECT_TAG_BOSS20; }

// ahead[k] holds the flight after k + 1 frames. With one entry stored, asking for frame 3 steps
// twice more and returns ahead[2]. New steps go through `enemy`, which must therefore still exist.
engine::Vec2 Foe::FlightAt(int frames) const {
    if (frames <= 0) return flight.position;
    while (ahead.size() < static_cast<std::size_t>(frames))
        ahead.push_back(enemy->GudFlightStep(ahead.empty() ? flight : ahead.back(), 1.0f / kFramesPerSecond));
    return ahead[static_cast<std::size_t>(frames) - 1].position;
}

namespace {

// The same flight to the bit: the steps from it are the same.
bool SameFlight(const CBasicEnemyObject::sGudFlight& a, const CBasicEnemyObject::sGudFlight& b) {
    // Bits are compared rather than values, so 0.0 and -0.0 count as different.
    auto same = [](float x, float y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    return same(a.position.x, b.position.x) && same(a.position.y, b.position.y) && same(a.pullX, b.pullX) &&
           same(a.pullY, b.pullY) && same(a.time, b.time) && a.passX == b.passX && a.reachEnd == b.reachEnd;
}

}  // namespace

void Snapshot::CarryFlights() {
    for (Foe& f : foes) {
        if (!f.flying) continue;
        auto last = std::find_if(m_vecCarried.begin(), m_vecCarried.end(),
                                 [&](const Carried& c) { return c.enemy == f.enemy; });
        // A flight that did not go as predicted matches nothing here; its `ahead` stays empty and
        // FlightAt steps it afresh.
        if (last == m_vecCarried.end() || last->ahead.empty() || !SameFlight(last->ahead.front(), f.flight)) continue;
        // The first entry is the present now and is dropped: predictions for frames 1 to 5 become
        // those for frames 1 to 4.
        f.ahead.assign(last->ahead.begin() + 1, last->ahead.end());
    }
}

// `player` must not be null.
void Snapshot::Take(const CBasicCharObject* player) {
    CObjectManager* objects = CObjectManager::GetSingleton();
    hero = SeeHero(player);

    surfaces.clear();
    for (const sTileObjectInfo* shape : CMapManager::GetSingleton()->GetTileObjectInfo()) {
        // Ramps lead on from the floor they stand on; only flat tops count as floors.
        if (shape == nullptr || !shape->top || shape->type != TILE_STATE_NONE) continue;
        const engine::Rect& r = shape->rect;
        surfaces.push_back({r.origin.x, r.origin.x + r.size.width, r.origin.y + r.size.height});
    }
    // Both stay -1 without floors, and BottomTop may not be called then. Among floors of equal
    // height the first one listed wins.
    bottom = top = -1;
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
        const int n = static_cast<int>(i);
        if (bottom < 0 || surfaces[i].top < surfaces[static_cast<std::size_t>(bottom)].top) bottom = n;
        if (top < 0 || surfaces[i].top > surfaces[static_cast<std::size_t>(top)].top) top = n;
    }

    // This has to come before foes.clear(), which would destroy the predictions.
    m_vecCarried.clear();
    for (Foe& f : foes)
        if (!f.ahead.empty()) m_vecCarried.push_back({f.enemy, std::move(f.ahead)});
    foes.clear();
    ForEachObject<CBasicEnemyObject>(objects->GetEnemy(), [&](CBasicEnemyObject* e) { foes.push_back(SeeFoe(e)); });
    CarryFlights();
    // Ghosts are not carried over, so their look-ahead starts empty each frame.
    ghosts.clear();
    ForEachObject<CBasicEnemyObject>(objects->GetEnemyGhost(),
                                     [&](CBasicEnemyObject* e) { ghosts.push_back(SeeFoe(e)); });
    ghostCount = objects->GetEnemyGhost() != nullptr ? objects->GetEnemyGhost()->count() : 0;
    shots.clear();
    ForEachMover(objects->GetEnemyBullet(), shots, [](CBasicObject*) { return true; });
    bubbles.clear();
    ForEachMover(objects->GetBubbleBall(), bubbles, [](CBasicObject*) { return true; });
    thorns.clear();
    ForEachMover(objects->GetSpecial(), thorns, [](CBasicObject* o) { return o->GetObjectTag() == OBJECT_TAG_THORN; });

    bosses.clear();
    ForEachObject<CBossCharObject>(objects->GetBoss(), [&](CBossCharObject* b) {
        const enObjectTag tag = b->GetObjectTag();
        bosses.push_back({b, b->GetRect(false), b->GetPrevRect(), Reach(tag, b->GetRect(false)),
                          Reach(tag, b->GetPrevRect()), b->GetBossDead()});
    });
    // Chosen only once the list is complete, because a growing vector may move its elements and
    // leave the pointer dangling. It stays null when no boss is alive.
    liveBoss = nullptr;
    for (const Boss& b : bosses)
        if (liveBoss == nullptr && !b.dead) liveBoss = &b;

    items.clear();
    ForEachObject<CBasicItemObject>(objects->GetItem(), [&](CBasicItemObject* i) {
        items.push_back({i->GetRect(false), i->GetItemType()});
    });
}

int Snapshot::SurfaceUnder(float x, float feet) const {
    int best = -1;
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
        const Surface& s = surfaces[i];
        // A body may overhang either end by half its width, and a floor may lie up to 4 above the
        // feet: feet at 96 still find a top at 100, feet at 95 do not.
        if (x < s.left - kHalfBody || x > s.right + kHalfBody || s.top > feet + 4.0f) continue;
        if (best < 0 || s.top > surfaces[static_cast<std::size_t>(best)].top) best = static_cast<int>(i);
    }
    return best;
}

int Snapshot::SurfaceOf(const engine::Rect& body) const { return SurfaceUnder(CentreX(body), body.origin.y); }

int Snapshot::LandingFrom(int from, float x) const {
    // `from` must be a valid index, not -1. The second search starts at kFieldWidth as a height,
    // so it can find floors above `from`, and it still gives -1 if none lies at x.
    const int below = SurfaceUnder(x, surfaces[static_cast<std::size_t>(from)].top - 1.0f);
    // Through a hole in the bottom floor the body comes back at the top of the screen.
    return below >= 0 ? below : SurfaceUnder(x, kFieldWidth);
}

bool Snapshot::InBossReach(float x, float feet) const {
    // The box is centred on x and rises from the feet.
    const engine::Rect body(x - kHalfBody, feet, 2 * kHalfBody, kBodyHeight);
    for (const Boss& b : bosses)
        if (!b.dead && b.reach.intersectsRect(body)) return true;
    return false;
}

bool Snapshot::BossBlocksMove(float x, float from, float to) const {
    // Three heights are sampled: a move from 100 to 300 tests feet at 100, 300 and 200, each with
    // the full body height above them.
    return InBossReach(x, from) || InBossReach(x, to) || InBossReach(x, (from + to) / 2);
}

}  // namespace autoplay
}  // namespace testsupport
