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
    auto* enemy = new Kind(engine::Vec2(300, 48), PATTERN_1);
    enemy->Enter(state);
    enemy->m_eSnowBallLevel = level;
    enemy->m_fWaitTime = wait;
    enemy->m_eSlopeTile = slope;
    const float rate = static_cast<float>(enemy->GetCharacterData().nSlope);
    EXPECT_GT(rate, 0.0f);
    const float before = enemy->m_ptCurPosition.x;
    static_cast<CBasicEnemyObject*>(enemy)->afterSlope(EnemyStageTest::kFrame);
    const float moved = enemy->m_ptCurPosition.x - before;
    enemy->release();
    return moved / (rate * EnemyStageTest::kFrame);
}

TEST_F(EnemyContactTest, ASlopeDriftsAWalkerOrAFullSnowballDownhillOnly) {
    struct Case {
        const char* what;
        bool firebreath;  // the kind that drifts as a snowball and not while breathing
        enCharacterState state;
        enSnowBallLevel level;
        float wait;
        enTileObjectState slope;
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
        const float drift = c.firebreath ? DriftOf<Firebreath>(c.state, c.level, c.wait, c.slope)
                                         : DriftOf<Walker>(c.state, c.level, c.wait, c.slope);
        EXPECT_NEAR(drift, c.drift, 1e-3f) << c.what;
    }
}

// What an enemy is doing when another meets it.
enum enDoing { WALKING, PARTLY_SNOWED_1, PARTLY_SNOWED_3, FULL_SNOWBALL, TURNING, RECOVERING };

struct sMeeter {
    enDoing doing;
    enDirectionState facing;
    float x;
};

Walker* Meeter(const sMeeter& m) {
    auto* enemy = new Walker(engine::Vec2(m.x, 48), PATTERN_1, m.facing);
    switch (m.doing) {
        case WALKING: enemy->Enter(CHAR_STATE_MOVE); break;
        case TURNING: enemy->Enter(CHAR_STATE_TURN); break;
        case RECOVERING: enemy->Enter(CHAR_STATE_RECOVERY); break;
        default:
            enemy->Enter(CHAR_STATE_SNOWBALL);
            enemy->m_eSnowBallLevel = m.doing == PARTLY_SNOWED_1   ? SNOWBALL_LEVEL_1
                                      : m.doing == PARTLY_SNOWED_3 ? SNOWBALL_LEVEL_3
                                                                   : SNOWBALL_LEVEL_FULL;
    }
    return enemy;
}

TEST_F(EnemyContactTest, TwoEnemiesMeetingTurnTheOneThatWalksIntoTheOther) {
    struct Case {
        const char* what;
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
            Walker* a = Meeter(c.a);
            Walker* b = Meeter(c.b);
            ASSERT_TRUE(IsRectOverlap(a->GetRect(false), b->GetRect(false)));
            if (aFirst) a->CollisionObjectAndEnemy(b);
            else b->CollisionObjectAndEnemy(a);
            EXPECT_EQ(a->GetChangeDirection(), c.turnA);
            EXPECT_EQ(b->GetChangeDirection(), c.turnB);
            a->release();
            b->release();
        }
    }
}

TEST_F(EnemyContactTest, AFullSnowballHeldOnOneSidePassesItOnToTheOneBesideIt) {
    for (const bool wallOnLeft : {true, false}) {
        for (const bool leftFirst : {true, false}) {
            SCOPED_TRACE(::testing::Message() << (wallOnLeft ? "wall on the left" : "wall on the right")
                                              << (leftFirst ? ", left one first" : ", right one first"));
            Walker* left = Meeter({FULL_SNOWBALL, DIRECTION_LEFT, 100});
            Walker* right = Meeter({FULL_SNOWBALL, DIRECTION_LEFT, 120});
            if (wallOnLeft) left->SetMoveLeft(false);
            else right->SetMoveRight(false);
            if (leftFirst) left->CollisionObjectAndEnemy(right);
            else right->CollisionObjectAndEnemy(left);
            // Each blocks the other's way, and the wall holds both.
            EXPECT_TRUE(left->GetCollRight());
            EXPECT_TRUE(right->GetCollLeft());
            EXPECT_FALSE(left->GetCollLeft());
            EXPECT_FALSE(right->GetCollRight());
            EXPECT_EQ(right->GetMoveLeft(), !wallOnLeft);
            EXPECT_EQ(left->GetMoveRight(), wallOnLeft);
            left->release();
            right->release();
        }
    }
}

// An enemy of an object tag at the screen's side, as the wall test of the collision pass
// meets it.
class EdgeProbe : public Walker {
public:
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
};

TEST_F(EnemyContactTest, AtTheScreenSidesWalkersTurnFullSnowballsStopAndSomeGuardsWalkOff) {
    // The wall test's screen: the play field less 2 on the left.
    const engine::Rect screen(2, 0, 670, 672);
    constexpr float kWidth = 36;  // of the base's collision rectangle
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
        bool turn, edgeTurn, collLeft, collRight, moveLeft, moveRight, removed;
    };
    const Case cases[] = {
        {"walking out on the left", OBJECT_TAG_BIGNO, MOVE, 0, NONE, false, L, {-5, 48},
         kLeft, true, true, true, false, false, true, false},
        {"walking back in on the left", OBJECT_TAG_BIGNO, MOVE, 0, NONE, false, R, {-5, 48},
         -5, false, false, false, false, true, true, false},
        {"walking out on the right", OBJECT_TAG_BIGNO, MOVE, 0, NONE, false, R, {650, 48},
         kRight, true, true, false, true, true, false, false},
        {"walking back in on the right", OBJECT_TAG_BIGNO, MOVE, 0, NONE, false, L, {650, 48},
         650, false, false, false, false, true, true, false},
        {"walking inside", OBJECT_TAG_BIGNO, MOVE, 0, NONE, false, L, {kLeft, 48},
         kLeft, false, false, false, false, true, true, false},
        {"walking out as a full snowball", OBJECT_TAG_BIGNO, MOVE, 0, FULL, false, L, {-5, 48},
         kLeft, true, true, false, false, false, true, false},
        {"sliding out", OBJECT_TAG_BIGNO, CHAR_STATE_ATTACK, CBasicEnemyObject::SPRITE_ENEMY_ATTACK, NONE, false, R,
         {650, 48}, kRight, true, true, false, true, true, false, false},
        {"dashing out", OBJECT_TAG_DASH, CHAR_STATE_ATTACK, CBasicEnemyObject::SPRITE_ENEMY_ATTACK, NONE, false, L,
         {-5, 48}, kLeft, false, true, true, false, false, true, false},
        {"falling out", OBJECT_TAG_BIGNO, CHAR_STATE_FALL, 0, NONE, false, L, {-5, 48},
         -5, false, false, false, false, true, true, false},
        {"a full snowball at the left", OBJECT_TAG_BIGNO, CHAR_STATE_SNOWBALL, 0, FULL, false, R, {-5, 48},
         kLeft, false, false, false, false, false, true, false},
        {"a full snowball at the right", OBJECT_TAG_BIGNO, CHAR_STATE_SNOWBALL, 0, FULL, false, L, {650, 48},
         kRight, false, false, false, false, true, false, false},
        {"a full snowball against the left", OBJECT_TAG_BIGNO, CHAR_STATE_SNOWBALL, 0, FULL, false, L, {kLeft, 48},
         kLeft, false, false, false, false, false, true, false},
        {"a full snowball against the right", OBJECT_TAG_BIGNO, CHAR_STATE_SNOWBALL, 0, FULL, false, L, {kRight, 48},
         kRight, false, false, false, false, true, false, false},
        {"a full snowball just inside", OBJECT_TAG_BIGNO, CHAR_STATE_SNOWBALL, 0, FULL, false, L, {3, 48},
         3, false, false, false, false, true, true, false},
        {"a hopping full snowball out on the left", OBJECT_TAG_BIGNO, CHAR_STATE_SNOWBALL, 0, FULL, true, L, {-5, 48},
         kLeft, true, true, false, false, true, true, false},
        {"a hopping full snowball back in", OBJECT_TAG_BIGNO, CHAR_STATE_SNOWBALL, 0, FULL, true, R, {-5, 48},
         -5, false, false, false, false, true, true, false},
        {"a partly snowed one", OBJECT_TAG_BIGNO, CHAR_STATE_SNOWBALL, 0, SNOWBALL_LEVEL_3, false, L, {-5, 48},
         -5, false, false, false, false, true, true, false},
        {"a stage-10 guard out above the bottom floor", OBJECT_TAG_GUD10, MOVE, 0, NONE, false, R, {650, 150},
         kRight, true, true, false, false, true, true, false},
        {"a stage-40 guard out on the bottom floor", OBJECT_TAG_GUD40, MOVE, 0, NONE, false, R, {650, 72},
         650, false, false, false, false, true, true, false},
        {"a stage-50 guard off the screen on the bottom floor", OBJECT_TAG_GUD50, MOVE, 0, NONE, false, R, {672, 48},
         672, false, false, false, false, true, true, true},
        {"a stage-30 guard out above the bottom floor", OBJECT_TAG_GUD30, MOVE, 0, NONE, false, L, {-30, 150},
         -30, false, false, false, false, true, true, false},
        {"a stage-30 guard off the screen above it", OBJECT_TAG_GUD30, MOVE, 0, NONE, false, L, {2 - kWidth, 150},
         2 - kWidth, false, false, false, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* enemy = new EdgeProbe(c.tag, c.state, c.sprite, c.level, c.bouncing, c.facing, c.corner);
        objects()->GetEnemy()->add(enemy);
        enemy->CollisionObjectAndWall(screen);
        EXPECT_FLOAT_EQ(enemy->GetRect(false).origin.x, c.x);
        EXPECT_FLOAT_EQ(enemy->GetRect(false).origin.y, c.corner.y);
        EXPECT_EQ(enemy->GetChangeDirection(), c.turn);
        EXPECT_EQ(enemy->m_bEdgeTurn, c.edgeTurn);
        EXPECT_EQ(enemy->GetCollLeft(), c.collLeft);
        EXPECT_EQ(enemy->GetCollRight(), c.collRight);
        EXPECT_EQ(enemy->GetMoveLeft(), c.moveLeft);
        EXPECT_EQ(enemy->GetMoveRight(), c.moveRight);
        objects()->RemoveEnemy();
        EXPECT_EQ(!objects()->GetEnemy()->contains(enemy), c.removed);
        objects()->RemoveAllObject(REMOVE_ALL);
        enemy->release();
    }
}

}  // namespace
