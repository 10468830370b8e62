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

}  // namespace
