#include <gtest/gtest.h>

#include <vector>

#include "enemies/EnemyGud40Object.h"
#include "tests/support/EnemyStageFixture.h"

namespace {

class EnemyGud40Test : public enemytest::EnemyStageTest {
protected:
    static std::vector<CEnemyGud40Object*> Guards() {
        std::vector<CEnemyGud40Object*> guards;
        ForEachObject<CBasicEnemyObject>(objects()->GetEnemy(), [&](CBasicEnemyObject* enemy) {
            if (enemy->GetObjectTag() == OBJECT_TAG_GUD40) guards.push_back(static_cast<CEnemyGud40Object*>(enemy));
        });
        return guards;
    }
    CEnemyGud40Object* Drop(const engine::Vec2& point, enDirectionState facing) {
        StartLevel(39);
        objects()->SpawnGud(point, MONSTER_GUD40, -1, TRANS_NONE, facing);
        return Guards().empty() ? nullptr : Guards().back();
    }
};

// The level-39 script drops guards from the top of the arena; they walk from their first
// frame and land on the platforms below.
TEST_F(EnemyGud40Test, TheLevel39ScriptDropsWalkingGuards) {
    StartLevel(39);
    for (int frame = 0; frame < 60 * 3 && Guards().empty(); ++frame) {
        objects()->Map40StageProcess(kFrame);
        Step();
    }
    ASSERT_FALSE(Guards().empty());
    CEnemyGud40Object* guard = Guards().front();
    EXPECT_GE(guard->GetJumpLeft(), 0);
    EXPECT_LE(guard->GetJumpLeft(), 2);
    ASSERT_GT(StepUntil([&] { return guard->GetCharacterState() == CHAR_STATE_MOVE && guard->GetCollBottom(); }, 900),
              0);
}

// Without jumps left it turns once after every landing; with one left it walks straight on.
TEST_F(EnemyGud40Test, TurnsAfterALandingOnlyWithNoJumpLeft) {
    for (int jumps : {0, 1}) {
        SCOPED_TRACE(jumps);
        CEnemyGud40Object* guard = Drop({600, 600}, DIRECTION_LEFT);
        ASSERT_NE(guard, nullptr);
        guard->SetJumpLeft(jumps);
        ASSERT_GT(StepUntil([&] { return guard->GetCharacterState() == CHAR_STATE_FALL; }, 60), 0);
        ASSERT_GT(StepUntil([&] { return guard->GetCollBottom(); }, 600), 0);
        const int frames = StepUntil([&] { return guard->GetCharacterState() != CHAR_STATE_FALL; }, 120);
        ASSERT_GT(frames, 0);
        EXPECT_NEAR(frames * kFrame, 0.5f, 2.5f * kFrame);
        EXPECT_EQ(guard->GetCharacterState(), jumps == 0 ? CHAR_STATE_TURN : CHAR_STATE_MOVE);
        objects()->RemoveAllObject(REMOVE_ALL);
    }
}

// Planning a chasing jump and being blocked in the same frame plans twice, but its jumps
// left never go below none.
TEST_F(EnemyGud40Test, TwoPlansInOneFrameLeaveNoJumpsButNeverFewer) {
    // On the platform at 240, under the one at 336: high enough to jump, one in reach.
    CEnemyGud40Object* guard = Drop({192, 300}, DIRECTION_LEFT);
    ASSERT_NE(guard, nullptr);
    guard->SetJumpLeft(0);
    ASSERT_GT(StepUntil([&] { return guard->GetCharacterState() == CHAR_STATE_MOVE && guard->GetCollBottom(); }, 900),
              0);
    AddPlayer({guard->GetPosition().x, guard->GetRect(false).origin.y + 96.0f});
    for (int jumps : {1, 2}) {
        guard->SetJumpLeft(jumps);
        guard->SetJump(false);
        guard->SetCollLeft(true);
        guard->preMove(kFrame);
        EXPECT_TRUE(guard->GetJump()) << jumps;
        EXPECT_EQ(guard->GetJumpLeft(), 0) << jumps;
    }
}

}  // namespace
