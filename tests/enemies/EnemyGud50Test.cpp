#include <gtest/gtest.h>

#include "enemies/EnemyGud50Object.h"
#include "tests/support/EnemyStageFixture.h"

namespace {

class EnemyGud50Test : public enemytest::EnemyStageTest {
protected:
    CBasicEnemyObject* Release(const engine::Vec2& point) {
        StartLevel(49);
        objects()->SpawnGud(point, MONSTER_GUD50, -1, TRANS_NONE, DIRECTION_LEFT);
        return Count(objects()->GetEnemy()) ? static_cast<CBasicEnemyObject*>(objects()->GetEnemy()->last()) : nullptr;
    }
};

// Released from a bubble it falls straight down onto the first platform below, lands and
// walks.
TEST_F(EnemyGud50Test, FallsStraightOntoThePlatformBelow) {
    CBasicEnemyObject* guard = Release({300, 400});
    ASSERT_NE(guard, nullptr);
    EXPECT_TRUE(guard->GetTileCollision());
    const float x = guard->GetPosition().x;
    ASSERT_GT(StepUntil([&] { return guard->GetCharacterState() == CHAR_STATE_CREATE; }, 300), 0);
    EXPECT_FLOAT_EQ(guard->GetPosition().x, x);
    EXPECT_NEAR(guard->GetRect(false).origin.y, 144.0f, 1.0f);
    EXPECT_GT(StepUntil([&] { return guard->GetCharacterState() == CHAR_STATE_MOVE; }, 120), 0);
}

// One that misses every platform is removed once it reaches y 0.
TEST_F(EnemyGud50Test, OneThatMissesEveryPlatformIsGoneAtTheBottom) {
    CBasicEnemyObject* guard = Release({600, 20});
    ASSERT_NE(guard, nullptr);
    EXPECT_GT(StepUntil([] { return Count(objects()->GetEnemy()) == 0; }, 120), 0);
}

}  // namespace
