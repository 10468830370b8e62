// A thrown guard whose flight ends at x 0 stops there: an end at 0 is still an end.
#include <gtest/gtest.h>

#include "data/ResourceManager.h"
#include "enemies/EnemyGud10Object.h"
#include "tests/support/EnemyStageFixture.h"

namespace {

using GuardRangeEndTest = enemytest::EnemyStageTest;

TEST_F(GuardRangeEndTest, AStageTenGuardWhoseFlightEndsAtXZeroStopsThere) {
    sTransObjectInfo flight;
    CDBManager::GetSingleton()->GetEtcDB(TRANS_BOSS10_01, flight);
    ASSERT_GT(flight.fXEnd, 0.0f);
    ASSERT_NE(CResourceManager::GetSingleton()->GetBatchNode("zwoptex/mob_gud10.plist"), nullptr);
    auto* guard = new CEnemyGud10Object();
    guard->SetEtcDB(TRANS_BOSS10_01, 1);
    // Thrown left from the flight's length: its end lies at x 0.
    guard->Init(engine::Vec2(flight.fXEnd, 600), DIRECTION_LEFT, CHAR_STATE_IDLE, true);
    float stopped = 1.0f;
    int frames = 0;
    for (; frames < 600 && guard->GetPosition().x > 0.0f; ++frames) {
        guard->preCharacterProcess(kFrame);
        guard->afterCharacterProcess(kFrame);
    }
    ASSERT_LT(frames, 600);
    stopped = guard->GetPosition().x;
    for (int i = 0; i < 10; ++i) {
        guard->preCharacterProcess(kFrame);
        guard->afterCharacterProcess(kFrame);
        if (guard->GetCharacterState() != CHAR_STATE_SHOW) break;
        EXPECT_EQ(guard->GetPosition().x, stopped) << i;
    }
    guard->release();
}

}  // namespace
