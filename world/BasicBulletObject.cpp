/*
 * Supplies the contact and flight logic that projectiles share. Tile tests are swept: chosen
 * points of the body are followed from the frame-start rectangle to the current one, so a fast
 * shot cannot skip a thin edge between two frames. Player, enemy, boss and bubble tests compare
 * the current rectangles for overlap instead. A contact ends in the virtual ExplosionBullet, which
 * is empty at this level and leaves m_bExplosion untouched. afterRemoveBullet later reads that
 * flag and the team to choose a removal queue.
 */
#include "world/BasicBulletObject.h"

#include <cmath>

#include "bosses/BubbleBallObject.h"
#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "enemies/BasicEnemyObject.h"
#include "map/TileObjectInfo.h"
#include "world/BasicCharObject.h"
#include "world/CollisionManager.h"
#include "world/ObjectManager.h"
#include "world/SnowBallObject.h"

namespace {

// A point of a rectangle (x, y, width, height) that a sweep path follows from the frame-start
// rectangle to the current one.
using PathPoint = engine::Vec2 (*)(const engine::Rect&);

// A rectangle's origin is its lower left corner and y grows upward, so adding the height gives the
// top edge.
engine::Vec2 LowerLeft(const engine::Rect& r) { return {r.origin.x, r.origin.y}; }
engine::Vec2 LowerRight(const engine::Rect& r) { return {r.origin.x + r.size.width, r.origin.y}; }
engine::Vec2 LowerMiddle(const engine::Rect& r) { return {r.origin.x + r.size.width / 2, r.origin.y}; }
engine::Vec2 UpperMiddle(const engine::Rect& r) { return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height}; }
engine::Vec2 LeftMiddle(const engine::Rect& r) { return {r.origin.x, r.origin.y + r.size.height / 2}; }
engine::Vec2 RightMiddle(const engine::Rect& r) { return {r.origin.x + r.size.width, r.origin.y + r.size.height / 2}; }

// Whether the edge from..to crosses any of the paths, tried in the order given.
template <std::size_t N>
bool CrossesAny(const engine::Vec2& from, const engine::Vec2& to, const engine::Rect& prev, const engine::Rect& cur,
                const PathPoint (&paths)[N]) {
    engine::Vec2 hit;
    for (PathPoint path : paths) {
        // The crossing point is discarded; callers need just the yes or no.
        if (IntersectSegments(from, to, path(prev), path(cur), hit)) return true;
    }
    return false;
}

CGameManager* Game() { return CSingleton<CGameManager>::GetSingleton(); }

}  // namespace

CBasicBulletObject::CBasicBulletObject() {
    SetPlistName("zwoptex/fx_01.plist");
    SetObjectTag(OBJECT_TAG_FX_01);
}

void CBasicBulletObject::SetCollistionRect() {
    if (m_pPlistInfo == nullptr) return;
    m_rtCollision = engine::Rect(8, 8, -16, -16);
    // The frame-start rectangle is made equal to the current one, so the next sweep starts from
    // here and not from a stale place.
    SetPrevRect(GetRect(false));
}

// The sprite type must be chosen beforehand, because the current one is passed on to build the
// sprite. The power and range flags have no effect at this level.
void CBasicBulletObject::Init(const engine::Vec2& point, enDirectionState facing, bool /*power*/, bool /*range*/,
                              enTeamType team) {
    CAnimationObject::Init(point, facing, GetSpriteType());
    m_eTeamType = team;
}

void CBasicBulletObject::BulletProcess(float dt) { UpdateFrame(dt); }

bool CBasicBulletObject::SweepSlope(const sTileObjectInfo* tile) {
    const auto* slope = dynamic_cast<const sSlopeTileObjectInfo*>(tile);
    if (slope == nullptr) return false;
    const engine::Rect prev = GetPrevRect(), cur = GetRect(false);
    static constexpr PathPoint kLeft[] = {LeftMiddle};
    static constexpr PathPoint kRight[] = {RightMiddle};
    bool crossed = false;
    // Each slope type is tested on one segment with the middle of one body side: the left side for
    // SLOPE_1, the right side for SLOPE_2. Any other type leaves crossed false.
    if (tile->type == TILE_STATE_SLOPE_1) crossed = CrossesAny(slope->pt[1], slope->pt[2], prev, cur, kLeft);
    else if (tile->type == TILE_STATE_SLOPE_2) crossed = CrossesAny(slope->pt[3], slope->pt[0], prev, cur, kRight);
    if (crossed) ExplosionBullet();
    return crossed;
}

// Follows both lower corners against the top edge. For a tile at (0, 0) sized 32 by 32 the edge
// runs from (0, 32) to (32, 32), and a corner dropping from (10, 40) to (10, 30) crosses it.
bool CBasicBulletObject::SweepTop(const sTileObjectInfo* tile) {
    if (!tile->top) return false;
    const engine::Rect& t = tile->rect;
    static constexpr PathPoint kLower[] = {LowerLeft, LowerRight};
    const bool crossed =
        CrossesAny({t.origin.x, t.origin.y + t.size.height}, {t.origin.x + t.size.width, t.origin.y + t.size.height},
                   GetPrevRect(), GetRect(false), kLower);
    if (crossed) ExplosionBullet();
    return crossed;
}

bool CBasicBulletObject::SweepSides(const sTileObjectInfo* tile) {
    const engine::Rect& t = tile->rect;
    const float top = t.origin.y + t.size.height;
    // The centre line is followed here, so a shot sinks half its width into a side before it
    // counts as a crossing.
    static constexpr PathPoint kMiddle[] = {LowerMiddle, UpperMiddle};
    const struct {
        bool on;
        float x;
    } sides[] = {{tile->left, t.origin.x}, {tile->right, t.origin.x + t.size.width}};
    for (const auto& side : sides) {
        if (side.on && CrossesAny({side.x, top}, {side.x, t.origin.y}, GetPrevRect(), GetRect(false), kMiddle)) {
            ExplosionBullet();
            return true;
        }
    }
    return false;
}

void CBasicBulletObject::CollisionObjectAndTile(const sTileObjectInfo* tile) {
    if (tile == nullptr) return;
    if (tile->type != TILE_STATE_NONE) {
        SweepSlope(tile);
        return;
    }
    // The sides are tried only when the top was not crossed, which keeps one tile from exploding
    // the projectile twice.
    if (!SweepTop(tile)) SweepSides(tile);
}

void CBasicBulletObject::CollisionObjectAndWall(const engine::Rect& screen) {
    const engine::Rect r = GetRect(false);
    // Touching the edge is still inside: with a right edge at 800, a body 16 wide explodes at x
    // 785 but not at x 784.
    if (screen.origin.x > r.origin.x || r.origin.x + r.size.width > screen.origin.x + screen.size.width)
        ExplosionBullet();
}

void CBasicBulletObject::CollisionObjectAndPlayer(CBasicObject* player) {
    SetCollision(false);
    if (player == nullptr || !IsRectOverlap(GetRect(false), player->GetRect(false))) return;
    auto* character = static_cast<CBasicCharObject*>(player);
    // A player who cannot be hurt takes no damage, yet the projectile is still used up.
    if (CCollisionManager::IsPlayerHurtable(character)) character->HitDamage(this);
    ExplosionBullet();
}

void CBasicBulletObject::CollisionObjectAndEnemy(CBasicObject* enemy) { HitEnemy(enemy); }

bool CBasicBulletObject::HitEnemy(CBasicObject* other) {
    auto* enemy = static_cast<CBasicEnemyObject*>(other);
    if (enemy == nullptr || enemy->GetHitSnowBall() || enemy->IsBulletCollstion()) return false;
    if (!IsRectOverlap(GetRect(false), enemy->GetRect(false))) return false;
    // The level is read before HitDamage, so the score depends on the enemy's state before this
    // hit.
    if (enemy->GetSnowBallLevel() != SNOWBALL_LEVEL_FULL) Game()->AddScore(10);
    enemy->HitDamage(this);
    ExplosionBullet();
    return true;
}

void CBasicBulletObject::CollisionObjectAndBoss(CBasicObject* boss) {
    if (boss == nullptr || !IsRectOverlap(GetRect(false), boss->GetRect(false))) return;
    Game()->AddScore(10);
    ExplosionBullet();
    static_cast<CBasicCharObject*>(boss)->HitObject(nullptr);
}

void CBasicBulletObject::CollisionObjectAndBubble(CBasicObject* bubble) {
    // A projectile that has already exploded must not strike a bubble as well.
    if (bubble == nullptr || m_bExplosion) return;
    const int32_t type = bubble->GetSpriteType();
    if (type == 126 || type == 128) return;
    if (!IsRectOverlap(GetRect(false), bubble->GetRect(false))) return;
    ExplosionBullet();
    static_cast<CBubbleBallObject*>(bubble)->CollisionObjectAndBullet(nullptr);
}

bool CBasicBulletObject::IsMeltable(CBasicObject* other) {
    auto* enemy = static_cast<CBasicEnemyObject*>(other);
    return enemy != nullptr && enemy->GetCharacterState() == CHAR_STATE_SNOWBALL && !enemy->GetHitSnowBall() &&
           !enemy->IsBulletCollstion();
}

engine::Vec2 CBasicBulletObject::GetArcPoint(float power, float angle, float accX, float accY, float timeX,
                                             float timeY) const {
    // The cosine and sine take radians: 90 degrees becomes about 1.571.
    const float radians = angle * 3.14159265358979f / 180.0f;
    return engine::Vec2(m_ptStart.x + GetArcDisplacement(power, std::cos(radians), accX, timeX),
                        m_ptStart.y - GetArcDisplacement(power, std::sin(radians), accY, timeY));
}

engine::Vec2 CBasicBulletObject::StartForward(const engine::Vec2& point) {
    // Any facing other than left counts as right. With point.x 100 and fXEnd 200, a right shot
    // starts at 117 and ends at 317, a left one starts at 83 and ends at -117. m_ptStart is not
    // set here; the caller gets the start as the result.
    const float side = GetDirectionState() == DIRECTION_LEFT ? -1.0f : 1.0f;
    const engine::Vec2 start(point.x + side * 17.0f, point.y);
    m_ptEnd.x = start.x + side * m_sTransObjectInfo.fXEnd;
    return start;
}

bool CBasicBulletObject::StepToEndX(engine::Vec2& point, float dt) {
    sTransObjectInfo& trans = m_sTransObjectInfo;
    if (trans.bReachXEnd) return false;
    const bool left = GetDirectionState() == DIRECTION_LEFT;
    point.x += (left ? -trans.fPower : trans.fPower) * dt;
    // Overshoot is cut back to the end point. Going right from 310 with power 300 and dt 0.05
    // gives 325, which becomes 317 if the end is there. Later calls return false without moving,
    // so true comes once until the flag is cleared.
    if (left ? point.x > m_ptEnd.x : point.x < m_ptEnd.x) return false;
    point.x = m_ptEnd.x;
    trans.bReachXEnd = true;
    return true;
}

void CBasicBulletObject::afterRemoveBullet() {
    if (!m_bExplosion) return;
    CObjectManager* objects = CSingleton<CObjectManager>::GetSingleton();
    // A projectile without a team is put in neither queue.
    if (m_eTeamType == TEAM_PLAYER) objects->AddRemovePlayerBullet(this);
    else if (m_eTeamType == TEAM_ENEMY) objects->AddRemoveEnemyBullet(this);
}
