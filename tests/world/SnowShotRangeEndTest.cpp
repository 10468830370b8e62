// A snow shot whose range ends at x 0 stops its sideways flight there: an end at 0 is
// still an end.
#include "tests/world/WorldFixture.h"
#include "world/SnowBulletObject.h"

namespace {

using SnowShotRangeEndTest = worldtest::WorldTest;

TEST_F(SnowShotRangeEndTest, AShotWhoseRangeEndsAtXZeroKeepsItsXOnceThere) {
    sTransObjectInfo record;
    CDBManager::GetSingleton()->GetEtcDB(TRANS_SNOWBULLETDEF, record);
    ASSERT_GT(record.fXEnd, 0.0f);
    Sheet("zwoptex/fx_01.plist");
    auto* shot = Make<CSnowBulletObject>();
    // Thrown left, the shot starts 10 left of the thrower: its range ends at x 0.
    shot->Init(engine::Vec2(record.fXEnd + 10, 400), DIRECTION_LEFT, false, false, TEAM_PLAYER);
    int frames = 0;
    for (; frames < 300 && shot->GetPosition().x > 0.0f; ++frames) shot->BulletProcess(1.0f / 60.0f);
    ASSERT_LT(frames, 300);
    // The frame that finds it at or past the end still moves it; from then on x stays.
    shot->BulletProcess(1.0f / 60.0f);
    const float stopped = shot->GetPosition().x;
    for (int i = 0; i < 10; ++i) {
        shot->BulletProcess(1.0f / 60.0f);
        EXPECT_EQ(shot->GetPosition().x, stopped) << i;
    }
}

}  // namespace
