// The kick of a full snowball, and the ending walk after the last boss.
#include "bosses/SpecialPrinObject.h"
#include "enemies/BasicEnemyObject.h"
#include "tests/world/PlayerFixture.h"
#include "world/SnowBallObject.h"

namespace playertest {
namespace {

// An enemy wrapped into a full snowball.
class FullSnowball : public CBasicEnemyObject {
public:
    // Sets the state and level fields directly, so the enemy is a full snowball from the start
    // without being hit by a single bullet.
    FullSnowball() {
        SetCollistionRect();
        m_eCharacterState = CHAR_STATE_SNOWBALL;
        m_eSnowBallLevel = SNOWBALL_LEVEL_FULL;
        SetMonsterType(MONSTER_BIGNO);
    }
};

// A princess that counts the hops the ending walk asks of her.
class CountingPrincess : public CSpecialPrinObject {
public:
    // The facing is what tells the two princesses apart: the one made with DIRECTION_LEFT is
    // expected to hop at the left bound, the other at the right.
    explicit CountingPrincess(enDirectionState facing) { SetDirectionState(facing); }
    // Does not call the base jump, so a hop only raises the count and the princess stays as she
    // was made.
    void Act_Jump() override { ++jumps; }
    int jumps = 0;
};

using PlayerKickTest = PlayerTest;

TEST_F(PlayerKickTest, AKickScoresFiveHundredRollsTheSnowballTheKickersWayAndTakesTheEnemyOut) {
    AddBlock(engine::Rect(0, 0, 672, 48), true, false);
    StartOnShapes(engine::Vec2(300, 48));
    Contact();
    m_pPlayer->SetDirectionState(DIRECTION_RIGHT);
    // The enemy faces against the kicker, so a ball that rolls right can only have taken its
    // direction from the player.
    auto* enemy = Make<FullSnowball>();
    enemy->SetDirectionState(DIRECTION_LEFT);
    // 35 is one unit less than the 36 wide player rectangle, so the snowball touches his right
    // side instead of standing clear of it.
    enemy->SetPosition(engine::Vec2(Position().x + 35, Position().y), false);
    objects()->GetEnemy()->add(enemy);
    // These three calls record the contact by hand. A kick needs all of it: a full snowball, on
    // the side the player faces.
    m_pPlayer->SetSnowBallEnemy(enemy);
    m_pPlayer->SetBlockDirect(BLOCK_DIRECT_RIGHT);
    m_pPlayer->SetPushSnowBall(true);
    ASSERT_TRUE(m_pPlayer->IsAttackSnowBall());
    const int score = game()->GetScore();
    // Copied before the kick, because the kick takes the enemy out of the list and it must not be
    // read afterwards.
    const engine::Vec2 at = enemy->GetPosition();

    m_pPlayer->Act_AttackSnowBall();
    EXPECT_EQ(game()->GetPushCount(), 1);
    EXPECT_EQ(game()->GetScore() - score, 500);
    EXPECT_EQ(objects()->GetEnemy()->count(), 0u);
    ASSERT_EQ(objects()->GetSnowBall()->count(), 1u);
    auto* ball = static_cast<CSnowBallObject*>(objects()->GetSnowBall()->objectAt(0));
    EXPECT_EQ(ball->GetDirectionState(), DIRECTION_RIGHT);
    EXPECT_EQ(ball->GetPosition(), at);
    EXPECT_EQ(m_pPlayer->GetCharacterState(), CHAR_STATE_KICK);
    EXPECT_EQ(m_pPlayer->GetSpriteType(), 28);  // atk kick
    EXPECT_EQ(m_pPlayer->GetSnowBallEnemy(), nullptr);
    EXPECT_FALSE(m_pPlayer->GetPushSnowBall());

    // Once the kick has played, he stands again.
    int frames = 0;
    // The limit of 120 frames keeps a kick that never ends from hanging the run; the check after
    // the loop then reports it.
    while (m_pPlayer->GetCharacterState() == CHAR_STATE_KICK && frames < 120) {
        Step();
        ++frames;
    }
    EXPECT_LT(frames, 120);
    EXPECT_EQ(m_pPlayer->GetCharacterState(), CHAR_STATE_IDLE);
}

TEST_F(PlayerKickTest, TheEndingWalkGoesToTheLeftBoundThenPacesBetweenTheBoundsCallingThePrincesses) {
    StartOn(49);
    objects()->Start();  // the bounds of the ending walk
    const float left = objects()->GetEndingLeftX();
    const float right = objects()->GetEndingRightX();
    ASSERT_LT(left, right);
    auto* leftPrincess = Make<CountingPrincess>(DIRECTION_LEFT);
    auto* rightPrincess = Make<CountingPrincess>(DIRECTION_RIGHT);
    objects()->GetSpecial()->add(leftPrincess);
    objects()->GetSpecial()->add(rightPrincess);
    Contact();
    ASSERT_TRUE(m_pPlayer->GetCollBottom());

    objects()->BeginEnding();
    m_pPlayer->Act_Ending();
    EXPECT_FALSE(m_pPlayer->GetKeyInput());
    EXPECT_TRUE(m_pPlayer->GetSpeed());
    EXPECT_EQ(m_pPlayer->GetCharacterState(), CHAR_STATE_ENDING);
    const float speed = static_cast<float>(Record().nMvSpd);

    // Returns the number of frames stepped, counted from 1, or -1 when the condition did not come
    // true within max. A result above 0 therefore means it was reached.
    auto stepUntil = [&](auto done, int max) {
        for (int i = 1; i <= max; ++i) {
            Step();
            if (done()) return i;
        }
        return -1;
    };
    // To the left bound first, at the plain walk speed.
    const float start = Position().x;
    // The comparison is exact on purpose: the walk has to put him on the bound itself, since a
    // step that overshot it would never match.
    const int toLeft = stepUntil([&] { return Position().x == left; }, 600);
    ASSERT_GT(toLeft, 0);
    // Frames times kFrame is the time walked. The last step may be a partial one, so up to two
    // frames of difference are allowed.
    EXPECT_NEAR(toLeft * kFrame, std::abs(start - left) / speed, 2 * kFrame);
    EXPECT_EQ(m_pPlayer->GetDirectionState(), DIRECTION_LEFT);

    // A second's pause, the princess on the left hops, then he walks right.
    const int paused = stepUntil([&] { return leftPrincess->jumps > 0; }, 120);
    EXPECT_NEAR(paused * kFrame, 1.0f, 2 * kFrame);
    EXPECT_EQ(rightPrincess->jumps, 0);
    const int toRight = stepUntil([&] { return Position().x == right; }, 600);
    ASSERT_GT(toRight, 0);
    EXPECT_NEAR(toRight * kFrame, (right - left) / speed, 2 * kFrame);
    EXPECT_EQ(m_pPlayer->GetDirectionState(), DIRECTION_RIGHT);

    ASSERT_GT(stepUntil([&] { return rightPrincess->jumps > 0; }, 120), 0);
    // Still 1 after the whole walk to the right, so a visit to a bound asks for one hop, not one
    // per frame of the pause.
    EXPECT_EQ(leftPrincess->jumps, 1);
    ASSERT_GT(stepUntil([&] { return Position().x == left; }, 600), 0);
    EXPECT_EQ(m_pPlayer->GetDirectionState(), DIRECTION_LEFT);
    EXPECT_EQ(m_pPlayer->GetCharacterState(), CHAR_STATE_ENDING);
}

}  // namespace
}  // namespace playertest
