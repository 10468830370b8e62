// The Beast kind: its pattern start, its random action and its rush.
#include <gtest/gtest.h>

#include "enemies/EnemyBeastObject.h"
#include "tests/enemies/KindProbe.h"

using enemytest::EnemyStageTest;
using enemytest::KindProbe;

namespace {

using EnemyBeastTest = EnemyStageTest;
using Beast = KindProbe<CEnemyBeastObject>;

TEST_F(EnemyBeastTest, PatternStart) {
    struct Case {
        enPatternType pattern;
        int patrol;
        bool chase;
    };
    for (const Case& c : {Case{PATTERN_1, 2, true}, Case{PATTERN_2, 2, false}, Case{PATTERN_7, 3, true},
                          Case{PATTERN_8, 3, true}, Case{PATTERN_12, 2, true}, Case{PATTERN_NONE, 2, true}}) {
        auto* enemy = new Beast(engine::Vec2(300, 48), c.pattern);
        EXPECT_EQ(enemy->m_nPatrolTurns, c.patrol) << c.pattern;
        EXPECT_EQ(enemy->m_bChase, c.chase) << c.pattern;
        enemy->release();
    }
}

TEST_F(EnemyBeastTest, OnlyPatternsUpToFourLookForAPlayerAbove) {
    for (enPatternType pattern : {PATTERN_4, PATTERN_5}) {
        auto* enemy = new Beast(engine::Vec2(300, 48), pattern);
        enemy->Frames(1);
        EXPECT_EQ(enemy->m_bFindTarget, pattern == PATTERN_4) << pattern;
        enemy->release();
    }
}

TEST_F(EnemyBeastTest, AfterTenTurnsItJumpsUpWheneverAPlatformIsInReach) {
    // Level 0, x 420: a jump up is in reach.
    StartLevel(0);
    int jumps = 0;
    for (int seed = 0; seed < 20; ++seed) {
        std::srand(seed);
        auto* enemy = new Beast(engine::Vec2(402, 48), PATTERN_5);
        enemy->Enter(CHAR_STATE_MOVE);
        enemy->m_nPatrolTurns = 0;
        enemy->m_nTurnCount = 10;
        enemy->preCharacterProcess(EnemyStageTest::kFrame);
        if (enemy->m_bJump) ++jumps;
        enemy->release();
    }
    EXPECT_EQ(jumps, 20);
}

TEST_F(EnemyBeastTest, ASnowedBeastNeverStartsARush) {
    StartLevel(0);
    CBasicCharObject* player = AddPlayer(engine::Vec2(100, 48));
    ASSERT_NE(player, nullptr);
    auto* enemy = new Beast(engine::Vec2(300, 48), PATTERN_5);
    enemy->Enter(CHAR_STATE_SNOWBALL);
    enemy->rushTarget(player);
    EXPECT_FALSE(enemy->GetRush());
    enemy->Enter(CHAR_STATE_MOVE);
    enemy->rushTarget(player);
    EXPECT_TRUE(enemy->GetRush());
    EXPECT_EQ(enemy->GetDirectionState(), DIRECTION_LEFT);
    enemy->release();
}

}  // namespace
