// Vertical motion, slopes, and the terrain, screen-edge and enemy contacts of the enemy base.
#include <cstdlib>

#include "core/GameHelper.h"
#include "enemies/BasicEnemyObject.h"

namespace {

constexpr float kSpawnDropSpeed = 500.0f;
// The ordinary fall gets here after about 0.85 seconds, since 150 + 50 * 0.854 + 490 * 0.73 is
// about 550. Up to then the fall keeps speeding up.
constexpr float kFallSpeedMax = 550.0f;
constexpr float kFeetOffset = 40.0f;  // the position stands this far above the rectangle's bottom
// Serves both as the height an enemy is put at and as the distance its flight points are raised by
// in correctionY.
constexpr float kWrapTo = 710.0f;
constexpr float kBottomFloor = 72.0f;  // guards at or below it walk off the screen

// Half the low side jumps found at a block are dropped.
bool DropHalf() { return std::rand() % 10 <= 4; }

// OBJECT_TAG_GUD30 is left out on purpose of the height test in WalkerAtScreenEdge: that guard
// leaves at any height, these three only at or below kBottomFloor.
bool IsWalkOffGuard(int tag) { return tag == OBJECT_TAG_GUD10 || tag == OBJECT_TAG_GUD40 || tag == OBJECT_TAG_GUD50; }

}  // namespace

// ---------------------------------------------------------------------------
// Rising, falling, slopes and the wrap

void CBasicEnemyObject::afterGravityReverse(float dt) {
    // Clearing both counters while rising makes the next fall start from its lowest speed instead
    // of going on from an earlier one.
    m_fFallDistance = 0.0f;
    m_fFallTime = 0.0f;
    m_ptCurPosition.y += (m_bBounce ? 2.0f : 1.0f) * m_fJumpSpeed * dt;
    // Jumps in the other directions keep rising past this point, as this method does not end them.
    const bool switchesHere = m_eJumpDirection == JUMP_DIR_NONE || m_eJumpDirection == JUMP_DIR_HIGH_LEFT ||
                              m_eJumpDirection == JUMP_DIR_HIGH_RIGHT;
    // The apex: from here tile tops catch the enemy again.
    if (switchesHere && m_ptJumpEndPosition.y <= GetRect(false).origin.y) {
        m_bTileCollision = true;
        m_nGravityType = GRAVITY_ON;
    }
}

// Handles three cases in order: the spawn drop at a constant speed, standing, and the free fall.
// The spawn drop returns first, so it counts neither fall time nor fall distance.
void CBasicEnemyObject::afterGravityOn(float dt) {
    if (m_eJumpDirection == JUMP_DIR_SPAWN_DROP) {
        m_ptCurPosition.y -= kSpawnDropSpeed * dt;
        return;
    }
    // The tile tests sweep from the previous rectangle to the present one, so a standing enemy has
    // to move down a little to cross the top again. The landing then puts it back at its proper
    // height.
    if (OnGround()) {
        // Pressed into the floor so that this frame's tile test finds it again.
        m_ptCurPosition.y -= 2.0f * m_fMoveSpeed * dt;
        m_fFallDistance = 0.0f;
        return;
    }
    m_fFallTime += dt;
    const float t = m_fFallTime;
    float speed;
    // Speed grows with the time fallen, and the start value depends on the state: 0 after a jump
    // up or for a bouncing ball, 300 for any other snowball, 150 otherwise. The bouncing ball must
    // be tested before the plain snowball, or it would take the faster start.
    if (CurrentState() == CHAR_STATE_JUMP_UP) speed = 50.0f * t + 490.0f * t * t;
    else if (CurrentState() == CHAR_STATE_SNOWBALL && m_bBounce) speed = 50.0f * t + 980.0f * t * t;
    else if (CurrentState() == CHAR_STATE_SNOWBALL) speed = 300.0f + 50.0f * t + 490.0f * t * t;
    else speed = 150.0f + 50.0f * t + 490.0f * t * t;
    if (speed >= kFallSpeedMax) speed = kFallSpeedMax;
    m_ptCurPosition.y -= speed * dt;
    // Adds the capped speed, so the distance matches what the position really moved this frame.
    m_fFallDistance += speed * dt;
}

void CBasicEnemyObject::DriftOnSlope(float dt) {
    // A partly snowed enemy stays put on a slope; a bare one or a finished ball may slide.
    if (m_eSnowBallLevel != SNOWBALL_LEVEL_NONE && m_eSnowBallLevel != SNOWBALL_LEVEL_FULL) return;
    if (m_fWaitTime > 0.0f) return;
    const float drift = static_cast<float>(m_sCharacterData.nSlope) * dt;
    // m_eSlopeTile comes from CollisionObjectAndSlope. With nSlope at 60 and a frame of 0.02
    // seconds the shift is 1.2 units, to the right on the first kind of slope and to the left on
    // the second.
    if (m_eSlopeTile == TILE_STATE_SLOPE_1) m_ptCurPosition.x += drift;
    else if (m_eSlopeTile == TILE_STATE_SLOPE_2) m_ptCurPosition.x -= drift;
}

void CBasicEnemyObject::afterSlope(float dt) {
    if (CurrentState() == CHAR_STATE_MOVE || CurrentState() == CHAR_STATE_ATTACK) DriftOnSlope(dt);
}

void CBasicEnemyObject::correctionY() {
    m_ptCurPosition.y = kWrapTo;
    SetPosition(m_ptCurPosition, false);
    // Without this the next sweep would run from the bottom of the screen to the top and could
    // cross every tile top between them.
    m_rtPrevRect = GetRect(false);
    // A dying enemy goes on with its flight from the top.
    if (CurrentState() == CHAR_STATE_DYING) {
        m_ptFlightStart.y += kWrapTo;
        // CollisionObjectAndTop ignores tops while the enemy is above this height, so it has to
        // move up along with the enemy.
        m_ptKnockOut.y += kWrapTo;
    }
}

// ---------------------------------------------------------------------------
// Tiles

void CBasicEnemyObject::CollisionObjectAndTile(const sTileObjectInfo* shape) {
    // Slopes are dealt with on their own, then the top, and the sides last. The halved height
    // below matters only to the sides, because the slope and top tests use just the rectangle's
    // origin and width.
    if (shape == nullptr) return;
    engine::Rect r = GetRect(false);
    r.size.height /= 2.0f;  // only the lower half of the body meets tile sides
    const engine::Rect& p = m_rtPrevRect;
    if (shape->type != TILE_STATE_NONE) {
        CollisionObjectAndSlope(shape, r, p);
        return;
    }
    // A landing ends the test, so the tile an enemy stands on cannot also block it sideways.
    const bool landed = shape->top && CollisionObjectAndTop(shape, r, p);
    const int state = CurrentState();
    if (landed || state == CHAR_STATE_CLIMB || state == CHAR_STATE_JUMP_DOWN) return;
    // A dash in its run stands a little higher against block sides.
    if (m_eObjectTag == OBJECT_TAG_DASH && m_eSpriteType == SPRITE_ENEMY_ATTACK && m_nGravityType == GRAVITY_NONE)
        r.origin.y += 5.0f;
    const engine::Rect& s = shape->rect;
    // The heights tested are the bottom and the middle of the body. With the bottom at 100 and a
    // full height of 60 these are 100 and 130, and one of them must lie within the shape, ends
    // included.
    const auto within = [&s](float y) { return s.origin.y <= y && y <= s.origin.y + s.size.height; };
    if (!within(r.origin.y) && !within(r.origin.y + r.size.height)) return;
    const float sLeft = s.origin.x, sRight = s.origin.x + s.size.width;
    // The shape's left edge must lie strictly inside the body's width, so merely touching it does
    // not block. A left edge stops movement to the right, and a right edge movement to the left.
    if (shape->left && r.origin.x < sLeft && sLeft < r.origin.x + r.size.width) BlockedSide(shape, r, true);
    if (shape->right && r.origin.x < sRight && sRight < r.origin.x + r.size.width) BlockedSide(shape, r, false);
}

// Follows the middle of the body's bottom from the last frame to this one and looks for the first
// segment that path crosses. A rising enemy passes through slopes.
void CBasicEnemyObject::CollisionObjectAndSlope(const sTileObjectInfo* shape, const engine::Rect& r,
                                                const engine::Rect& p) {
    const auto* slope = dynamic_cast<const sSlopeTileObjectInfo*>(shape);
    if (slope == nullptr || m_nGravityType == GRAVITY_RISE) return;
    const engine::Vec2* P = slope->pt;
    const engine::Vec2 from(p.origin.x + p.size.width / 2.0f, p.origin.y);
    const engine::Vec2 to(r.origin.x + r.size.width / 2.0f, r.origin.y);
    const bool first = shape->type == TILE_STATE_SLOPE_1;
    // The surface first, then the two edges of the slope's foot and top.
    const float half = r.size.width / 2.0f;
    const engine::Vec2 segments[3][2] = {
        {first ? P[1] : P[0], first ? P[2] : P[3]},
        {P[0], P[1]},
        {first ? engine::Vec2(P[2].x - half, P[3].y) : engine::Vec2(P[3].x + half, P[2].y), first ? P[2] : P[3]},
    };
    int hit = -1;
    engine::Vec2 meet;
    // Stops at the first hit, so the surface wins over the two edges when the path crosses more
    // than one.
    for (int i = 0; i < 3 && hit < 0; ++i) {
        if (IntersectSegments(from, to, segments[i][0], segments[i][1], meet)) hit = i;
    }
    if (hit < 0) return;
    if (CurrentState() == CHAR_STATE_DYING && r.origin.y > p.origin.y) return;  // rising in the death flight
    // Only a hit on the surface itself records the slope for DriftOnSlope; meeting an edge lifts
    // the enemy without changing the recorded kind.
    if (hit == 0) m_eSlopeTile = static_cast<enTileObjectState>(shape->type);
    // One unit above the surface under the position; a slope of no run is flat at its lower end.
    const float x = m_ptPosition.x;
    SetPosition(engine::Vec2(x, GetSlopeSurfaceY(*slope, x) + kFeetOffset), false);
    m_bCollBottom = true;
    SetCollision(true);
}

// Sweeps both bottom corners and the bottom's middle from the last frame to this one. At 550 units
// a second and 60 frames a second a fall covers about 9 units per frame, which an overlap test on
// a thin top could miss. Returns true only on a landing.
bool CBasicEnemyObject::CollisionObjectAndTop(const sTileObjectInfo* shape, const engine::Rect& r,
                                              const engine::Rect& p) {
    // A knocked-out enemy ignores tops above the height where it was struck.
    if (m_bHitSnowBall && m_ptPosition.y > m_ptKnockOut.y) return false;
    const engine::Rect& s = shape->rect;
    const float top = s.origin.y + s.size.height;
    const engine::Vec2 e1(s.origin.x, top), e2(s.origin.x + s.size.width, top);
    engine::Vec2 meet;
    const bool crossed = IntersectSegments(e1, e2, p.origin, r.origin, meet) ||
                         IntersectSegments(e1, e2, engine::Vec2(p.origin.x + p.size.width, p.origin.y),
                                           engine::Vec2(r.origin.x + r.size.width, r.origin.y), meet) ||
                         IntersectSegments(e1, e2, engine::Vec2(p.origin.x + p.size.width / 2.0f, p.origin.y),
                                           engine::Vec2(r.origin.x + r.size.width / 2.0f, r.origin.y), meet);
    // The crossing test does not tell up from down, so a rising enemy has to be ruled out here, or
    // it would snap onto the tops it jumps through.
    if (!crossed || m_nGravityType == GRAVITY_RISE || m_fTileTopSkipTime > 0.0f) return false;
    // A top at 100 puts the position at 140, which leaves the feet exactly on it.
    SetPosition(engine::Vec2(m_ptPosition.x, top + kFeetOffset), false);
    m_bCollBottom = true;
    // Sticking out over the shape's end in the facing, away from the screen edges.
    const bool over = (m_eDirectionState == DIRECTION_LEFT && s.origin.x >= r.origin.x) ||
                      (m_eDirectionState == DIRECTION_RIGHT && r.origin.x + r.size.width >= s.origin.x + s.size.width);
    if (over && r.origin.x > 2.0f && r.origin.x + r.size.width < PlayFieldWidth()) m_bTileEnd = true;
    return true;
}

// The flag right means the body's right part meets the shape's left edge. The cases run from the
// dying flight through the bouncing ball and a jump under way to the walker, which looks for a
// jump first and is blocked if none is taken.
void CBasicEnemyObject::BlockedSide(const sTileObjectInfo* shape, const engine::Rect& r, bool right) {
    const enDirectionState toward = right ? DIRECTION_RIGHT : DIRECTION_LEFT;
    bool& mayMove = right ? m_bMoveRight : m_bMoveLeft;
    if (m_bHitSnowBall) {
        // A dying enemy bounces off the side it flies into.
        const float edge = right ? shape->rect.origin.x : shape->rect.origin.x + shape->rect.size.width;
        const float centre = r.origin.x + r.size.width / 2.0f;
        // It turns only when facing the edge: with the centre at 100 and the edge at 110, facing
        // right turns and facing left does not. This keeps it from flipping back while it still
        // overlaps the side.
        const bool edgeLeft = right ? edge <= centre : edge < centre;
        if ((edgeLeft && m_eDirectionState == DIRECTION_LEFT) || (!edgeLeft && m_eDirectionState == DIRECTION_RIGHT))
            SetChangeDirection(true);
        return;
    }
    if (m_bBounce) {
        if (m_eDirectionState == toward) SetChangeDirection(true);
        return;
    }
    // No new jump is sought during a jump; the enemy merely stops moving sideways.
    if (m_eJumpDirection != JUMP_DIR_NONE) {
        mayMove = false;
        return;
    }
    engine::Vec2 landing;
    const enJumpDirection low = right ? JUMP_DIR_UP_RIGHT : JUMP_DIR_UP_LEFT;
    enJumpDirection d = low;
    bool found = FindJump(d, landing);
    // Moving left the beast tries the high jump only from the fourth world on.
    const bool beastHigh =
        m_eMonsterType == MONSTER_BEAST && (right || CGameManager::GetSingleton()->GetCurrentLevel() > 29);
    // A fireball tries the high jump in two draws out of ten, and only when no low one was found.
    if (!found && (beastHigh || (m_eMonsterType == MONSTER_FIREBALL && std::rand() % 10 <= 1))) {
        d = right ? JUMP_DIR_HIGH_RIGHT : JUMP_DIR_HIGH_LEFT;
        found = FindJump(d, landing);
    }
    // A high jump has changed d by now, so it is not subject to this draw.
    if ((found || m_eMonsterType == MONSTER_FIREBALL) && d == low && DropHalf()) found = false;
    if (m_eObjectTag == OBJECT_TAG_DASH) {
        // A dash in its run does not jump here. Otherwise this is a second draw, so a low jump
        // survives both about one time in four.
        if (m_eSpriteType == SPRITE_ENEMY_ATTACK || DropHalf()) found = false;
    }
    if (found && (right ? TileJumpRight() : TileJumpLeft())) {
        if (d == low) landing.y += 7.0f;
        mayMove = false;
        SetJumpDirection(d, landing);
        // Only a high jump taken (not one the patrol refused) has a sideways step to climb.
        if (d != low && m_eJumpDirection == d) m_fSideDistance = 20.0f;
        return;
    }
    bool& blocked = right ? m_bCollRight : m_bCollLeft;
    // A full snowball is stopped without being marked as blocked, and neither is an enemy facing
    // away from the side.
    if (m_eSnowBallLevel != SNOWBALL_LEVEL_FULL && m_eDirectionState == toward) blocked = true;
    mayMove = false;
}

// ---------------------------------------------------------------------------
// Screen edges

void CBasicEnemyObject::CollisionObjectAndWall(const engine::Rect& S) {
    // Cleared on each call, so it tells whether this very call met an edge and handled it as a
    // turn.
    m_bEdgeTurn = false;
    const engine::Rect r = GetRect(false);
    if (IsTurn() || m_eSpriteType == SPRITE_ENEMY_ATTACK) {
        WalkerAtScreenEdge(S, r);
        return;
    }
    if (m_eSnowBallLevel == SNOWBALL_LEVEL_FULL) FullSnowBallAtScreenEdge(S, r);
}

void CBasicEnemyObject::PassedScreenSides(const engine::Rect& S, const engine::Rect& r, bool& left, bool& right) const {
    // The facing is part of the test, so an enemy that has already turned back is not turned again
    // while it is still partly outside.
    left = S.origin.x > r.origin.x && m_eDirectionState == DIRECTION_LEFT;
    right = r.origin.x + r.size.width > S.origin.x + S.size.width && m_eDirectionState == DIRECTION_RIGHT;
}

void CBasicEnemyObject::PutAtScreenSide(const engine::Rect& S, const engine::Rect& r, bool left) {
    const float screenRight = S.origin.x + S.size.width;
    // The point given here is the rectangle's lower left corner, not the position 40 units above
    // the bottom. On a screen from 0 to 480, a body 40 wide goes to 440 at the right side.
    SetPosition(engine::Vec2(left ? S.origin.x : screenRight - r.size.width, r.origin.y), true);
}

void CBasicEnemyObject::TurnAtScreenSide(const engine::Rect& S, const engine::Rect& r) {
    bool left = false, right = false;
    PassedScreenSides(S, r, left, right);
    if (!left && !right) return;
    PutAtScreenSide(S, r, left);
    SetChangeDirection(true);
    m_bEdgeTurn = true;
}

void CBasicEnemyObject::WalkerAtScreenEdge(const engine::Rect& S, const engine::Rect& r) {
    const int tag = m_eObjectTag;
    const bool guard =
        tag == OBJECT_TAG_GUD10 || tag == OBJECT_TAG_GUD30 || tag == OBJECT_TAG_GUD40 || tag == OBJECT_TAG_GUD50;
    if (guard) {
        // With its bottom at 100 such a guard turns at the edge; at 72 or lower it goes on and
        // leaves once its whole rectangle is outside.
        if (IsWalkOffGuard(tag) && r.origin.y > kBottomFloor) {
            TurnAtScreenSide(S, r);
        } else if (r.origin.x >= S.origin.x + S.size.width || S.origin.x >= r.origin.x + r.size.width) {
            // These guards walk off the screen and are gone.
            Leave();
        }
        return;
    }
    bool left = false, right = false;
    PassedScreenSides(S, r, left, right);
    if (!left && !right) return;
    // A dashing dash keeps its facing.
    const bool keepsFacing = tag == OBJECT_TAG_DASH && CurrentState() == CHAR_STATE_ATTACK;
    PutAtScreenSide(S, r, left);
    // A dash that keeps its facing still gets the edge mark and the movement flags below.
    if (!keepsFacing) SetChangeDirection(true);
    m_bEdgeTurn = true;
    const bool blocks = m_eSnowBallLevel != SNOWBALL_LEVEL_FULL;
    if (left) {
        if (blocks) m_bCollLeft = true;
        m_bMoveLeft = false;
    } else {
        if (blocks) m_bCollRight = true;
        m_bMoveRight = false;
    }
}

void CBasicEnemyObject::FullSnowBallAtScreenEdge(const engine::Rect& S, const engine::Rect& r) {
    if (m_bBounce) {
        TurnAtScreenSide(S, r);
        return;
    }
    // Unlike the walkers, a ball is tested without regard to facing, and touching the edge is
    // enough. A ball resting against the edge therefore has its movement flag cleared on every
    // call.
    if (S.origin.x >= r.origin.x) {
        m_bMoveLeft = false;
        PutAtScreenSide(S, r, true);
    } else if (r.origin.x + r.size.width >= S.origin.x + S.size.width) {
        m_bMoveRight = false;
        PutAtScreenSide(S, r, false);
    }
}

// ---------------------------------------------------------------------------
// Other enemies and bosses

void CBasicEnemyObject::RequestTurn() {
    // The guards' fire takes part in enemy contacts but keeps its direction through them.
    if (m_eObjectTag != OBJECT_TAG_GUD40_FIRE) SetChangeDirection(true);
}

// Handles one pair for both sides, so either enemy may be changed. Both must allow ally contact
// and their rectangles must overlap.
void CBasicEnemyObject::CollisionObjectAndEnemy(CBasicEnemyObject* other) {
    if (other == nullptr || other == this || other->GetHitSnowBall()) return;
    if (!IsAllyCollsion() || !other->IsAllyCollsion()) return;
    const engine::Rect rA = GetRect(false), rB = other->GetRect(false);
    if (!IsRectOverlap(rA, rB)) return;
    // A dead fire bomb sets the fire-wall recovery of the enemy it touches.
    const bool fireA = m_eObjectTag == OBJECT_TAG_GUD40_FIRE, fireB = other->m_eObjectTag == OBJECT_TAG_GUD40_FIRE;
    if (fireA && !fireB && CurrentState() == CHAR_STATE_DEAD) other->SetFireWallRecovery(true);
    if (fireB && !fireA && other->CurrentState() == CHAR_STATE_DEAD) SetFireWallRecovery(true);

    // One enemy that can turn is enough for the turning rules; the blocking rules are for pairs
    // where neither can.
    if (IsTurn() || other->IsTurn()) TurnersMeet(other, rA.origin.x, rB.origin.x);
    else if (!fireA && !fireB) FullSnowBallsBlock(other, rA.origin.x, rB.origin.x);
}

void CBasicEnemyObject::TurnersMeet(CBasicEnemyObject* other, float xA, float xB) {
    CBasicEnemyObject* A = this;
    CBasicEnemyObject* B = other;
    // Facings and turn states are read before any request, so turning A cannot alter the decision
    // about B.
    const bool turnA = A->IsTurn(), turnB = B->IsTurn();
    const bool rightA = A->m_eDirectionState == DIRECTION_RIGHT, leftA = A->m_eDirectionState == DIRECTION_LEFT;
    const bool rightB = B->m_eDirectionState == DIRECTION_RIGHT, leftB = B->m_eDirectionState == DIRECTION_LEFT;
    // A partly snowed enemy, or one turning or recovering, turns those that walk into it.
    const auto pushesBack = [](const CBasicEnemyObject* e) {
        const bool partly = e->CurrentState() == CHAR_STATE_SNOWBALL && e->m_eSnowBallLevel >= SNOWBALL_LEVEL_1 &&
                            e->m_eSnowBallLevel <= SNOWBALL_LEVEL_3;
        return partly || e->IsCoercionTurn();
    };
    // True when the enemy faces the other: at 100 facing right with the other at 130 it holds,
    // facing left it does not. Equal places count as not walking into each other.
    const auto walksInto = [](const CBasicEnemyObject* e, float own, float others) {
        return (e->m_eDirectionState == DIRECTION_LEFT && own > others) ||
               (e->m_eDirectionState == DIRECTION_RIGHT && own < others);
    };

    if (turnA && turnB) {
        // When both go the same way the one behind turns: going right with A at 100 and B at 130,
        // A turns and B walks on.
        if (rightA && rightB) {
            if (xA < xB) A->RequestTurn();
            else if (xB < xA) B->RequestTurn();
        } else if (leftA && leftB) {
            if (xA > xB) A->RequestTurn();
            else if (xB > xA) B->RequestTurn();
        } else if ((rightA && leftB && xA < xB) || (leftA && rightB && xA > xB)) {
            // They face each other, so both turn back.
            A->RequestTurn();
            B->RequestTurn();
        }
    } else if (turnB) {
        // A does not turn by itself, so it affects B only while it is partly snowed or in a forced
        // turn.
        if (pushesBack(A) && walksInto(B, xB, xA)) B->RequestTurn();
    } else if (turnA) {
        if (pushesBack(B) && walksInto(A, xA, xB)) A->RequestTurn();
    }
}

void CBasicEnemyObject::FullSnowBallsBlock(CBasicEnemyObject* other, float xA, float xB) {
    const auto full = [](const CBasicEnemyObject* e) {
        return e->CurrentState() == CHAR_STATE_SNOWBALL && e->m_eSnowBallLevel == SNOWBALL_LEVEL_FULL;
    };
    if (!full(this) || !full(other)) return;
    // At equal places this enemy counts as the left one, so the pair still gets exactly one of
    // each.
    CBasicEnemyObject* left = xA <= xB ? this : other;
    CBasicEnemyObject* right = xA <= xB ? other : this;
    left->m_bCollRight = true;
    right->m_bCollLeft = true;
    // A ball that cannot move passes that on to its neighbour: if the left one rests against the
    // left screen edge, the right one cannot move left either. The movement flags must already be
    // set for this frame by then.
    if (!left->m_bMoveLeft) right->m_bMoveLeft = false;
    if (!right->m_bMoveRight) left->m_bMoveRight = false;
}

bool CBasicEnemyObject::IsBossCollstion(const engine::Rect& /*boss*/) const { return IsTurn(); }

// Tells whether the enemy faces the boss's centre line, without turning it. With the centre at
// 200, facing right gives true at 180 and false at 220; standing exactly on the line gives true
// for either facing.
bool CBasicEnemyObject::checkTurn(const engine::Rect& boss) {
    const float centre = boss.origin.x + boss.size.width / 2.0f;
    return (m_eDirectionState == DIRECTION_RIGHT && m_ptPosition.x <= centre) ||
           (m_eDirectionState == DIRECTION_LEFT && m_ptPosition.x >= centre);
}
