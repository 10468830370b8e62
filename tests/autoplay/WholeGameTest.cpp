#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/LevelRules.h"
#include "tests/engine/TempDir.h"
#include "tests/support/WholeRun.h"

namespace {

constexpr long kSeed = 1;
constexpr int kBossLevel = 9;                // the first world's boss, stage 10
constexpr long kMaxFrames = 60L * 60 * 30;  // half an hour of play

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

}  // namespace
