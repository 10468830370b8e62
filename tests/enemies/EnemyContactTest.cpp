// The enemy base's contact rules between frames of the collision pass: the drift downhill
// on a slope, who turns when two enemies meet, and two full snowballs blocking each other.
#include <gtest/gtest.h>

#include "enemies/EnemyFirebreathObject.h"
#include "tests/enemies/KindProbe.h"

using enemytest::EnemyStageTest;
using enemytest::KindProbe;

namespace {

using EnemyContactTest = EnemyStageTest;
using Walker = KindProbe<CBasicEnemyObject>;
using Firebreath = KindProbe<CEnemyFirebreathObject>;

// How far one frame of slope drift moves an enemy, in units of its record's nSlope x dt.
template <class Kind>
float DriftOf(enCharacterState state, enSnowBallLevel level, float wait, enTileObjectState slope) {
    // The case's level, wait and slope go in after Enter, so whatever entering the state leaves in
    // those fields cannot decide the result. Facing stays at the constructor's default: the drift
    // is expected to follow the slope kind and not the way the enemy looks.
    auto* enemy = new Kind(engine::Vec2(300, 48), PATTERN_1);
    enemy->Enter(state);
    enemy->m_eSnowBallLevel = level;
    enemy->m_fWaitTime = wait;
    enemy->m_eSlopeTile = slope;
    // The rate comes from the enemy's own record, so the table holds for both kinds even if their
    // nSlope differs. It must be above zero because the last line divides by it. A function that
    // returns a value cannot use ASSERT_GT, so a bad rate is reported and the function goes on.
    const float rate = static_cast<float>(enemy->GetCharacterData().nSlope);
    EXPECT_GT(rate, 0.0f);
    const float before = enemy->m_ptCurPosition.x;
    // The call goes through the base type, yet the table expects the two kinds to differ in the
    // same state: a full snowball stays put as a Walker and drifts as a Firebreath. The kind's own
    // rule therefore has to be reached from here.
    static_cast<CBasicEnemyObject*>(enemy)->afterSlope(EnemyStageTest::kFrame);
    const float moved = enemy->m_ptCurPosition.x - before;
    enemy->release();
    // Dividing by rate x dt leaves a signed number of drift steps. An enemy moved left by exactly
    // rate x kFrame gives -1, one moved right by as much gives 1, and one that stayed gives 0.
    return moved / (rate * EnemyStageTest::kFrame);
}

// Slope kind 1 drifts an enemy to the right and kind 2 to the left. The base drifts while walking
// or attacking and stays put as a snowball; the firebreath kind drifts while walking or as a full
// snowball and stays put while attacking. A wait time above zero holds a walker even on a slope.
TEST_F(EnemyContactTest, ASlopeDriftsAWalkerOrAFullSnowballDownhillOnly) {
    struct Case {
        const char* what;
        bool firebreath;  // the kind that drifts as a snowball and not while breathing
        enCharacterState state;
        enSnowBallLevel level;
        float wait;
        enTileObjectState slope;
        // Signed, in steps of nSlope x dt: 1 is a full step to the right, -1 a full step to the
        // left, 0 no drift.
        float drift;
    };
    const Case cases[] = {
        {"walking down a slope of kind 1", false, CHAR_STATE_MOVE, SNOWBALL_LEVEL_NONE, 0, TILE_STATE_SLOPE_1, 1},
        {"walking down a slope of kind 2", false, CHAR_STATE_MOVE, SNOWBALL_LEVEL_NONE, 0, TILE_STATE_SLOPE_2, -1},
        {"walking on the flat", false, CHAR_STATE_MOVE, SNOWBALL_LEVEL_NONE, 0, TILE_STATE_NONE, 0},
        {"attacking", false, CHAR_STATE_ATTACK, SNOWBALL_LEVEL_NONE, 0, TILE_STATE_SLOPE_2, -1},
        {"waiting to take off", false, CHAR_STATE_MOVE, SNOWBALL_LEVEL_NONE, 0.3f, TILE_STATE_SLOPE_1, 0},
        {"falling", false, CHAR_STATE_FALL, SNOWBALL_LEVEL_NONE, 0, TILE_STATE_SLOPE_1, 0},
        {"rising", false, CHAR_STATE_JUMP_UP, SNOWBALL_LEVEL_NONE, 0, TILE_STATE_SLOPE_1, 0},
        {"a snowball of the base", false, CHAR_STATE_SNOWBALL, SNOWBALL_LEVEL_FULL, 0, TILE_STATE_SLOPE_1, 0},
        {"a full snowball", true, CHAR_STATE_SNOWBALL, SNOWBALL_LEVEL_FULL, 0, TILE_STATE_SLOPE_2, -1},
        {"a snowball at level 1", true, CHAR_STATE_SNOWBALL, SNOWBALL_LEVEL_1, 0, TILE_STATE_SLOPE_1, 0},
        {"a snowball at level 3", true, CHAR_STATE_SNOWBALL, SNOWBALL_LEVEL_3, 0, TILE_STATE_SLOPE_1, 0},
        {"walking as a firebreath", true, CHAR_STATE_MOVE, SNOWBALL_LEVEL_NONE, 0, TILE_STATE_SLOPE_1, 1},
        {"breathing", true, CHAR_STATE_ATTACK, SNOWBALL_LEVEL_NONE, 0, TILE_STATE_SLOPE_1, 0},
    };
    for (const Case& c : cases) {
        // The kind is a template argument and so is fixed at compile time. The flag in the row can
        // only choose between two ready instances of DriftOf.
        const float drift = c.firebreath ? DriftOf<Firebreath>(c.state, c.level, c.wait, c.slope)
                                         : DriftOf<Walker>(c.state, c.level, c.wait, c.slope);
        // The position is a float near 300, where neighbouring values lie about 0.00003 apart, and
        // the division by a small step enlarges that rounding. Hence a tolerance in place of an
        // exact match.
        EXPECT_NEAR(drift, c.drift, 1e-3f) << c.what;
    }
}

// What an enemy is doing when another meets it.
enum enDoing { WALKING, PARTLY_SNOWED_1, PARTLY_SNOWED_3, FULL_SNOWBALL, TURNING, RECOVERING };

// One side of a meeting, in a form the tables can list. It holds plain values, so the same row can
// build a fresh enemy for either order of the pass.
struct sMeeter {
    enDoing doing;
    enDirectionState facing;
    float x;
};

// Builds an enemy that is already in the middle of what the row describes, standing at height 48.
// The caller owns it and has to release it.
Walker* Meeter(const sMeeter& m) {
    auto* enemy = new Walker(engine::Vec2(m.x, 48), PATTERN_1, m.facing);
    switch (m.doing) {
        case WALKING: enemy->Enter(CHAR_STATE_MOVE); break;
        case TURNING: enemy->Enter(CHAR_STATE_TURN); break;
        case RECOVERING: enemy->Enter(CHAR_STATE_RECOVERY); break;
        // The three remaining values are snowballs. They share one state and differ in level,
        // which is set after Enter so that the row's level is the one that stands. What is neither
        // PARTLY_SNOWED_1 nor PARTLY_SNOWED_3 becomes a full snowball, so a new value in enDoing
        // needs a case of its own above.
        default:
            enemy->Enter(CHAR_STATE_SNOWBALL);
            enemy->m_eSnowBallLevel = m.doing == PARTLY_SNOWED_1   ? SNOWBALL_LEVEL_1
                                      : m.doing == PARTLY_SNOWED_3 ? SNOWBALL_LEVEL_3
                                                                   : SNOWBALL_LEVEL_FULL;
    }
    return enemy;
}

// A walker turns when the other enemy lies strictly ahead of it in the direction it faces. With
// both facing right at 100 and 120, the one at 100 has the other ahead and turns, while the one at
// 120 has it behind and walks on. At equal x neither is ahead, so nobody turns. Partly snowed,
// turning and recovering enemies count as obstacles but do not turn themselves, and a full
// snowball in the way turns nobody.
TEST_F(EnemyContactTest, TwoEnemiesMeetingTurnTheOneThatWalksIntoTheOther) {
    struct Case {
        const char* what;
        // The two corners are at most 20 apart and the base's body is 36 wide, so a pair overlaps
        // by at least 16.
        sMeeter a, b;
        bool turnA, turnB;
    };
    constexpr enDirectionState L = DIRECTION_LEFT, R = DIRECTION_RIGHT;
    const Case cases[] = {
        {"both right: the one behind", {WALKING, R, 100}, {WALKING, R, 120}, true, false},
        {"both left: the one behind", {WALKING, L, 120}, {WALKING, L, 100}, true, false},
        {"both right side by side", {WALKING, R, 100}, {WALKING, R, 100}, false, false},
        {"face to face", {WALKING, R, 100}, {WALKING, L, 120}, true, true},
        {"back to back", {WALKING, L, 100}, {WALKING, R, 120}, false, false},
        {"facing opposite ways level", {WALKING, R, 100}, {WALKING, L, 100}, false, false},
        {"left into a partly snowed one", {PARTLY_SNOWED_1, L, 100}, {WALKING, L, 120}, false, true},
        {"right into a partly snowed one", {PARTLY_SNOWED_3, L, 120}, {WALKING, R, 100}, false, true},
        {"right away from a partly snowed one", {PARTLY_SNOWED_1, L, 100}, {WALKING, R, 120}, false, false},
        {"left away from a partly snowed one", {PARTLY_SNOWED_1, L, 120}, {WALKING, L, 100}, false, false},
        {"left beside a partly snowed one", {PARTLY_SNOWED_1, L, 100}, {WALKING, L, 100}, false, false},
        {"right beside a partly snowed one", {PARTLY_SNOWED_1, L, 100}, {WALKING, R, 100}, false, false},
        {"into a full snowball", {FULL_SNOWBALL, L, 100}, {WALKING, L, 120}, false, false},
        {"into a turning one", {TURNING, L, 100}, {WALKING, L, 120}, false, true},
        {"into a recovering one", {RECOVERING, R, 120}, {WALKING, R, 100}, false, true},
    };
    for (const Case& c : cases) {
        // Whichever of the two the pass takes first, the same one turns.
        for (const bool aFirst : {true, false}) {
            SCOPED_TRACE(::testing::Message() << c.what << (aFirst ? ", a first" : ", b first"));
            // Both enemies are built anew for each order. A turn flag left by the first order
            // would otherwise satisfy the second one without any work by the call.
            Walker* a = Meeter(c.a);
            Walker* b = Meeter(c.b);
            // Rows that expect no turn would pass for the wrong reason if the two did not touch,
            // so the overlap is settled before the contact rule runs.
            ASSERT_TRUE(IsRectOverlap(a->GetRect(false), b->GetRect(false)));
            // One call on one of the two has to settle both. In the face to face row that single
            // call must set the turn flag on the enemy it was called on and on the one passed in.
            if (aFirst) a->CollisionObjectAndEnemy(b);
            else b->CollisionObjectAndEnemy(a);
            EXPECT_EQ(a->GetChangeDirection(), c.turnA);
            EXPECT_EQ(b->GetChangeDirection(), c.turnB);
            a->release();
            b->release();
        }
    }
}

// Two full snowballs overlap at x 100 and 120, and one of them is already held on its outer side.
// The contact has to hand that hold to the other one, so a row of snowballs against a wall cannot
// be pushed into it from the far end.
TEST_F(EnemyContactTest, AFullSnowballHeldOnOneSidePassesItOnToTheOneBesideIt) {
    for (const bool wallOnLeft : {true, false}) {
        for (const bool leftFirst : {true, false}) {
            SCOPED_TRACE(::testing::Message() << (wallOnLeft ? "wall on the left" : "wall on the right")
                                              << (leftFirst ? ", left one first" : ", right one first"));
            // Both face left in all four runs, so the mirrored results can come only from the
            // positions and the held side, not from facing.
            Walker* left = Meeter({FULL_SNOWBALL, DIRECTION_LEFT, 100});
            Walker* right = Meeter({FULL_SNOWBALL, DIRECTION_LEFT, 120});
            // This is the state the wall test leaves on a full snowball at the screen's side: the
            // move flag towards the wall is off, while the collision flags stay clear.
            if (wallOnLeft) left->SetMoveLeft(false);
            else right->SetMoveRight(false);
            if (leftFirst) left->CollisionObjectAndEnemy(right);
            else right->CollisionObjectAndEnemy(left);
            // Each blocks the other's way, and the wall holds both.
            EXPECT_TRUE(left->GetCollRight());
            EXPECT_TRUE(right->GetCollLeft());
            // The outer sides stay clear. The hold travels through the move flags and must not
            // show up as a collision on the side where no snowball lies.
            EXPECT_FALSE(left->GetCollLeft());
            EXPECT_FALSE(right->GetCollRight());
            // With the wall on the left, the right snowball loses its way left and the left one
            // may still move right. With the wall on the right it is the other way round: the left
            // one loses its way right and the right one may still move left.
            EXPECT_EQ(right->GetMoveLeft(), !wallOnLeft);
            EXPECT_EQ(left->GetMoveRight(), wallOnLeft);
            left->release();
            right->release();
        }
    }
}

// A walker of the base whose lower body moved from one corner to another this frame.
class TileProbe : public Walker {
public:
    // The order of these steps matters. Enter comes first, so the corners apply to the rectangle
    // of the walking state. The body is then put at the start, its rectangle is stored as the
    // previous frame's, and only then is it moved to the end. Taking the rectangle after the
    // second move would leave no distance covered, and no top could be crossed.
    TileProbe(enDirectionState facing, const engine::Vec2& from, const engine::Vec2& to)
        : Walker(from, PATTERN_1, facing) {
        Enter(CHAR_STATE_MOVE);
        m_nPatrolTurns = 0;
        // The enemy starts without ground under it, so a set bottom flag after the call can come
        // only from the landing. Tests that need it standing set the flag again themselves.
        m_bCollBottom = false;
        SetPosition(from, true);
        m_rtPrevRect = GetRect(false);
        SetPosition(to, true);
    }
    using CBasicEnemyObject::m_bBounce;
    using CBasicEnemyObject::m_ptKnockOut;
};

// Builds a tile shape in which the top and the two sides can be switched on separately, so a test
// can offer a landing without walls or a wall without a landing. The rectangle starts at its lower
// left corner, so the top lies at y plus height.
sTileObjectInfo Block(const engine::Rect& rect, bool top, bool left, bool right) {
    sTileObjectInfo shape;
    shape.rect = rect;
    shape.top = top;
    shape.left = left;
    shape.right = right;
    return shape;
}

// Landing takes a usable top, a fall across it and some overlap in x. The body is 36 wide: at x
// 170 it reaches 206 and stands on the platform from 200 with its right foot, while at 410 it is
// past the end at 400 and falls on. The end mark looks at the foot on the side the enemy faces, so
// the same spot gives different marks for the two facings.
TEST_F(EnemyContactTest, AnEnemyLandsOnATopItCrossesFallingAndMarksThePlatformsEnd) {
    const engine::Rect platform(200, 96, 200, 16);  // its top at 112, from x 200 to 400
    // The three knocked-out values must stay last, because the setup below picks them out with a
    // >= comparison.
    enum Doing { FALLING, RISING, DROPPING_THROUGH, KNOCKED_OUT_ABOVE, KNOCKED_OUT_LEVEL, KNOCKED_OUT_BELOW };
    struct Case {
        const char* what;
        engine::Rect shape;
        bool top;
        Doing doing;
        enDirectionState facing;
        float x;
        // The end is marked only together with a landing. It stays unmarked when the leading foot
        // is at the screen's own side, x 2 or 672: at x 636 the right foot is at 672 and there is
        // no mark, at 635 it is at 671 and there is one.
        bool lands, atEnd;
    };
    constexpr enDirectionState L = DIRECTION_LEFT, R = DIRECTION_RIGHT;
    const Case cases[] = {
        {"falling onto its middle", platform, true, FALLING, L, 280, true, false},
        {"a shape without a top", platform, false, FALLING, L, 280, false, false},
        {"rising through it", platform, true, RISING, L, 280, false, false},
        {"dropping through it", platform, true, DROPPING_THROUGH, L, 280, false, false},
        {"knocked out above the height struck", platform, true, KNOCKED_OUT_ABOVE, L, 280, false, false},
        {"knocked out, falling to it", platform, true, KNOCKED_OUT_LEVEL, L, 280, true, false},
        {"knocked out, falling below it", platform, true, KNOCKED_OUT_BELOW, L, 280, true, false},
        {"beside it", platform, true, FALLING, L, 410, false, false},
        {"on a post under its middle", {292, 96, 12, 16}, true, FALLING, L, 280, true, true},
        {"its right foot on the left end, facing off it", platform, true, FALLING, L, 170, true, true},
        {"its right foot on the left end, facing on", platform, true, FALLING, R, 170, true, false},
        {"its left foot on the right end, facing off it", platform, true, FALLING, R, 390, true, true},
        {"its left foot on the right end, facing on", platform, true, FALLING, L, 390, true, false},
        {"over an end at the screen's left", {3, 96, 200, 16}, true, FALLING, L, 2, true, false},
        {"over it just inside the screen", {3, 96, 200, 16}, true, FALLING, L, 3, true, true},
        {"over an end at the screen's right", {469, 96, 200, 16}, true, FALLING, R, 636, true, false},
        {"over that just inside the screen", {469, 96, 200, 16}, true, FALLING, R, 635, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Falling from 130 to 100 past the top at 112 (rising the other way).
        const bool rising = c.doing == RISING;
        // Both paths cover the same 30 units across the top at 112, only in opposite directions. A
        // rising enemy that wrongly landed would therefore be seen at 112 and not at 130.
        auto* enemy = new TileProbe(c.facing, {c.x, rising ? 100.0f : 130.0f}, {c.x, rising ? 130.0f : 100.0f});
        if (rising) enemy->m_nGravityType = GRAVITY_RISE;
        if (c.doing == DROPPING_THROUGH) enemy->SetTileTopSkipTime(0.1f);
        if (c.doing >= KNOCKED_OUT_ABOVE) {
            // A knocked-out enemy passes through tops until it has come down to the height where
            // it was struck. That height is compared with GetPosition().y, so it is read after the
            // probe has made its move. One unit below the present position still lets it through;
            // the same height, or one 100 higher, lets it land.
            enemy->SetHitSnowBall(true);
            const float y = enemy->GetPosition().y;
            enemy->m_ptKnockOut.y = c.doing == KNOCKED_OUT_ABOVE ? y - 1 : c.doing == KNOCKED_OUT_LEVEL ? y : y + 100;
        }
        const sTileObjectInfo shape = Block(c.shape, c.top, false, false);
        // One call with a single shape stands in for a frame of the tile pass, so the flags read
        // below come from this shape alone.
        enemy->CollisionObjectAndTile(&shape);
        EXPECT_EQ(enemy->GetCollBottom(), c.lands);
        // A landing puts the feet exactly on the top, 96 + 16 = 112, and not where the fall ended.
        // Without one the height is left as the move set it: 130 after rising, 100 after falling.
        EXPECT_FLOAT_EQ(enemy->GetRect(false).origin.y, c.lands ? 112.0f : rising ? 130.0f : 100.0f);
        EXPECT_EQ(enemy->GetTileEnd(), c.atEnd);
        enemy->release();
    }
}

// A side that holds a walker switches off the move flag on that side whichever way the walker
// faces, but sets the collision flag only if it is walking into the block. Knocked-out and hopping
// enemies keep both move flags and are told to turn instead.
TEST_F(EnemyContactTest, ABlocksSideStopsAWalkerAndTurnsAKnockedOutOrHoppingOne) {
    // A block from x 300 to 400, 48 high on the floor; the body crosses its left side (from
    // x 280) or its right side (from x 384) by 16.
    const sTileObjectInfo block = Block(engine::Rect(300, 48, 100, 48), true, true, true);
    // The last two values mark limits of the walker's rule: an enemy with a planned jump or a full
    // snowball loses its way to the right, but no collision is reported for it.
    enum Doing { WALKING, KNOCKED_OUT, HOPPING, JUMP_PLANNED, FULL_SNOWBALL };
    struct Case {
        const char* what;
        Doing doing;
        enDirectionState facing;
        float x;
        // For knocked-out enemies the body's centre decides which facing turns. At x 280 the
        // centre is 298, left of the block, and flying right turns it. At 282 the centre is
        // exactly 300 and the outcome flips: flying left turns it and flying right does not. At
        // 382 the centre is 400 and the same flip happens on the right side, seen against 384.
        bool turn, blockedLeft, blockedRight, moveLeft, moveRight;
    };
    constexpr enDirectionState L = DIRECTION_LEFT, R = DIRECTION_RIGHT;
    const Case cases[] = {
        {"walking right into it", WALKING, R, 280, false, false, true, true, false},
        {"walking left into it", WALKING, L, 384, false, true, false, false, true},
        {"backing into its left side", WALKING, L, 280, false, false, false, true, false},
        {"knocked out, flying right into it", KNOCKED_OUT, R, 280, true, false, false, true, true},
        {"knocked out, flying left off its left side", KNOCKED_OUT, L, 280, false, false, false, true, true},
        {"knocked out, flying left into it", KNOCKED_OUT, L, 384, true, false, false, true, true},
        {"knocked out, flying right off its right side", KNOCKED_OUT, R, 384, false, false, false, true, true},
        {"knocked out, flying left, centred on its left side", KNOCKED_OUT, L, 282, true, false, false, true, true},
        {"knocked out, flying right, centred on it", KNOCKED_OUT, R, 282, false, false, false, true, true},
        {"knocked out, flying right, centred on its right side", KNOCKED_OUT, R, 382, true, false, false, true, true},
        {"knocked out, flying left, centred on that", KNOCKED_OUT, L, 382, false, false, false, true, true},
        {"hopping right into it", HOPPING, R, 280, true, false, false, true, true},
        {"hopping left off it", HOPPING, L, 280, false, false, false, true, true},
        {"hopping left into it", HOPPING, L, 384, true, false, false, true, true},
        {"with a jump planned", JUMP_PLANNED, R, 280, false, false, false, true, false},
        {"a full snowball pushed into it", FULL_SNOWBALL, R, 280, false, false, false, true, false},
    };
    LoadLevel(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Start and end are the same, so the side rule works from the present overlap. The block's
        // top at 96 is not crossed either, and no landing mixes into the result.
        auto* enemy = new TileProbe(c.facing, {c.x, 48}, {c.x, 48});
        // The probe's constructor clears this flag. These enemies stand on the floor beside the
        // block, so it is set again before the call.
        enemy->m_bCollBottom = true;
        switch (c.doing) {
            case KNOCKED_OUT: enemy->SetHitSnowBall(true); break;
            case HOPPING: enemy->m_bBounce = true; break;
            case JUMP_PLANNED: enemy->m_eJumpDirection = JUMP_DIR_UP; break;
            case FULL_SNOWBALL: enemy->m_eSnowBallLevel = SNOWBALL_LEVEL_FULL; break;
            default: break;
        }
        // The probe starts with this count at 0, so it has to be raised before the contact.
        enemy->m_nPatrolTurns = 4;  // no side jump is taken
        enemy->CollisionObjectAndTile(&block);
        EXPECT_EQ(enemy->GetChangeDirection(), c.turn);
        EXPECT_EQ(enemy->GetCollLeft(), c.blockedLeft);
        EXPECT_EQ(enemy->GetCollRight(), c.blockedRight);
        EXPECT_EQ(enemy->GetMoveLeft(), c.moveLeft);
        EXPECT_EQ(enemy->GetMoveRight(), c.moveRight);
        // A jump that was planned has to survive the contact, and no other row may gain one. A
        // side jump taken at the block would show here.
        EXPECT_EQ(enemy->GetJumpDirection(), c.doing == JUMP_PLANNED ? JUMP_DIR_UP : JUMP_DIR_NONE);
        enemy->release();
    }
}

// Both limits are inclusive. The feet are at 48 and the waist is at 75.5, so a block starting at
// 75.5 still stops the walker and one at 76 does not.
TEST_F(EnemyContactTest, OnlyTheLowerHalfOfTheBodyMeetsABlocksSide) {
    // The body is 55 high: a block hanging down to its waist, 27.5 above its feet, stops it;
    // one higher passes over its head.
    for (const float bottom : {48.0f, 75.5f, 76.0f, 20.0f, 10.0f}) {
        SCOPED_TRACE(bottom);
        // The block has no top, so nothing can land on it and the two sides are tested alone. It
        // is 30 high, which gives the tops 78, 105.5, 106, 50 and 40 for the five heights.
        const sTileObjectInfo block = Block(engine::Rect(300, bottom, 100, 30), false, true, true);
        auto* enemy = new TileProbe(DIRECTION_RIGHT, {280, 48}, {280, 48});
        enemy->m_nPatrolTurns = 4;
        enemy->CollisionObjectAndTile(&block);
        // From 20 up to 48 the block spans the feet; from 10 it ends below them at 40.
        const bool meets = bottom <= 75.5f && bottom + 30 >= 48;
        EXPECT_EQ(enemy->GetCollRight(), meets);
        EXPECT_EQ(enemy->GetMoveRight(), !meets);
        enemy->release();
    }
}

// An enemy of an object tag at the screen's side, as the wall test of the collision pass
// meets it.
class EdgeProbe : public Walker {
public:
    // The tag goes in before Enter, so entering the state already sees it. A sprite of 0 keeps the
    // one the state chose. Level and bouncing follow Enter so that it cannot overwrite them, and
    // the corner is set last because the sprite may bring another rectangle.
    EdgeProbe(enObjectTag tag, enCharacterState state, int sprite, enSnowBallLevel level, bool bouncing,
              enDirectionState facing, const engine::Vec2& corner)
        : Walker(corner, PATTERN_1, facing) {
        m_eObjectTag = tag;
        Enter(state);
        if (sprite != 0) SpriteChange(sprite);
        m_eSnowBallLevel = level;
        m_bBounce = bouncing;
        SetPosition(corner, true);
    }
    using CBasicEnemyObject::m_bEdgeTurn;
    using CBasicEnemyObject::m_bFireWall;
};

// The bomb has to be in the dead state: walking or dying, it leaves the other enemy alone. Another
// enemy with the bomb's tag is spared as well, and the result is the same whichever of the two the
// call is made on.
TEST_F(EnemyContactTest, ABurntOutFireBombSetsTheDoubleMeltOfTheEnemyItTouches) {
    struct Case {
        const char* what;
        enCharacterState bomb;
        bool otherIsBomb;
        bool fire;
    };
    const Case cases[] = {
        {"burnt out", CHAR_STATE_DEAD, false, true},
        {"still walking", CHAR_STATE_MOVE, false, false},
        {"dying", CHAR_STATE_DYING, false, false},
        {"against another bomb", CHAR_STATE_DEAD, true, false},
    };
    for (const Case& c : cases) {
        for (const bool bombFirst : {true, false}) {
            SCOPED_TRACE(::testing::Message() << c.what << (bombFirst ? ", the bomb first" : ", the other first"));
            auto* bomb =
                new EdgeProbe(OBJECT_TAG_GUD40_FIRE, c.bomb, 0, SNOWBALL_LEVEL_NONE, false, DIRECTION_LEFT, {100, 48});
            // The other enemy is a level 2 snowball even when it carries the bomb's tag. It is
            // therefore not burnt out itself, and only the first bomb could set the flag.
            auto* other = new EdgeProbe(c.otherIsBomb ? OBJECT_TAG_GUD40_FIRE : OBJECT_TAG_BIGNO, CHAR_STATE_SNOWBALL,
                                        0, SNOWBALL_LEVEL_2, false, DIRECTION_LEFT, {110, 48});
            if (bombFirst) bomb->CollisionObjectAndEnemy(other);
            else other->CollisionObjectAndEnemy(bomb);
            EXPECT_EQ(other->m_bFireWall, c.fire);
            // The flag goes to the enemy touched and must not come back to the bomb, also when the
            // call is made on the other one.
            EXPECT_FALSE(bomb->m_bFireWall);
            bomb->release();
            other->release();
        }
    }
}

// Walkers facing out are put back to the side and told to turn, while those facing in are left to
// walk back. Full snowballs are put back without a turn, unless they walk or hop. Falling and
// partly snowed enemies are not touched. The guard rows differ by tag and height: the stage-10
// guard turns at y 150, the stage-40 guard is let out at y 72, and the stage-30 guard is let out
// at y 150.
TEST_F(EnemyContactTest, AtTheScreenSidesWalkersTurnFullSnowballsStopAndSomeGuardsWalkOff) {
    // The wall test's screen: the play field less 2 on the left.
    const engine::Rect screen(2, 0, 670, 672);
    constexpr float kWidth = 36;  // of the base's collision rectangle
    // Corner positions of a body that just fits inside: 2 on the left and 672 - 36 = 636 on the
    // right. Enemies that are put back end on one of these.
    constexpr float kLeft = 2, kRight = 672 - kWidth;
    constexpr enDirectionState L = DIRECTION_LEFT, R = DIRECTION_RIGHT;
    constexpr enSnowBallLevel NONE = SNOWBALL_LEVEL_NONE, FULL = SNOWBALL_LEVEL_FULL;
    constexpr enCharacterState MOVE = CHAR_STATE_MOVE;
    struct Case {
        const char* what;
        enObjectTag tag;
        enCharacterState state;
        int sprite;  // 0: the state's own
        enSnowBallLevel level;
        bool bouncing;
        enDirectionState facing;
        engine::Vec2 corner;
        float x;  // the corner after the test
        // The two turn flags agree except for the dash, which gets edgeTurn without turn and so
        // keeps its facing. The move flags go off towards the side for walkers and resting full
        // snowballs, but stay on for the hopping snowball and the stage-10 guard. Removed means
        // that the body has left the screen.
        bool turn, edgeTurn, collLeft, collRight, moveLeft, moveRight, removed;
    };
    // Exact limits differ by kind. A walker with its corner at 2 is still inside and nothing
    // happens, while a full snowball there already loses its way left; at 3 it is free. A guard
    // leaves the game when its body no longer overlaps the screen: at -30 its right edge is at 6
    // and it stays, at 2 - 36 = -34 the edge just touches 2 and it goes.
    const Case cases[] = {
        {"walking out on the left",
         OBJECT_TAG_BIGNO,
         MOVE,
         0,
         NONE,
         false,
         L,
         {-5, 48},
         kLeft,
         true,
         true,
         true,
         false,
         false,
         true,
         false},
        {"walking back in on the left",
         OBJECT_TAG_BIGNO,
         MOVE,
         0,
         NONE,
         false,
         R,
         {-5, 48},
         -5,
         false,
         false,
         false,
         false,
         true,
         true,
         false},
        {"walking out on the right",
         OBJECT_TAG_BIGNO,
         MOVE,
         0,
         NONE,
         false,
         R,
         {650, 48},
         kRight,
         true,
         true,
         false,
         true,
         true,
         false,
         false},
        {"walking back in on the right",
         OBJECT_TAG_BIGNO,
         MOVE,
         0,
         NONE,
         false,
         L,
         {650, 48},
         650,
         false,
         false,
         false,
         false,
         true,
         true,
         false},
        {"walking inside",
         OBJECT_TAG_BIGNO,
         MOVE,
         0,
         NONE,
         false,
         L,
         {kLeft, 48},
         kLeft,
         false,
         false,
         false,
         false,
         true,
         true,
         false},
        {"walking out as a full snowball",
         OBJECT_TAG_BIGNO,
         MOVE,
         0,
         FULL,
         false,
         L,
         {-5, 48},
         kLeft,
         true,
         true,
         false,
         false,
         false,
         true,
         false},
        {"sliding out",
         OBJECT_TAG_BIGNO,
         CHAR_STATE_ATTACK,
         CBasicEnemyObject::SPRITE_ENEMY_ATTACK,
         NONE,
         false,
         R,
         {650, 48},
         kRight,
         true,
         true,
         false,
         true,
         true,
         false,
         false},
        {"dashing out",
         OBJECT_TAG_DASH,
         CHAR_STATE_ATTACK,
         CBasicEnemyObject::SPRITE_ENEMY_ATTACK,
         NONE,
         false,
         L,
         {-5, 48},
         kLeft,
         false,
         true,
         true,
         false,
         false,
         true,
         false},
        {"falling out",
         OBJECT_TAG_BIGNO,
         CHAR_STATE_FALL,
         0,
         NONE,
         false,
         L,
         {-5, 48},
         -5,
         false,
         false,
         false,
         false,
         true,
         true,
         false},
        {"a full snowball at the left",
         OBJECT_TAG_BIGNO,
         CHAR_STATE_SNOWBALL,
         0,
         FULL,
         false,
         R,
         {-5, 48},
         kLeft,
         false,
         false,
         false,
         false,
         false,
         true,
         false},
        {"a full snowball at the right",
         OBJECT_TAG_BIGNO,
         CHAR_STATE_SNOWBALL,
         0,
         FULL,
         false,
         L,
         {650, 48},
         kRight,
         false,
         false,
         false,
         false,
         true,
         false,
         false},
        {"a full snowball against the left",
         OBJECT_TAG_BIGNO,
         CHAR_STATE_SNOWBALL,
         0,
         FULL,
         false,
         L,
         {kLeft, 48},
         kLeft,
         false,
         false,
         false,
         false,
         false,
         true,
         false},
        {"a full snowball against the right",
         OBJECT_TAG_BIGNO,
         CHAR_STATE_SNOWBALL,
         0,
         FULL,
         false,
         L,
         {kRight, 48},
         kRight,
         false,
         false,
         false,
         false,
         true,
         false,
         false},
        {"a full snowball just inside",
         OBJECT_TAG_BIGNO,
         CHAR_STATE_SNOWBALL,
         0,
         FULL,
         false,
         L,
         {3, 48},
         3,
         false,
         false,
         false,
         false,
         true,
         true,
         false},
        {"a hopping full snowball out on the left",
         OBJECT_TAG_BIGNO,
         CHAR_STATE_SNOWBALL,
         0,
         FULL,
         true,
         L,
         {-5, 48},
         kLeft,
         true,
         true,
         false,
         false,
         true,
         true,
         false},
        {"a hopping full snowball back in",
         OBJECT_TAG_BIGNO,
         CHAR_STATE_SNOWBALL,
         0,
         FULL,
         true,
         R,
         {-5, 48},
         -5,
         false,
         false,
         false,
         false,
         true,
         true,
         false},
        {"a partly snowed one",
         OBJECT_TAG_BIGNO,
         CHAR_STATE_SNOWBALL,
         0,
         SNOWBALL_LEVEL_3,
         false,
         L,
         {-5, 48},
         -5,
         false,
         false,
         false,
         false,
         true,
         true,
         false},
        {"a stage-10 guard out above the bottom floor",
         OBJECT_TAG_GUD10,
         MOVE,
         0,
         NONE,
         false,
         R,
         {650, 150},
         kRight,
         true,
         true,
         false,
         false,
         true,
         true,
         false},
        {"a stage-40 guard out on the bottom floor",
         OBJECT_TAG_GUD40,
         MOVE,
         0,
         NONE,
         false,
         R,
         {650, 72},
         650,
         false,
         false,
         false,
         false,
         true,
         true,
         false},
        {"a stage-50 guard off the screen on the bottom floor",
         OBJECT_TAG_GUD50,
         MOVE,
         0,
         NONE,
         false,
         R,
         {672, 48},
         672,
         false,
         false,
         false,
         false,
         true,
         true,
         true},
        {"a stage-30 guard out above the bottom floor",
         OBJECT_TAG_GUD30,
         MOVE,
         0,
         NONE,
         false,
         L,
         {-30, 150},
         -30,
         false,
         false,
         false,
         false,
         true,
         true,
         false},
        {"a stage-30 guard off the screen above it",
         OBJECT_TAG_GUD30,
         MOVE,
         0,
         NONE,
         false,
         L,
         {2 - kWidth, 150},
         2 - kWidth,
         false,
         false,
         false,
         false,
         true,
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* enemy = new EdgeProbe(c.tag, c.state, c.sprite, c.level, c.bouncing, c.facing, c.corner);
        // Removal can be seen only from the stage's enemy list, so the enemy has to be in it
        // before the wall test runs.
        objects()->GetEnemy()->add(enemy);
        enemy->CollisionObjectAndWall(screen);
        EXPECT_FLOAT_EQ(enemy->GetRect(false).origin.x, c.x);
        // Only x may be corrected at the sides. A change in height would lift an enemy off its
        // floor or push it through.
        EXPECT_FLOAT_EQ(enemy->GetRect(false).origin.y, c.corner.y);
        EXPECT_EQ(enemy->GetChangeDirection(), c.turn);
        EXPECT_EQ(enemy->m_bEdgeTurn, c.edgeTurn);
        EXPECT_EQ(enemy->GetCollLeft(), c.collLeft);
        EXPECT_EQ(enemy->GetCollRight(), c.collRight);
        EXPECT_EQ(enemy->GetMoveLeft(), c.moveLeft);
        EXPECT_EQ(enemy->GetMoveRight(), c.moveRight);
        // The list is swept before it is checked, so an enemy that the wall test gave up is gone
        // by then and the others are still in it.
        objects()->RemoveEnemy();
        EXPECT_EQ(!objects()->GetEnemy()->contains(enemy), c.removed);
        // Clears an enemy that stayed in the list, so the next row starts without it. The test's
        // own release comes last, after the pointer has been compared and read.
        objects()->RemoveAllObject(REMOVE_ALL);
        enemy->release();
    }
}

}  // namespace
