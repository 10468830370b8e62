#include <gtest/gtest.h>

#include <vector>

#include "core/GameManager.h"
#include "core/LevelRules.h"
#include "tests/engine/TempDir.h"
#include "tests/support/WholeRun.h"
#include "world/ObjectManager.h"

namespace {

constexpr long kSeed = 1;
constexpr int kBossLevel = 9;               // the first world's boss, stage 10
constexpr long kMaxFrames = 60L * 60 * 30;  // half an hour of play
constexpr int kSecondWorldFirst = 10;
constexpr int kShortestClear = 60;  // no stage clears within a second of its start

// From launch, through the gift, the title's NEW GAME and the first world's nine levels,
// with continues when needed: every level clears in order and the stage-10 boss's arena
// comes up.
TEST(WholeGameTest, FirstWorldFromTheTitleToTheBoss) {
    TempDir tmp;
    testsupport::WholeRun run(tmp.file("settings.db"));
    run.Play(kSeed, kBossLevel - 1, kMaxFrames);
    ASSERT_EQ(run.Levels().size(), static_cast<std::size_t>(kBossLevel))
        << "stopped after " << run.Frames() << " frames" << (run.BackAtTitle() ? ", back at the title" : "");
    for (const testsupport::sWholeLevel& level : run.Levels()) {
        EXPECT_EQ(level.level, &level - run.Levels().data());
        EXPECT_TRUE(level.cleared) << "level index " << level.level << " after " << level.frames << " frames, "
                                   << level.livesLost << " lives lost";
    }
    EXPECT_FALSE(run.BackAtTitle());
    EXPECT_TRUE(IsBossLevel(CGameManager::GetSingleton()->GetCurrentLevel()));
}

// A boss stage moves the level index on while it is torn down, a frame before the next
// stage starts: each level's line begins with that stage's own first frame (its enemies or
// boss there, no death and no clear yet), so the boss's deaths stay on the boss's line.
TEST(WholeGameTest, EachLevelIsBookedFromItsOwnStageStart) {
    TempDir tmp;
    testsupport::WholeRun run(tmp.file("settings.db"));
    struct sStart {
        int level, deaths;
        bool clear, opponents;
    };
    std::vector<sStart> starts;
    run.SetFrameHook([&](testsupport::WholeRun::Event event, int level) {
        if (event != testsupport::WholeRun::Event::LevelStart) return;
        const CGameManager* game = CGameManager::GetSingleton();
        auto some = [](const engine::Array* list) { return list != nullptr && list->count() > 0; };
        const CObjectManager* objects = CObjectManager::GetSingleton();
        starts.push_back({level, game->GetStageDead(), game->GetStateClear(),
                          some(objects->GetEnemy()) || some(objects->GetBoss())});
    });
    run.Play(kSeed, kSecondWorldFirst, kMaxFrames);
    ASSERT_EQ(run.Levels().size(), static_cast<std::size_t>(kSecondWorldFirst + 1))
        << "stopped after " << run.Frames() << " frames";
    ASSERT_GE(starts.size(), run.Levels().size());
    for (const sStart& start : starts) {
        EXPECT_EQ(start.deaths, 0) << "level index " << start.level;
        EXPECT_FALSE(start.clear) << "level index " << start.level;
        EXPECT_TRUE(start.opponents) << "level index " << start.level;
    }
    const testsupport::sWholeLevel& afterBoss = run.Levels().back();
    EXPECT_TRUE(afterBoss.cleared);
    EXPECT_GT(afterBoss.frames, kShortestClear);
}

}  // namespace
