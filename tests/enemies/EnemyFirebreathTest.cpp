// The Firebreath kind: its breath script, the hunters' downward breath, its side jumps.
#include <gtest/gtest.h>

#include <vector>

#include "enemies/EnemyFirebreathObject.h"
#include "tests/enemies/KindProbe.h"

using enemytest::EnemyStageTest;
using enemytest::KindProbe;

namespace {

using EnemyFirebreathTest = EnemyStageTest;
using Firebreath = KindProbe<CEnemyFirebreathObject>;

TEST(FirebreathScript, BreathsAfterEachChaseTurn) {
    struct Case {
        int pattern;
        std::vector<int> breaths;  // after chase turns 0, 1, 2, ...
    };
    const Case cases[] = {
        {9, {6, 1, 1, 1}},
        {5, {1, 1, 1, 4, 1}},
        {1, {3, 2, 1}},
        {13, {3, 1, 1, 1, 2, 1}},
        {4, {1, 1}},
        // Off the script, hunters and odd map data breathe once.
        {15, {1, 1}},
        {0, {1, 1}},
        {-2, {1}},
    };
    for (const Case& c : cases) {
        for (std::size_t t = 0; t < c.breaths.size(); ++t)
            EXPECT_EQ(CEnemyFirebreathObject::GetBreathCount(c.pattern, static_cast<int>(t)), c.breaths[t])
                << "pattern " << c.pattern << " turn " << t;
    }
}

TEST_F(EnemyFirebreathTest, HuntersBreatheDownAndLookForThePlayerFromTheStart) {
    struct Case {
        enPatternType pattern;
        enBulletType bullet;
        bool hunter;
    };
    for (const Case& c : {Case{PATTERN_1, BULLET_FIRE_FRONT, false}, Case{PATTERN_14, BULLET_FIRE_FRONT, false},
                          Case{PATTERN_15, BULLET_FIRE_DOWN, true}, Case{PATTERN_17, BULLET_FIRE_DOWN, true}}) {
        auto* enemy = new Firebreath(engine::Vec2(100, 48), c.pattern);
        EXPECT_EQ(enemy->GetBulletType(), c.bullet) << c.pattern;
        EXPECT_EQ(enemy->m_bFindTarget, c.hunter) << c.pattern;
        EXPECT_EQ(enemy->m_nPatrolTurns, 1) << c.pattern;
        // Time alone never sets the target flag.
        enemy->Enter(CHAR_STATE_MOVE);
        enemy->Frames(2);
        EXPECT_EQ(enemy->m_bFindTarget, c.hunter) << c.pattern;
        enemy->release();
    }
}

TEST_F(EnemyFirebreathTest, OnlyPatternSixteenTakesSideJumpsOntoBlocks) {
    for (enPatternType pattern : {PATTERN_1, PATTERN_15, PATTERN_16, PATTERN_17}) {
        auto* enemy = new Firebreath(engine::Vec2(100, 48), pattern);
        EXPECT_EQ(enemy->TileJumpLeft(), pattern == PATTERN_16) << pattern;
        EXPECT_EQ(enemy->TileJumpRight(), pattern == PATTERN_16) << pattern;
        enemy->release();
    }
}

TEST_F(EnemyFirebreathTest, TheTurnAfterThePatrolFlowsIntoBreathing) {
    // Pattern 9 breathes six times after its first chase turn.
    auto* enemy = new Firebreath(engine::Vec2(300, 48), PATTERN_9);
    enemy->m_nPatrolTurns = 0;
    enemy->Enter(CHAR_STATE_TURN);
    enemy->SetChangeDirection(true);
    for (int i = 0; i < 120 && enemy->GetCharacterState() == CHAR_STATE_TURN; ++i) enemy->Frames(1);
    EXPECT_EQ(enemy->GetCharacterState(), CHAR_STATE_ATTACK);
    EXPECT_EQ(enemy->GetSpriteType(), 23);
    enemy->release();
}

}  // namespace
