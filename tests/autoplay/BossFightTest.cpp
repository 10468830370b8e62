#include <gtest/gtest.h>

#include "tests/engine/TempDir.h"
#include "tests/support/AutoplaySession.h"

namespace {

constexpr long kSeed = 1;

class BossFightTest : public ::testing::Test {
protected:
    // The whole game scene with the autoplayer as the controls; the player cannot be
    // killed, so the run shows the fight's own mechanics: guards thrown in, made into
    // snowballs and kicked into the boss.
    testsupport::sAutoplayResult Play(int level, int maxFrames) {
        testsupport::AutoplaySession session(m_tmp.file("settings.db"));
        session.SetInvulnerable(true);
        return session.PlayLevel(level, DIFFICULTY_NORMAL, kSeed, maxFrames);
    }
    TempDir m_tmp;
};

TEST_F(BossFightTest, SnowballsMadeFromTheThrownGuardsBeatTheStageTenBossAndTheNextWorldFollows) {
    const testsupport::sAutoplayResult result = Play(9, 60 * 600);
    EXPECT_TRUE(result.cleared) << "after " << result.frames << " frames";
}

TEST_F(BossFightTest, TheLastStageEndsInTheEndingAndTheTitle) {
    const testsupport::sAutoplayResult result = Play(49, 60 * 600);
    EXPECT_TRUE(result.ending) << "after " << result.frames << " frames";
    EXPECT_TRUE(result.titleReached);
    EXPECT_FALSE(result.cleared);
}

}  // namespace
