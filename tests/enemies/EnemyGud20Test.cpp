#include <gtest/gtest.h>

#include "enemies/EnemyGud20Object.h"
#include "tests/support/EnemyStageFixture.h"

namespace {

class EnemyGud20Test : public enemytest::EnemyStageTest {
protected:
    // A guard of the stage-20 boss launched left from (336, 500), or along another record,
    // with the given attack time.
    CEnemyGud20Object* Launch(float attackTime, const engine::Vec2& from = {336, 500},
                              enTransType trans = TRANS_BOSS20_01, enDirectionState facing = DIRECTION_LEFT) {
        StartLevel(19);
        objects()->SpawnGud(from, MONSTER_GUD20, -1, trans, facing);
        if (Count(objects()->GetEnemy()) == 0) return nullptr;
        auto* guard = static_cast<CEnemyGud20Object*>(objects()->GetEnemy()->last());
        guard->SetAttackTime(attackTime);
        return guard;
    }
};

// It flies until it is fXEnd (-120) from its start, hangs there, then drops; once its
// attack timer is within 3 s it shows the warning walk.
TEST_F(EnemyGud20Test, FliesToItsEndThenDropsAndWalks) {
    CEnemyGud20Object* guard = Launch(20.0f);
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->GetSpriteType(), 2);
    EXPECT_FALSE(guard->IsBulletCollstion());  // a flying guard can be hit
    ASSERT_GT(StepUntil([&] { return guard->GetCharacterState() == CHAR_STATE_FALL; }, 600), 0);
    EXPECT_NEAR(guard->GetPosition().x, 336.0f - 120.0f, 0.5f);
    EXPECT_TRUE(guard->GetTileCollision());
    EXPECT_EQ(guard->GetSpriteType(), 18);
    ASSERT_GT(StepUntil([&] { return guard->GetCharacterState() == CHAR_STATE_MOVE; }, 600), 0);
    EXPECT_TRUE(guard->GetCollBottom());
    EXPECT_EQ(guard->GetSpriteType(), 4);
    guard->SetAttackTime(2.9f);
    Step();
    EXPECT_EQ(guard->GetSpriteType(), 5);
}

// When its timer runs out it attacks in place: shots and snowballs pass, its touch kills;
// after six attack loops and three dead loops it is gone without an item.
TEST_F(EnemyGud20Test, AttacksWhenItsTimerRunsOutAndVanishesWithoutAnItem) {
    CEnemyGud20Object* guard = Launch(20.0f);
    ASSERT_NE(guard, nullptr);
    ASSERT_GT(StepUntil([&] { return guard->GetCharacterState() == CHAR_STATE_MOVE; }, 900), 0);
    // It attacks in the frame its timer reaches 0, not a frame later.
    guard->SetAttackTime(2 * kFrame);
    ASSERT_EQ(StepUntil([&] { return guard->GetCharacterState() == CHAR_STATE_ATTACK; }, 60), 2);
    EXPECT_TRUE(guard->IsBulletCollstion());
    EXPECT_TRUE(guard->IsBallCollstion());
    EXPECT_FALSE(guard->IsDying());
    const engine::Vec2 at = guard->GetPosition();
    ASSERT_GT(StepUntil([&] { return guard->GetCharacterState() == CHAR_STATE_DEAD; }, 600), 0);
    EXPECT_FALSE(guard->IsDying());  // still deadly while it lies there
    EXPECT_FLOAT_EQ(guard->GetPosition().x, at.x);
    ASSERT_GT(StepUntil([] { return Count(objects()->GetEnemy()) == 0; }, 600), 0);
    EXPECT_EQ(Count(objects()->GetItem()), 0);
}

// Walking below a player who stands higher, it jumps up onto the platform in reach: launched
// right from the left corner it drops to the floor under the platform at 144.
TEST_F(EnemyGud20Test, JumpsUpTowardAHigherPlayer) {
    CEnemyGud20Object* guard = Launch(20.0f, {0, 100}, TRANS_BOSS20_04, DIRECTION_RIGHT);
    ASSERT_NE(guard, nullptr);
    ASSERT_GT(StepUntil([&] { return guard->GetCharacterState() == CHAR_STATE_MOVE; }, 900), 0);
    const float floorY = guard->GetRect(false).origin.y;
    ASSERT_NEAR(floorY, 48.0f, 1.0f);
    AddPlayer({20, 144});
    ASSERT_GT(StepUntil([&] { return guard->GetCharacterState() == CHAR_STATE_JUMP_UP; }, 300), 0);
    ASSERT_GT(StepUntil([&] { return guard->GetCharacterState() == CHAR_STATE_MOVE && guard->GetCollBottom(); }, 300),
              0);
    EXPECT_GT(guard->GetRect(false).origin.y, floorY + 40.0f);
}

}  // namespace
