/*
 * Pins the arithmetic that turns a level number into its world, stage, boss role and save slots.
 * Levels count from 0, with ten to a world and fifty to a difficulty. The colour map rule is also
 * compared with the picture names in CDBManager, so the two cannot drift apart unnoticed.
 */
#include <gtest/gtest.h>

#include "core/LevelRules.h"
#include "data/DBManager.h"

TEST(LevelRulesTest, BossLastAndBeforeBossLevels) {
    // The last level of a world is its boss, so 9 and 39 are bosses and 8 and 48 come just before
    // one. Level 49 is a boss too, but as the last level it does not count as a boss clear. The
    // values 50 and -1 lie outside the range and match nothing.
    struct Case {
        int level;
        bool boss, last, bossClear, beforeBoss;
    } const cases[] = {
        {0, false, false, false, false},  {8, false, false, false, true},   {9, true, false, true, false},
        {10, false, false, false, false}, {39, true, false, true, false},   {48, false, false, false, true},
        {49, true, true, false, false},   {50, false, false, false, false}, {-1, false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsBossLevel(c.level), c.boss) << c.level;
        EXPECT_EQ(IsLastLevel(c.level), c.last) << c.level;
        EXPECT_EQ(IsBossClearLevel(c.level), c.bossClear) << c.level;
        EXPECT_EQ(IsBeforeBossLevel(c.level), c.beforeBoss) << c.level;
    }
    for (int world = 0; world < kWorldCount; ++world) EXPECT_TRUE(IsBossLevel(GetWorldBossLevel(world)));
    // World and stage count from 1: 37 / 10 + 1 is world 4, and 37 % 10 + 1 is stage 8.
    EXPECT_EQ(GetLevelWorld(37), 4);
    EXPECT_EQ(GetLevelStage(37), 8);
}

TEST(LevelRulesTest, ExactlyTheLevelsWithAColourPictureNameOne) {
    CDBManager db;
    int colour = 0;
    for (int level = 0; level < kLevelCount; ++level) {
        const bool named = *db.GetMapTextureName(level, true) != '\0';
        EXPECT_EQ(HasColorMap(level), named) << level;
        colour += named;
    }
    // The fixed total guards against both sides failing together, for example when no level has a
    // colour map and no name is found.
    EXPECT_EQ(colour, 9);
}

// A slot is the block's base plus difficulty times 50 plus level. Normal level 3 gives 50 + 3 =
// 53, and hard level 49 gives 100 + 49 = 149. The last rating slot touches SAVE_SLOT_DIFFICULTY,
// so more levels or difficulties would run into it.
TEST(LevelRulesTest, SaveSlotsOfALevelLieInItsDifficultysBlock) {
    EXPECT_EQ(GetBestScoreSlot(DIFFICULTY_EASY, 0), SAVE_SLOT_BEST_SCORE);
    EXPECT_EQ(GetBestScoreSlot(DIFFICULTY_NORMAL, 3), SAVE_SLOT_BEST_SCORE + 53);
    EXPECT_EQ(GetBestScoreSlot(DIFFICULTY_HARD, 49), SAVE_SLOT_BEST_SCORE + 149);
    EXPECT_EQ(GetStarRatingSlot(DIFFICULTY_EASY, 9), SAVE_SLOT_STAR_RATING + 9);
    EXPECT_EQ(GetStarRatingSlot(DIFFICULTY_HARD, 49), SAVE_SLOT_DIFFICULTY - 1);  // the last rating slot
}
