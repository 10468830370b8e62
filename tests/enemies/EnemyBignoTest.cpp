// The Bigno kind: the pattern-2 climb plan and the pattern-4 slope slide.
#include <gtest/gtest.h>

#include <cstdlib>

#include "enemies/EnemyBignoObject.h"
#include "tests/enemies/KindProbe.h"

using enemytest::EnemyStageTest;
using enemytest::KindProbe;

namespace {

using EnemyBignoTest = EnemyStageTest;
using Bigno = KindProbe<CEnemyBignoObject>;

TEST_F(EnemyBignoTest, PatternTwoCountsItsStackOnceAndClimbsIt) {
    // Level 20: three platforms stacked one jump apart above x 500.
    StartLevel(20);
    auto* enemy = new Bigno(engine::Vec2(500, 48), PATTERN_2);
    enemy->Enter(CHAR_STATE_MOVE);
    enemy->m_nPatrolTurns = 0;
    enemy->preCharacterProcess(EnemyStageTest::kFrame);
    EXPECT_TRUE(enemy->m_bMeasured);
    EXPECT_EQ(enemy->m_nJumpMax, 3);
    EXPECT_EQ(enemy->m_nJumpCount, 1);
    EXPECT_TRUE(enemy->m_bJump);
    enemy->release();
}

// From its tenth turn on it jumps up whenever a platform is in reach (level 0, x 402);
// before that, with no player to chase, it walks on.
TEST_F(EnemyBignoTest, FromItsTenthTurnItJumpsUpToAnyPlatformInReach) {
    StartLevel(0);
    struct Case {
        enPatternType pattern;
        int turns;
        bool jump;
    };
    for (const Case& c :
         {Case{PATTERN_1, 9, false}, Case{PATTERN_1, 10, true}, Case{PATTERN_3, 0, false}, Case{PATTERN_3, 25, true}}) {
        SCOPED_TRACE(::testing::Message() << "pattern " << c.pattern << ", " << c.turns << " turns");
        auto* enemy = new Bigno(engine::Vec2(402, 48), c.pattern);
        enemy->Enter(CHAR_STATE_MOVE);
        enemy->m_nPatrolTurns = 0;
        enemy->m_nTurnCount = c.turns;
        enemy->preCharacterProcess(EnemyStageTest::kFrame);
        EXPECT_EQ(enemy->m_bJump, c.jump);
        enemy->release();
    }
}

TEST_F(EnemyBignoTest, ASnowHitBeforeTheCountLeavesTheClimbUnlimited) {
    StartLevel(0);
    auto* enemy = new Bigno(engine::Vec2(402, 48), PATTERN_2);
    enemy->HitDamage(nullptr);
    EXPECT_TRUE(enemy->m_bMeasured);
    EXPECT_EQ(enemy->m_nJumpMax, -1);
    EXPECT_EQ(enemy->m_nJumpCount, -1);
    EXPECT_TRUE(enemy->ClimbLeft());
    enemy->release();
}

TEST_F(EnemyBignoTest, PatternFourSlidesOnceItStandsOnASlope) {
    for (enPatternType pattern : {PATTERN_1, PATTERN_4}) {
        auto* enemy = new Bigno(engine::Vec2(300, 48), pattern);
        enemy->Enter(CHAR_STATE_MOVE);
        enemy->m_eSlopeTile = TILE_STATE_SLOPE_1;
        enemy->preCharacterProcess(EnemyStageTest::kFrame);
        EXPECT_EQ(enemy->GetCharacterState(), pattern == PATTERN_4 ? CHAR_STATE_ATTACK : CHAR_STATE_MOVE) << pattern;
        if (pattern == PATTERN_4) {
            EXPECT_EQ(enemy->GetSpriteType(), 29);
        }
        enemy->release();
    }
}

TEST_F(EnemyBignoTest, ASlideThatStartsUphillNeverStopsByChance) {
    for (int seed = 0; seed < 20; ++seed) {
        std::srand(seed);
        auto* enemy = new Bigno(engine::Vec2(300, 48), PATTERN_4, DIRECTION_LEFT);
        enemy->Enter(CHAR_STATE_ATTACK);
        // Facing left on a slope that falls toward +x is uphill.
        enemy->m_eSlopeTile = TILE_STATE_SLOPE_1;
        for (int i = 0; i < 120 && enemy->GetSpriteType() == 29; ++i) {
            enemy->m_bCollBottom = true;
            enemy->Frames(1);
        }
        ASSERT_EQ(enemy->GetSpriteType(), 23);
        enemy->m_eSlopeTile = TILE_STATE_NONE;
        enemy->m_bCollBottom = true;
        enemy->Frames(1);
        EXPECT_EQ(enemy->GetCharacterState(), CHAR_STATE_ATTACK) << seed;
        enemy->release();
    }
}

// A slide that starts downhill stops by chance once on level ground: a draw of 0-14 (15 in
// 100) walks on, any other slides on for good.
TEST_F(EnemyBignoTest, ADownhillSlideStopsOnLevelGroundByOneDraw) {
    int stops = 0;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        auto* enemy = new Bigno(engine::Vec2(300, 48), PATTERN_4, DIRECTION_RIGHT);
        enemy->Enter(CHAR_STATE_ATTACK);
        enemy->m_eSlopeTile = TILE_STATE_SLOPE_1;  // falls toward +x: downhill facing right
        for (int i = 0; i < 120 && enemy->GetSpriteType() == 29; ++i) {
            enemy->m_bCollBottom = true;
            enemy->Frames(1);
        }
        ASSERT_EQ(enemy->GetSpriteType(), 23);
        enemy->m_eSlopeTile = TILE_STATE_NONE;
        std::srand(seed);
        const bool stop = std::rand() % 100 <= 14;
        stops += stop ? 1 : 0;
        std::srand(seed);
        for (int i = 0; i < 30; ++i) {
            enemy->m_bCollBottom = true;
            enemy->Frames(1);
        }
        EXPECT_EQ(enemy->GetCharacterState(), stop ? CHAR_STATE_MOVE : CHAR_STATE_ATTACK);
        enemy->release();
    }
    EXPECT_GT(stops, 0);
    EXPECT_LT(stops, 15);
}

}  // namespace
