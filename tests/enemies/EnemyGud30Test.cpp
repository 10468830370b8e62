#include <gtest/gtest.h>

#include "enemies/EnemyGud30Object.h"
#include "tests/support/EnemyStageFixture.h"

namespace {

class EnemyGud30Test : public enemytest::EnemyStageTest {};

// Thrown at the bottom floor it stops its sideways flight fXEnd out, falls through the
// platforms above its floor line, lands, walks straight on off the screen and is removed;
// shots pass through it in flight, and nothing turns it.
TEST_F(EnemyGud30Test, LandsOnItsFloorAndWalksOffTheScreen) {
    StartLevel(29);
    objects()->SpawnGud({400, 500}, MONSTER_GUD30, 1, TRANS_BOSS30_01, DIRECTION_LEFT);
    ASSERT_EQ(Count(objects()->GetEnemy()), 1);
    auto* guard = static_cast<CBasicEnemyObject*>(objects()->GetEnemy()->last());
    EXPECT_TRUE(guard->IsBulletCollstion());
    EXPECT_TRUE(guard->IsTurn());
    EXPECT_FALSE(guard->IsBossCollstion(engine::Rect(0, 0, 672, 672)));
    ASSERT_GT(StepUntil([&] { return guard->GetCharacterState() == CHAR_STATE_MOVE; }, 600), 0);
    EXPECT_NEAR(guard->GetRect(false).origin.y, 48.0f, 1.0f);
    EXPECT_FALSE(guard->IsBulletCollstion());
    const enDirectionState facing = guard->GetDirectionState();
    bool turned = false;
    const int frames = StepUntil(
        [&] {
            if (Count(objects()->GetEnemy()) == 0) return true;
            turned = turned || guard->GetDirectionState() != facing;
            return false;
        },
        60 * 30);
    EXPECT_GT(frames, 0);
    EXPECT_FALSE(turned);
}

// Without a record it hangs where its first flight frame puts it.
TEST_F(EnemyGud30Test, WithoutARecordItHangsAtItsStart) {
    StartLevel(29);
    objects()->SpawnGud({400, 500}, MONSTER_GUD30, 1, TRANS_NONE, DIRECTION_LEFT);
    auto* guard = static_cast<CBasicEnemyObject*>(objects()->GetEnemy()->last());
    Step();
    const engine::Vec2 at = guard->GetPosition();
    EXPECT_FLOAT_EQ(at.y, 500.0f);
    Step(60);
    EXPECT_EQ(guard->GetCharacterState(), CHAR_STATE_SHOW);
    EXPECT_FLOAT_EQ(guard->GetPosition().x, at.x);
    EXPECT_FLOAT_EQ(guard->GetPosition().y, at.y);
}

}  // namespace
