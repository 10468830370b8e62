/*
 * Checks what CDBManager::SaveStageEnd does when a stage ends: which save slots it raises, which
 * online submissions it makes and whether it shows the result. A test fills slots, sets up the
 * game singleton through Clear, calls SaveStageEnd, then compares the slots, the call texts
 * recorded by the fake activity and the arguments kept by the result layer. The game singleton
 * adds up scores, pushes and deaths, so it has to be dropped, or its counts known, before the next
 * clear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BasicLayer.h"
#include "core/BasicScene.h"
#include "core/GameManager.h"
#include "core/OFManager.h"
#include "data/DBManager.h"
#include "engine/Settings.h"
#include "tests/core/FakeActivity.h"
#include "tests/engine/TempDir.h"
#include "tests/support/EngineFixture.h"

namespace {

// The play field's result display, as far as the stage end uses it.
class ResultLayer : public CBasicLayer {
public:
    void ShowResult(int shownScore, int shownRating, bool shownOneKill) override {
        ++shown;
        score = shownScore;
        rating = shownRating;
        oneKill = shownOneKill;
    }
    int shown = 0;
    int score = -1;
    int rating = -1;
    bool oneKill = false;
};

// Text the fake activity records for a Java call: the method, its signature (a string and a 32-bit
// int, no return value), the quoted id and the number.
std::string Score(int leaderboard, long long score) {
    return std::string("submitScore (Ljava/lang/String;I)V \"") + GetLeaderboardId(leaderboard) + "\" " +
           std::to_string(score);
}

std::string Achievement(int index, int percent) {
    return std::string("submitAchievement (Ljava/lang/String;I)V \"") + GetAchievementId(index) + "\" " +
           std::to_string(percent);
}

using Calls = std::vector<std::string>;

// A cleared stage inside a running game scene: its game state, its save slots in a store
// of the test's own, and the activity that receives the online submissions.
class StageEndTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(engine::Settings::shared().open(m_Dir.file("settings.db")));
        auto* scene = new CBasicScene();
        m_pResult = new ResultLayer();
        scene->addChild(m_pResult, 0, TAG_VIEW_LAYER);
        // Gives up the creating reference; the scene's own keeps the layer alive, so the raw
        // pointer holds as long as the scene runs.
        m_pResult->release();
        runScene(scene);
        scene->release();
    }
    void TearDown() override {
        CGameManager::DestroySingleton();
        COFManager::DestroySingleton();
        engine::Settings::shared().close();
        EngineTest::TearDown();
    }
    // A stage-mode clear of level at difficulty with the stage score.
    CGameManager* Clear(int mode, int difficulty, int level, int stageScore) {
        CGameManager* game = CGameManager::GetSingleton();
        game->SetGameMode(static_cast<enGameMode>(mode));
        game->SetLeveLDifficulty(static_cast<enLevelDifficulty>(difficulty));
        game->SetCurrentLevel(level);
        // Levels count from 0 in worlds of ten, and the last of each ten is the boss stage: 9, 19,
        // 29.
        game->SetStageMode(level % 10 == 9 ? STAGE_MODE_BOSS : STAGE_MODE_NORMAL);
        game->AddStageScore(stageScore);
        return game;
    }

    TempDir m_Dir;
    FakeActivity m_Java;
    ResultLayer* m_pResult = nullptr;  // owned by the running scene
    CDBManager m_DB;
};

// Score and rating each keep their own maximum: with 12000 and 3 stored, a run of 4000 rated 7
// leaves 12000 and 7. An ordinary stage with at most one push is rated 7, while a boss stage
// without a death gets 6.
TEST_F(StageEndTest, BestScoreAndBestRatingAreKeptApart) {
    struct Case {
        const char* what;
        int mode;
        int difficulty;
        int level;
        int score;
        int pushes;
        int deaths;
        bool gameOver;
        bool show;
        int storedScore, storedRating;  // in the level's slots before
        int wantScore, wantRating;      // after
        // The result shows this run's rating, not the stored best: the second case stores 7 but
        // shows 6.
        int shownRating;                // -1: no result shown
        bool shownOneKill;
    };
    const Case cases[] = {
        {"one-kill replay with a lower score", 0, DIFFICULTY_NORMAL, 3, 4000, 1, 0, false, true, 12000, 3, 12000, 7, 7,
         true},
        {"better score, worse rating", 0, DIFFICULTY_EASY, 0, 30000, 5, 0, false, true, 1000, 7, 30000, 7, 6, false},
        {"no kick at all is a one-kill clear", 0, DIFFICULTY_HARD, 7, 0, 0, 0, false, true, 0, 0, 0, 7, 7, true},
        {"two kicks are not", 0, DIFFICULTY_HARD, 7, 5000, 2, 0, false, true, 0, 0, 5000, 2, 2, false},
        {"boss stage without a death", 0, DIFFICULTY_HARD, 19, 25000, 0, 0, false, true, 0, 0, 25000, 6, 6, false},
        {"boss stage after two deaths", 0, DIFFICULTY_NORMAL, 29, 15000, 1, 2, false, true, 0, 0, 15000, 2, 2, false},
        {"shown only when asked", 0, DIFFICULTY_NORMAL, 3, 4000, 1, 0, false, false, 12000, 3, 12000, 7, -1, false},
        {"nothing after a game over", 0, DIFFICULTY_NORMAL, 3, 50000, 1, 0, true, true, 12000, 3, 12000, 3, -1, false},
        {"a one-coin run keeps no slot", 1, DIFFICULTY_HARD, 4, 9000, 1, 0, false, true, 100, 1, 100, 1, -1, false},
    };
    // Indexed by difficulty, with entry 0 not used by the cases. Each difficulty has fifty levels,
    // so level 3 on normal keeps its score in slot 53 and its rating in slot 203.
    const int scoreBase[4] = {0, 50, 0, 100};
    const int ratingBase[4] = {0, 200, 150, 250};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int scoreSlot = scoreBase[c.difficulty] + c.level;
        const int ratingSlot = ratingBase[c.difficulty] + c.level;
        m_DB.SetSaveData(scoreSlot, c.storedScore);
        m_DB.SetSaveData(ratingSlot, c.storedRating);
        CGameManager* game = Clear(c.mode, c.difficulty, c.level, c.score);
        for (int i = 0; i < c.pushes; ++i) game->AddPushCount();
        game->AddStageDead(c.deaths);
        game->SetGameOver(c.gameOver);
        m_pResult->shown = 0;
        m_Java.calls.clear();

        m_DB.SaveStageEnd(c.show, false);

        EXPECT_EQ(m_DB.GetSaveData(scoreSlot), c.wantScore);
        EXPECT_EQ(m_DB.GetSaveData(ratingSlot), c.wantRating);
        // Written through to the store at once.
        EXPECT_EQ(engine::Settings::shared().getInt("S" + std::to_string(ratingSlot) + "S", -1), c.wantRating);
        EXPECT_EQ(m_pResult->shown, c.shownRating < 0 ? 0 : 1);
        if (c.shownRating >= 0) {
            EXPECT_EQ(m_pResult->score, c.score);
            EXPECT_EQ(m_pResult->rating, c.shownRating);
            EXPECT_EQ(m_pResult->oneKill, c.shownOneKill);
        }
        if (c.gameOver) {
            EXPECT_TRUE(m_Java.calls.empty());
        }
        // The stage score is used up by the save, even after a game over, which stores nothing.
        EXPECT_EQ(game->GetStageScore(), 0);
        // Pushes and deaths are only added to and would otherwise count in the next case too.
        CGameManager::DestroySingleton();
        m_DB.SetSaveData(scoreSlot, 0);
        m_DB.SetSaveData(ratingSlot, 0);
    }
}

// Progress is two percent for each level reached, counted from 1 and capped: level 24 gives 50,
// level 49 gives 100 and level 80 would give 162 but stays at 100.
TEST_F(StageEndTest, AOneCoinClearSubmitsTheRunScoreAndProgressOfItsDifficulty) {
    struct Case {
        int difficulty;
        int level;
        int leaderboard;
        int achievement;
        int percent;
    };
    const Case cases[] = {
        {DIFFICULTY_HARD, 4, 5, 30, 10},   {DIFFICULTY_EASY, 0, 3, 28, 2},      {DIFFICULTY_NORMAL, 24, 4, 29, 50},
        {DIFFICULTY_EASY, 49, 3, 28, 100}, {DIFFICULTY_NORMAL, 80, 4, 29, 100},  // past the last level the progress
                                                                                 // stays complete
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        CGameManager* game = Clear(GAME_MODE_ONE_COIN, c.difficulty, c.level, 700);
        game->AddScore(123456);
        m_Java.calls.clear();
        m_DB.SaveStageEnd(true, false);
        EXPECT_EQ(m_Java.calls, (Calls{Score(c.leaderboard, game->GetScore()), Achievement(c.achievement, c.percent)}));
        EXPECT_EQ(m_pResult->shown, 0);
        EXPECT_EQ(game->GetStageScore(), 0);
        CGameManager::DestroySingleton();
    }
    // No slot was written by this test itself, so a one-coin run that saved a score or rating
    // would leave a nonzero value here.
    for (int slot = 0; slot < 326; ++slot) ASSERT_EQ(m_DB.GetSaveData(slot), 0) << slot;
}

TEST_F(StageEndTest, AStageModeClearSubmitsTheDifficultysTotals) {
    m_DB.SetSaveData(0 + 10, 200000);  // easy, level 10
    m_DB.SetSaveData(150 + 10, 4);
    // Both slots of level 1 are still 0, so this run's score joins the total (200000 + 50000) and
    // its rating makes a second cleared level, 2 of 50 or 4 percent.
    Clear(GAME_MODE_STAGE, DIFFICULTY_EASY, 1, 50000)->AddPushCount();
    m_DB.SaveStageEnd(true, false);
    // 250,000 in all over two cleared levels; no one-kill or world entries on easy.
    EXPECT_EQ(m_Java.calls, (Calls{Achievement(13, 100), Achievement(14, 50), Achievement(15, 25), Achievement(16, 10),
                                   Achievement(17, 5), Achievement(18, 3), Score(0, 250000), Achievement(25, 4)}));
}

TEST_F(StageEndTest, NormalAddsOneKillAndWorldEntries) {
    // Three one-kill clears and the bosses of worlds 1 and 3 rated, on normal.
    for (int level : {0, 5, 12}) m_DB.SetSaveData(200 + level, 7);
    m_DB.SetSaveData(200 + 29, 1);
    // Levels 5, 12 and 29 have a rating but no score, which shows that cleared levels are counted
    // by rating.
    m_DB.SetSaveData(50 + 0, 1000);
    CGameManager* game = Clear(GAME_MODE_STAGE, DIFFICULTY_NORMAL, 9, 30000);
    m_DB.SaveStageEnd(false, false);
    EXPECT_EQ(m_DB.GetSaveData(200 + 9), 6);  // the boss level, cleared without a death
    // The score total is 1000 + 30000. Percentages are cut, not rounded: entry 17 gave 5 for
    // 250,000, so 31,000 comes to at least 0.6 and is sent as 0. Rated bosses of worlds 1 and 3
    // send entries 8 and 10, while 9 is left out because level 19 has no rating. Five rated levels
    // of 50 make 10 percent.
    EXPECT_EQ(m_Java.calls,
              (Calls{Achievement(13, 31), Achievement(14, 6), Achievement(15, 3), Achievement(16, 1),
                     Achievement(17, 0), Achievement(18, 0), Score(1, 31000), Achievement(19, 60), Achievement(20, 30),
                     Achievement(21, 15), Achievement(22, 10), Achievement(23, 7), Achievement(24, 6),
                     Achievement(8, 100), Achievement(10, 100), Achievement(26, 10)}));
    EXPECT_EQ(m_pResult->shown, 0);
    EXPECT_EQ(game->GetStageScore(), 0);

    // The same first clear of level 9 on easy names no world.
    m_Java.calls.clear();
    Clear(GAME_MODE_STAGE, DIFFICULTY_EASY, 9, 30000);
    m_DB.SaveStageEnd(true, false);
    for (const std::string& call : m_Java.calls) EXPECT_NE(call, Achievement(8, 100));
    EXPECT_EQ(m_Java.calls.back(), Achievement(25, 2));
}

TEST_F(StageEndTest, TheScoreTotalIsSummedPastWhatAnIntHolds) {
    // Fifty times 2,000,000,000 is 100,000,000,000, far past a 32-bit int. The submitted score is
    // capped at 2147483647, the most the Java int can hold.
    for (int level = 0; level < 50; ++level) m_DB.SetSaveData(100 + level, 2000000000);
    Clear(GAME_MODE_STAGE, DIFFICULTY_HARD, 3, 10);
    m_DB.SaveStageEnd(true, false);
    ASSERT_EQ(m_Java.calls.size(), 8u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m_Java.calls[i], Achievement(13 + i, 100));
    EXPECT_EQ(m_Java.calls[6], Score(2, 2147483647));
    EXPECT_EQ(m_Java.calls[7], Achievement(27, 2));
}

}  // namespace
