// A turn under way ends with any state forced on the enemy (a hit, ignition, leaving): the
// turn it was making is not taken up again afterwards.
#include <gtest/gtest.h>

#include <functional>

#include "enemies/EnemyBeastObject.h"
#include "enemies/EnemyGud40FireObject.h"
#include "tests/enemies/KindProbe.h"
#include "world/BasicBulletObject.h"

using enemytest::EnemyStageTest;
using enemytest::KindProbe;

namespace {

class PendingTurnTest : public EnemyStageTest {
protected:
    static void Shoot(CBasicEnemyObject* enemy) {
        auto* shot = new CBasicBulletObject();
        shot->SetDamage(30);
        enemy->HitDamage(shot);
        shot->release();
    }
    // Asks a walking enemy to turn and steps until the turn picture shows.
    static bool StartTurn(CBasicEnemyObject* enemy) {
        enemy->SetChangeDirection(true);
        return StepUntil([&] { return enemy->GetCharacterState() == CHAR_STATE_TURN; }, 60) > 0;
    }
    static bool Walking(CBasicEnemyObject* enemy) {
        return enemy->GetCharacterState() == CHAR_STATE_MOVE && enemy->GetCollBottom();
    }
};

TEST_F(PendingTurnTest, AHitPumpkinTeleportsAndWalksOnVisible) {
    StartLevel(0);
    // The stage's own walkers must not end the run (and the pumpkin with it) by killing the player.
    game()->SetCheat(true);
    AddPlayer({100, 48});
    CBasicEnemyObject* pumpkin = AddEnemy(MONSTER_PUMPKIN, {400, 48}, PATTERN_1);
    ASSERT_NE(pumpkin, nullptr);
    ASSERT_GT(StepUntil([&] { return Walking(pumpkin); }, 900), 0);
    ASSERT_TRUE(StartTurn(pumpkin));
    const engine::Vec2 before = pumpkin->GetPosition();
    pumpkin->HitDamage(nullptr);
    // The reaction takes 1.5 s; a turn taken up again would leave it hanging hidden.
    ASSERT_GT(StepUntil([&] { return pumpkin->GetCharacterState() == CHAR_STATE_MOVE; }, 150), 0);
    EXPECT_NE(pumpkin->GetPosition(), before);
    EXPECT_EQ(pumpkin->GetGravityType(), GRAVITY_ON);
    ASSERT_NE(pumpkin->GetDefaultSprite(), nullptr);
    EXPECT_TRUE(pumpkin->GetDefaultSprite()->isVisible());
    EXPECT_FALSE(pumpkin->GetChangeDirection());
}

TEST_F(PendingTurnTest, ABombLitWhileTurningBurnsDownAndIsGone) {
    // Lit by a shot and by a rolling snowball's hit alike.
    const std::function<void(CBasicEnemyObject*)> ignitions[] = {
        [](CBasicEnemyObject* bomb) { Shoot(bomb); },
        [](CBasicEnemyObject* bomb) { bomb->HitSnowBall(nullptr); },
    };
    for (const auto& ignite : ignitions) {
        StartLevel(39);
        objects()->RemoveAllEnemy();
        objects()->SpawnGud({300, 400}, MONSTER_GUD40_FIRE, -1, TRANS_BOSS40_01, DIRECTION_RIGHT);
        ASSERT_EQ(Count(objects()->GetEnemy()), 1);
        auto* bomb = static_cast<CEnemyGud40FireObject*>(objects()->GetEnemy()->last());
        bomb->SetFuseTime(100.0f);
        ASSERT_GT(StepUntil([&] { return Walking(bomb); }, 600), 0);
        ASSERT_TRUE(StartTurn(bomb));
        ignite(bomb);
        EXPECT_GT(StepUntil([] { return Count(objects()->GetEnemy()) == 0; }, 60 * 8), 0);
    }
}

TEST_F(PendingTurnTest, ALetterTurningAtItsStayLeavesOnTime) {
    StartLevel(0);
    CBasicCharObject* player = AddPlayer({300, 48});
    objects()->RemoveAllEnemy();
    player->PickUpItem(player->GetPosition(), ITEM_SNOW);
    ASSERT_EQ(Count(objects()->GetEnemy()), 4);
    auto* letter = static_cast<CBasicEnemyObject*>(objects()->GetEnemy()->objectAt(0));
    ASSERT_GT(StepUntil([&] { return Walking(letter) && letter->GetLifeTime() >= 5.96f; }, 600), 0);
    ASSERT_TRUE(StartTurn(letter));
    ASSERT_LT(letter->GetLifeTime(), 6.0f);
    ASSERT_GT(StepUntil([&] { return letter->GetCharacterState() == CHAR_STATE_LEAVE; }, 60), 0);
    // In the frame its stay ends, as a letter that walks.
    EXPECT_LT(letter->GetLifeTime(), 6.0f + kFrame / 2);
}

// At its last patrol bound a pattern-8 Beast walks on into the chase; a turn asked for in
// the same frame (another enemy's touch, a screen edge) is withdrawn with its own.
TEST_F(PendingTurnTest, APattern8BeastWalksOnPastItsLastBound) {
    StartLevel(0);
    auto* beast = new KindProbe<CEnemyBeastObject>(engine::Vec2(300, 48), PATTERN_8, DIRECTION_RIGHT);
    beast->Enter(CHAR_STATE_MOVE);
    beast->m_nPatrolTurns = 1;
    beast->SetPosition(beast->GetHomePosition() + engine::Vec2(60, 0), false);
    beast->SetChangeDirection(true);
    beast->Frames(90);  // longer than the pause at a bound and a turn
    EXPECT_EQ(beast->m_nPatrolTurns, 0);
    EXPECT_FALSE(beast->GetChangeDirection());
    EXPECT_NE(beast->GetCharacterState(), CHAR_STATE_TURN);
    EXPECT_EQ(beast->GetDirectionState(), DIRECTION_RIGHT);
    beast->release();
}

}  // namespace
