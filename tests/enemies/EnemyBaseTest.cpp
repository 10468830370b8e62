// The enemy base's own operations on an enemy outside the object manager: the state
// machine's recovery, the target clock, the random pick, the climb plan, odd slope data.
#include <gtest/gtest.h>

#include <vector>

#include "enemies/BasicEnemyObject.h"
#include "tests/support/EnemyStageFixture.h"

using enemytest::EnemyStageTest;

namespace {

// ---------------------------------------------------------------------------
// The base's own operations, on an enemy outside the object manager.

class ProbeEnemy : public CBasicEnemyObject {
public:
    ProbeEnemy() {
        AddStateRows(kBaseStateTable);
        m_eCharacterState = CHAR_STATE_IDLE;
        m_sCharacterData.nJumpHeight = 97;
    }
    using CBasicEnemyObject::MeasureClimb;
    using CBasicEnemyObject::PickRandomOption;
    bool FindTarget() const { return m_bFindTarget; }
    void Place(const engine::Vec2& corner) {
        SetCollistionRect();
        SetPosition(corner, true);
        m_rtPrevRect = GetRect(false);
    }
    // Frames without the collision pass.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            preCharacterProcess(EnemyStageTest::kFrame);
            afterCharacterProcess(EnemyStageTest::kFrame);
        }
    }
};

// Asks its state machine for an input the idle state has no row for.
class RowlessInputEnemy : public ProbeEnemy {
protected:
    void preIdle(float /*dt*/) override {
        m_nStateInput = once ? FSM_IN_WALK : FSM_IN_SPIN;
        once = true;
    }
    bool once = false;
};

using EnemyBaseTest = EnemyStageTest;

TEST_F(EnemyBaseTest, AnInputWithoutARowRecoversThroughStateZeroToIdle) {
    auto* enemy = new RowlessInputEnemy();
    std::vector<int> states;
    for (int i = 0; i < 4; ++i) {
        enemy->Frames(1);
        states.push_back(enemy->GetCharacterState());
    }
    EXPECT_EQ(states, (std::vector<int>{-1, CHAR_STATE_NONE, CHAR_STATE_IDLE, CHAR_STATE_MOVE}));
    enemy->release();
}

TEST_F(EnemyBaseTest, TargetFindingIsOnFromTheFirstFrame) {
    auto* enemy = new ProbeEnemy();
    EXPECT_FALSE(enemy->FindTarget());
    enemy->Frames(1);
    EXPECT_TRUE(enemy->FindTarget());
    enemy->release();
}

TEST_F(EnemyBaseTest, RandomPickIsAmongTheAvailableOptionsAndNoneWithoutAny) {
    const bool none[4] = {false, false, false, false};
    EXPECT_EQ(ProbeEnemy::PickRandomOption(none, 4), -1);
    EXPECT_EQ(ProbeEnemy::PickRandomOption(none, 0), -1);
    const bool some[5] = {true, false, true, false, true};
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 300; ++i) ++seen[ProbeEnemy::PickRandomOption(some, 5)];
    EXPECT_EQ(seen[1] + seen[3], 0);
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[4], 0);
}

TEST_F(EnemyBaseTest, ClimbPlanCountsTheStackOfPlatformsAbove) {
    // Level 20: platforms one jump apart on rows 11 and 9 from x 384 and on row 7 from x 432
    // on, none to the left of them.
    LoadLevel(20);
    struct Case {
        float x;
        int count;
    };
    for (const Case& c : {Case{500, 3}, Case{402, 2}, Case{300, 1}}) {
        auto* enemy = new ProbeEnemy();
        enemy->Place(engine::Vec2(c.x, 48));
        EXPECT_EQ(enemy->MeasureClimb(), c.count) << c.x;
        enemy->release();
    }
}

TEST_F(EnemyBaseTest, ASlopeOfNoWidthIsAFlatSurfaceAtItsLowerEnd) {
    sSlopeTileObjectInfo slope;
    slope.type = TILE_STATE_SLOPE_1;
    slope.rect = engine::Rect(100, 48, 0, 48);
    slope.pt[0] = engine::Vec2(100, 96);
    slope.pt[1] = engine::Vec2(100, 96);
    slope.pt[2] = engine::Vec2(100, 48);
    slope.pt[3] = engine::Vec2(100, 48);
    auto* enemy = new ProbeEnemy();
    // Falling from 120 to 40 this frame, through the foot of the slope.
    enemy->Place(engine::Vec2(82, 120));
    enemy->SetPosition(engine::Vec2(100, 40 + 40), false);
    enemy->CollisionObjectAndTile(&slope);
    EXPECT_TRUE(enemy->GetCollBottom());
    EXPECT_FLOAT_EQ(enemy->GetRect(false).origin.y, 48 + 1);  // one unit above the foot, not the top
    enemy->release();
}

}  // namespace
