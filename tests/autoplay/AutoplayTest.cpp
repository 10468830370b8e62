#include <gtest/gtest.h>

#include "tests/engine/TempDir.h"
#include "tests/support/AutoplaySession.h"

namespace {

constexpr long kSeed = 1;
constexpr int kMaxFrames = 60 * 180;  // three minutes of play

class AutoplayTest : public ::testing::TestWithParam<int> {
protected:
    TempDir m_tmp;
};

// A person who goes after each enemy, snows it, kicks it and keeps clear of the live
// ones clears the first stages: the clear comes in play and the next map scrolls in.
TEST_P(AutoplayTest, ClearsTheLevelOnNormal) {
    testsupport::AutoplaySession session(m_tmp.file("settings.db"));
    const int level = GetParam();
    const testsupport::sAutoplayResult result = session.PlayLevel(level, DIFFICULTY_NORMAL, kSeed, kMaxFrames);
    EXPECT_TRUE(result.cleared) << "level index " << level << " after " << result.frames << " frames, "
                                << result.livesLost << " lives lost";
}

INSTANTIATE_TEST_SUITE_P(FirstThreeLevels, AutoplayTest, ::testing::Values(0, 1, 2));

}  // namespace
