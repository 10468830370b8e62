/*
 * Covers the achievement and leaderboard tables and the manager that forwards scores, progress and
 * sharing requests to the activity. An index outside a table gives an empty id, and the manager
 * drops such an id instead of sending it, so callers can pass a lookup result straight on.
 * FakeActivity records what arrives, which shows how values are converted on the way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/OFManager.h"
#include "engine/FileSystem.h"
#include "engine/Texture.h"
#include "tests/core/FakeActivity.h"
#include "tests/support/EngineFixture.h"

namespace {

// The fake is a member, so each test gets a new one that outlives TearDown. The singleton is
// destroyed there so that no state passes to the next test.
class OFManagerTest : public ::testing::Test {
protected:
    void TearDown() override { COFManager::DestroySingleton(); }
    static COFManager* of() { return COFManager::GetSingleton(); }
    FakeActivity java;
};

// Rows 0 to 30 follow 1635682 - 10 * row, so row 30 is 1635382. The names checked at fixed rows
// catch a shift that the id formula alone would not show.
TEST(OFTables, AchievementIdsFallByTenFromRowToRow) {
    for (int32_t i = 0; i <= 30; ++i) {
        EXPECT_EQ(std::string(GetAchievementId(i)), std::to_string(1635682 - 10 * i)) << i;
        EXPECT_STRNE(GetAchievementName(i), "") << i;
    }
    EXPECT_STREQ(GetAchievementName(0), "All Item");
    EXPECT_STREQ(GetAchievementName(7), "Letter 'W'");
    EXPECT_STREQ(GetAchievementName(13), "Snow_Baby");
    EXPECT_STREQ(GetAchievementName(24), "All Kill_Legend");
    EXPECT_STREQ(GetAchievementName(30), "One Coin_Hard");
    EXPECT_STREQ(GetAchievementId(30), "1635382");
}

TEST(OFTables, LeaderboardsByModeAndDifficultyColumn) {
    // The ids do not rise evenly: 1151417 is followed by 1151437. They therefore have to be looked
    // up and cannot be calculated.
    const char* ids[] = {"1151387", "1151397", "1151407", "1151417", "1151437", "1151447"};
    const char* names[] = {"Stage Mode - Easy",    "Stage Mode - Normal",    "Stage Mode - Hard",
                           "One Coin Mode - Easy", "One Coin Mode - Normal", "One Coin Mode - Hard"};
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_STREQ(GetLeaderboardId(i), ids[i]) << i;
        EXPECT_STREQ(GetLeaderboardName(i), names[i]) << i;
    }
    // The row is mode * 3 + difficulty, so mode 1 with difficulty 2 gives row 5.
    const int32_t oneCoinHard = 1 * 3 + 2;
    EXPECT_STREQ(GetLeaderboardId(oneCoinHard), "1151447");
}

TEST(OFTables, IndexOutsideATableGivesTheEmptyText) {
    // The smallest int is written as a subtraction because 2147483648 does not fit in an int
    // before the minus sign is applied.
    for (int32_t i : {-1, 6, 31, -2147483647 - 1, 2147483647}) {
        if (i != 31) {
            EXPECT_STREQ(GetLeaderboardId(i), "") << i;
            EXPECT_STREQ(GetLeaderboardName(i), "") << i;
        }
        // 6 is just past the leaderboards but is a valid achievement row, so it is left out here.
        if (i != 6) {
            EXPECT_STREQ(GetAchievementId(i), "") << i;
            EXPECT_STREQ(GetAchievementName(i), "") << i;
        }
    }
}

TEST_F(OFManagerTest, AchievementProgressIsSentAsAClampedWholePercent) {
    const struct {
        float progress;
        int sent;
    } cases[] = {{0.5f, 50}, {1.0f, 100}, {2.5f, 100}, {0.999f, 99}, {0.0f, 0}, {-0.5f, 0}, {NAN, 0}, {INFINITY, 100}};
    for (const auto& c : cases) {
        // The rows share the fixture's single fake, so the previous row's call has to be removed
        // first.
        java.calls.clear();
        of()->CallSubmitAchievement("1635682", c.progress, true);
        EXPECT_EQ(java.calls, std::vector<std::string>{"submitAchievement (Ljava/lang/String;I)V \"1635682\" " +
                                                       std::to_string(c.sent)})
            << c.progress;
    }
}

TEST_F(OFManagerTest, ScoreGoesUnchangedToTheNamedLeaderboard) {
    of()->CallSubmitScore(GetLeaderboardId(0), 98765);
    of()->CallSubmitScore(GetLeaderboardId(5), -3);
    EXPECT_EQ(java.calls, (std::vector<std::string>{"submitScore (Ljava/lang/String;I)V \"1151387\" 98765",
                                                    "submitScore (Ljava/lang/String;I)V \"1151447\" -3"}));
}

TEST_F(OFManagerTest, IdsOutsideTheTablesSendNothing) {
    of()->CallSubmitScore(GetLeaderboardId(6), 100);
    // The manager stops a null id itself. The bridge's own submitScore would pass it on as an
    // empty string.
    of()->CallSubmitScore(nullptr, 100);
    of()->CallSubmitAchievement(GetAchievementId(31), 1.0f, true);
    of()->CallSubmitAchievement(GetAchievementId(-1), 0.5f, true);
    EXPECT_TRUE(java.calls.empty());
}

TEST_F(OFManagerTest, OrientationProgressAndSharingCalls) {
    // Of the values 0 to 3, only 2 is sent as 2; the other three all arrive as 1.
    for (int32_t orientation = 0; orientation <= 3; ++orientation) of()->CallUpdateDashboardOrientation(orientation);
    of()->CallShowProgressDlg(true);
    of()->CallShowProgressDlg(false);
    of()->CallAddOpenFeint();
    of()->CallKakaotalk();
    of()->CallFacebook();
    of()->CallTweeter();
    EXPECT_EQ(java.calls,
              (std::vector<std::string>{"updateDashboardOrientation (I)V 1", "updateDashboardOrientation (I)V 1",
                                        "updateDashboardOrientation (I)V 2", "updateDashboardOrientation (I)V 1",
                                        "showProgressDlg (I)V 1", "showProgressDlg (I)V 0", "addOpenFeint ()V",
                                        "kakaotalk ()V", "facebook ()V", "tweeter ()V"}));
}

TEST_F(OFManagerTest, DashboardDropsEveryTexture) {
    engine::FileSystem::shared().setDataRoot(testsupport::contentDir());
    // Having a texture loaded first gives the count of 0 below its meaning, as an empty cache
    // would pass without anything being dropped.
    ASSERT_NE(engine::TextureCache::shared().addImage("engine/test_picture.png"), nullptr);
    of()->CallOnLaunchDashBoard();
    EXPECT_EQ(java.calls, std::vector<std::string>{"onLaunchDashBoard ()V"});
    EXPECT_EQ(engine::TextureCache::shared().count(), 0u);
    // Releases what is still waiting in the shared autorelease pool, so it does not carry over
    // into another test.
    engine::AutoreleasePool::shared().drain();
}

}  // namespace
