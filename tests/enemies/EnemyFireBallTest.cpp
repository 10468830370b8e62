// The FireBall kind: its random action and the fireball it carries.
#include <gtest/gtest.h>

#include "enemies/EnemyFireBallObject.h"
#include "tests/enemies/KindProbe.h"
#include "world/BasicEffectObject.h"

using enemytest::EnemyStageTest;
using enemytest::KindProbe;

namespace {

using EnemyFireBallTest = EnemyStageTest;
using FireBall = KindProbe<CEnemyFireBallObject>;

TEST_F(EnemyFireBallTest, WithEveryOptionRemovedTheRandomActionWalksOn) {
    // Level 0 has a platform in jump reach above x 420: after ten turns only the jump is
    // left, and at a platform end that goes too, so no option is left to draw from.
    StartLevel(0);
    auto* enemy = new FireBall(engine::Vec2(402, 48), PATTERN_5);
    enemy->Enter(CHAR_STATE_MOVE);
    enemy->m_nPatrolTurns = 0;
    enemy->m_nTurnCount = 10;
    enemy->m_bTileEnd = enemy->m_bPrevTileEnd = true;
    enemy->Frames(1);
    EXPECT_EQ(enemy->GetCharacterState(), CHAR_STATE_MOVE);
    EXPECT_FALSE(enemy->m_bJump);
    enemy->release();
}

TEST_F(EnemyFireBallTest, AfterTenTurnsAJumpUpInReachIsAlwaysTaken) {
    StartLevel(0);
    for (int seed = 0; seed < 5; ++seed) {
        std::srand(seed);
        auto* enemy = new FireBall(engine::Vec2(402, 48), PATTERN_5);
        enemy->Enter(CHAR_STATE_MOVE);
        enemy->m_nPatrolTurns = 0;
        enemy->m_nTurnCount = 10;
        enemy->Frames(1);
        EXPECT_TRUE(enemy->m_bJump) << seed;
        enemy->release();
    }
}

TEST_F(EnemyFireBallTest, TheHeldFireBallGoesWithItsEnemyAndIsNeverUsedAfterItIsFreed) {
    StartLevel(0);
    CBasicEnemyObject* enemy = AddEnemy(MONSTER_FIREBALL, engine::Vec2(300, 48), PATTERN_5);
    ASSERT_NE(enemy, nullptr);
    auto* fireball = static_cast<CEnemyFireBallObject*>(enemy);
    ASSERT_NE(fireball->GetHeldFireBall(), nullptr);
    ASSERT_NE(fireball->GetHeldFireBall()->GetDefaultSprite(), nullptr);
    EXPECT_FALSE(fireball->GetHeldFireBall()->GetDefaultSprite()->isVisible());
    const int effects = Count(objects()->GetEffect());

    // Leaving queues it with the snow layer, and the enemy forgets it at once.
    fireball->RemoveHeldEffects();
    EXPECT_EQ(fireball->GetHeldFireBall(), nullptr);
    Step();
    EXPECT_EQ(Count(objects()->GetEffect()), effects - 2);

}

TEST_F(EnemyFireBallTest, AKnockedOutFireBallTakesItsFireBallAlongWhenItIsRemoved) {
    StartLevel(0);
    CBasicEnemyObject* enemy = AddEnemy(MONSTER_FIREBALL, engine::Vec2(300, 48), PATTERN_5);
    ASSERT_NE(enemy, nullptr);
    ASSERT_GE(StepUntil([&] { return enemy->GetCharacterState() == CHAR_STATE_MOVE && enemy->GetCollBottom(); }, 600), 0);
    const int effects = Count(objects()->GetEffect()), enemies = Count(objects()->GetEnemy());
    enemy->SetHitSnowBall(true);
    enemy->HitSnowBall(nullptr);
    ASSERT_GE(StepUntil([&] { return Count(objects()->GetEnemy()) < enemies; }, 1200), 0);
    // Its snow layer and its fireball are gone with it; only the item it left stays.
    EXPECT_EQ(Count(objects()->GetEffect()), effects - 2);
}

TEST_F(EnemyFireBallTest, PatrolTurnsByPattern) {
    struct Case {
        enPatternType pattern;
        int turns;
        bool firstAction;
    };
    for (const Case& c : {Case{PATTERN_1, 3, false}, Case{PATTERN_3, 3, true}, Case{PATTERN_4, 4, true},
                          Case{PATTERN_5, 0, false}, Case{PATTERN_NONE, 0, false}}) {
        auto* enemy = new FireBall(engine::Vec2(100, 48), c.pattern);
        EXPECT_EQ(enemy->m_nPatrolTurns, c.turns) << c.pattern;
        EXPECT_EQ(enemy->GetBulletType(), BULLET_FIREBALL);
        enemy->release();
    }
}

TEST_F(EnemyFireBallTest, ThrowingTurnsOthersAsTurningAndRecoveringDo) {
    auto* enemy = new FireBall(engine::Vec2(100, 48), PATTERN_5);
    for (enCharacterState state : {CHAR_STATE_TURN, CHAR_STATE_RECOVERY, CHAR_STATE_ATTACK}) {
        enemy->m_eCharacterState = state;
        EXPECT_TRUE(enemy->IsCoercionTurn()) << state;
    }
    enemy->m_eCharacterState = CHAR_STATE_MOVE;
    EXPECT_FALSE(enemy->IsCoercionTurn());
    enemy->release();
}

}  // namespace
