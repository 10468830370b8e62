#include <gtest/gtest.h>

#include <vector>

#include "core/GameHelper.h"
#include "data/SpritePListInfo.h"
#include "enemies/EnemyGud40FireObject.h"
#include "tests/support/EnemyStageFixture.h"
#include "world/BasicBulletObject.h"
#include "world/BasicEffectObject.h"

namespace {

class EnemyGud40FireTest : public enemytest::EnemyStageTest {
protected:
    // A bomb of the stage-40 boss thrown right from x 354 (record: 200 per second, 150 out):
    // it drops at 504, onto the middle of a shelf of the level-39 arena.
    CEnemyGud40FireObject* Throw() {
        StartLevel(39);
        objects()->SpawnGud({354, 400}, MONSTER_GUD40_FIRE, -1, TRANS_BOSS40_01, DIRECTION_RIGHT);
        return Count(objects()->GetEnemy()) ? static_cast<CEnemyGud40FireObject*>(objects()->GetEnemy()->last())
                                            : nullptr;
    }
    static void Shoot(CBasicEnemyObject* enemy) {
        auto* shot = new CBasicBulletObject();
        shot->SetDamage(30);
        enemy->HitDamage(shot);
        shot->release();
    }
};

// It flies straight right at 200 per second at a constant height, stops exactly 150 out and
// drops on the next frame.
TEST_F(EnemyGud40FireTest, FliesStraightSidewaysThenDrops) {
    CEnemyGud40FireObject* bomb = Throw();
    ASSERT_NE(bomb, nullptr);
    const engine::Vec2 start = bomb->GetPosition();
    Step(15);
    EXPECT_NEAR(bomb->GetPosition().x - start.x, 200.0f * 15 * kFrame, 0.5f);
    EXPECT_FLOAT_EQ(bomb->GetPosition().y, start.y);
    ASSERT_GT(StepUntil([&] { return bomb->GetCharacterState() == CHAR_STATE_FALL; }, 120), 0);
    EXPECT_FLOAT_EQ(bomb->GetPosition().x, 504.0f);
    EXPECT_TRUE(bomb->GetTileCollision());
}

// A snow shot ignites it where it is: it blinks for 0.55 s, burns in its wide flame for
// 4 s, dies down and is gone with its flame and no item; a second shot passes through.
TEST_F(EnemyGud40FireTest, AShotIgnitesItAndItBurnsDownAndIsGone) {
    CEnemyGud40FireObject* bomb = Throw();
    ASSERT_NE(bomb, nullptr);
    bomb->SetFuseTime(100.0f);
    ASSERT_GT(StepUntil([&] { return bomb->GetCharacterState() == CHAR_STATE_MOVE; }, 600), 0);
    const int effects = Count(objects()->GetEffect());
    Shoot(bomb);
    EXPECT_EQ(bomb->GetCharacterState(), CHAR_STATE_DEAD);
    EXPECT_TRUE(bomb->IsBulletCollstion());
    EXPECT_FALSE(bomb->IsDying());  // its touch kills at any time
    const engine::Vec2 at = bomb->GetPosition();
    const int blink = StepUntil([&] { return bomb->GetBurning(); }, 120);
    EXPECT_NEAR(blink * kFrame, 0.55f, 3 * kFrame);
    EXPECT_FLOAT_EQ(bomb->GetRect(true).size.width, 50.0f);
    EXPECT_FLOAT_EQ(bomb->GetPosition().x, at.x);
    Shoot(bomb);  // passes: it stays lit
    const int burn = StepUntil([] { return Count(objects()->GetEnemy()) == 0; }, 60 * 8);
    ASSERT_GT(burn, 0);
    EXPECT_GT(burn * kFrame, 4.0f);
    EXPECT_EQ(Count(objects()->GetEffect()), effects - 2);  // the flame and the snow layer
    EXPECT_EQ(Count(objects()->GetItem()), 0);
}

// Ignited, the bomb and its small flame take turns: the flame at its frame 1, the bomb, the
// flame at frame 0, the bomb, then the lit flame.
TEST_F(EnemyGud40FireTest, TheIgnitionBlinksBetweenTheBombAndItsFlame) {
    CEnemyGud40FireObject* bomb = Throw();
    ASSERT_NE(bomb, nullptr);
    bomb->SetFuseTime(100.0f);
    ASSERT_GT(StepUntil([&] { return bomb->GetCharacterState() == CHAR_STATE_MOVE; }, 600), 0);
    CBasicEffectObject* flame = nullptr;
    for (int i = 0; i < Count(objects()->GetEffect()); ++i) {
        auto* effect = static_cast<CBasicEffectObject*>(objects()->GetEffect()->objectAt(i));
        if (effect->GetSpriteType() == 124) flame = effect;
    }
    ASSERT_NE(flame, nullptr);
    ASSERT_NE(flame->GetPlistInfo(), nullptr);
    // What shows: the bomb (-2), nothing (-1), or the flame's frame.
    const auto showing = [&] {
        if (bomb->GetDefaultSprite()->isVisible()) return flame->GetDefaultSprite()->isVisible() ? -3 : -2;
        if (!flame->GetDefaultSprite()->isVisible()) return -1;
        for (int n = 0; n < flame->GetPlistInfo()->GetSpriteFrameCount(124); ++n) {
            if (flame->GetDefaultSprite()->isFrameDisplayed(flame->GetPlistInfo()->GetSpriteFrame(124, n))) return n;
        }
        return -4;
    };
    Shoot(bomb);
    std::vector<int> seen{showing()};
    ASSERT_GT(StepUntil(
                  [&] {
                      if (bomb->GetBurning()) return true;
                      if (showing() != seen.back()) seen.push_back(showing());
                      return false;
                  },
                  120),
              0);
    EXPECT_EQ(seen, (std::vector<int>{-2, 1, -2, 0, -2}));
    EXPECT_EQ(flame->GetSpriteType(), 125);
    EXPECT_TRUE(flame->GetDefaultSprite()->isVisible());
    EXPECT_FALSE(bomb->GetDefaultSprite()->isVisible());
}

// A rolling snowball that meets it in flight ignites it in mid-air, where it burns hanging.
TEST_F(EnemyGud40FireTest, ARollingSnowballIgnitesItInMidAir) {
    CEnemyGud40FireObject* bomb = Throw();
    ASSERT_NE(bomb, nullptr);
    Step(5);
    EXPECT_FALSE(bomb->IsBallCollstion());
    bomb->SetHitSnowBall(true);
    bomb->HitSnowBall(nullptr);
    EXPECT_FALSE(bomb->GetHitSnowBall());
    EXPECT_EQ(bomb->GetCharacterState(), CHAR_STATE_DEAD);
    const float y = bomb->GetPosition().y;
    Step(60);
    EXPECT_FLOAT_EQ(bomb->GetPosition().y, y);
}

// A fuse that runs out in the air waits: it ignites on the first frame it stands on ground.
TEST_F(EnemyGud40FireTest, ItsFuseWaitsForTheGround) {
    CEnemyGud40FireObject* bomb = Throw();
    ASSERT_NE(bomb, nullptr);
    bomb->SetFuseTime(0.1f);
    Step(20);
    EXPECT_NE(bomb->GetCharacterState(), CHAR_STATE_DEAD);
    bool onGround = false;
    for (int frame = 0; frame < 600 && bomb->GetCharacterState() != CHAR_STATE_DEAD; ++frame) {
        onGround = bomb->GetCollBottom();  // what the frame's pre-step sees
        Step();
    }
    EXPECT_EQ(bomb->GetCharacterState(), CHAR_STATE_DEAD);
    EXPECT_TRUE(onGround);
}

// Touching a bomb kills the player with the fire death, before it is lit and while it burns.
TEST_F(EnemyGud40FireTest, ItsTouchGivesThePlayerTheFireDeath) {
    for (const bool lit : {false, true}) {
        SCOPED_TRACE(lit ? "burning" : "not lit");
        CEnemyGud40FireObject* bomb = Throw();
        ASSERT_NE(bomb, nullptr);
        bomb->SetFuseTime(100.0f);
        ASSERT_GT(StepUntil([&] { return bomb->GetCharacterState() == CHAR_STATE_MOVE; }, 600), 0);
        if (lit) {
            Shoot(bomb);
            ASSERT_GT(StepUntil([&] { return bomb->GetBurning(); }, 120), 0);
        }
        CBasicCharObject* player = AddPlayer(bomb->GetRect(false).origin);
        ASSERT_NE(player, nullptr);
        player->SetZombieTime(0.0f);
        ASSERT_GT(StepUntil([&] { return player->GetCharacterState() == CHAR_STATE_DYING; }, 10), 0);
        EXPECT_EQ(player->GetSpriteType(), 36) << "not the fire death picture";
        objects()->RemoveAllObject(REMOVE_ALL);
    }
}

// A full snowball standing in a lit bomb is burnt down to level 3 at once and melts at
// twice its record rate.
TEST_F(EnemyGud40FireTest, AnEnemyInALitBombMeltsTwiceAsFastAndCannotStayFull) {
    CEnemyGud40FireObject* bomb = Throw();
    ASSERT_NE(bomb, nullptr);
    bomb->SetFuseTime(100.0f);
    ASSERT_GT(StepUntil([&] { return bomb->GetCharacterState() == CHAR_STATE_MOVE; }, 600), 0);
    Shoot(bomb);
    // A guard dropped onto the bomb as a full snowball.
    const engine::Vec2 at = bomb->GetPosition();
    objects()->SpawnGud({at.x, at.y + 60}, MONSTER_GUD40, -1, static_cast<enTransType>(0), DIRECTION_LEFT);
    auto* ball = static_cast<CBasicEnemyObject*>(objects()->GetEnemy()->last());
    ASSERT_NE(ball, bomb);
    auto* shot = new CBasicBulletObject();
    shot->SetDamage(65);
    ball->HitDamage(shot);
    shot->release();
    ASSERT_GT(StepUntil([&] { return ball->GetCollBottom(); }, 120), 0);
    Step(2);
    ASSERT_TRUE(IsRectOverlap(ball->GetRect(false), bomb->GetRect(false)));
    EXPECT_LE(ball->GetSnowGauge(), 64.0f);
    EXPECT_EQ(ball->GetSnowBallLevel(), SNOWBALL_LEVEL_3);
    const float rate = static_cast<float>(ball->GetCharacterData().nSwRcv);
    ASSERT_GT(rate, 0.0f);
    const float before = ball->GetSnowGauge();
    Step(30);
    EXPECT_NEAR(before - ball->GetSnowGauge(), 2 * rate * 30 * kFrame, 0.01f);
}

}  // namespace
