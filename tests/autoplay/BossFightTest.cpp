#include <gtest/gtest.h>

#include "tests/engine/TempDir.h"
#include "tests/support/AutoplaySession.h"

namespace {

constexpr long kSeed = 1;

class BossFightTest : public ::testing::Test {
protected:
    // The whole game scene with the autoplayer as the controls, with the usual lives or
    // with a player who cannot be killed (the run then shows the fight's own mechanics).
    testsupport::sAutoplayResult Play(int level, int maxFrames, bool invulnerable) {
        testsupport::AutoplaySession session(m_tmp.file("settings.db"));
        session.SetInvulnerable(invulnerable);
        return session.PlayLevel(level, DIFFICULTY_NORMAL, kSeed, maxFrames);
    }
    TempDir m_tmp;
};

// With the usual lives the boss stages before the last are won, each with its own play,
// and the next world follows.
struct sClearedFight {
    const char* name;
    int level;  // counted from 0
};

// Stage 10: snowballs made from the thrown guards, kicked in when the boss will be low.
// Stage 20: the boss rises and sinks in its column throwing guards across the shelves; from
// the bottom floor, which no flight crosses, the player snows the guards that come down
// beside the column and holds each ball until the boss comes down level with it.
// Stage 40: from the top shelf the player snows the bombs and guards that follow him up and
// kicks each ball off it, down into the two bosses walking the floors below.
constexpr sClearedFight kClearedFights[] = {
    {"StageTenBossBeatenWithSnowballsMadeFromItsGuards", 9},
    {"StageTwentyBossBeatenFromTheBottomFloorBesideItsColumn", 19},
    {"StageFortyPairBeatenFromTheTopShelf", 39},
};

class BossFightWithLivesTest : public BossFightTest, public ::testing::WithParamInterface<sClearedFight> {};

TEST_P(BossFightWithLivesTest, IsWonWithTheUsualLives) {
    const testsupport::sAutoplayResult result = Play(GetParam().level, 60 * 600, false);
    EXPECT_TRUE(result.cleared) << "after " << result.frames << " frames, " << result.livesLost << " lives lost";
    EXPECT_LT(result.livesLost, 3);
}

INSTANTIATE_TEST_SUITE_P(BossStages, BossFightWithLivesTest, ::testing::ValuesIn(kClearedFights),
                         [](const ::testing::TestParamInfo<sClearedFight>& row) { return row.param.name; });

// From the bottom floor the player keeps out of the bubbles and the fire they let loose,
// snows the guards that drop out of them and kicks each ball into a boss's corner; the
// ending plays and the title comes back, with lives to spare.
TEST_F(BossFightTest, TheLastStageIsWonFromTheBottomFloorWithTheUsualLives) {
    const testsupport::sAutoplayResult result = Play(49, 60 * 600, false);
    EXPECT_TRUE(result.titleReached) << "after " << result.frames << " frames, " << result.livesLost << " lives lost";
    EXPECT_GT(result.livesLeft, 0);
}

TEST_F(BossFightTest, TheLastStageEndsInTheEndingAndTheTitle) {
    const testsupport::sAutoplayResult result = Play(49, 60 * 600, true);
    EXPECT_TRUE(result.ending) << "after " << result.frames << " frames";
    EXPECT_TRUE(result.titleReached);
    EXPECT_FALSE(result.cleared);
}

}  // namespace
