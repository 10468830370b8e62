// The player with a full snowball at his side: pushing it along, turning away from it,
// and whether it lies ahead for a kick.
#include "enemies/BasicEnemyObject.h"
#include "tests/world/PlayerFixture.h"
#include "world/SnowBallObject.h"

namespace playertest {
namespace {

// An enemy wrapped into a full snowball, or snowed to the level the test gives.
class SnowedEnemy : public CBasicEnemyObject {
public:
    // Takes the level as a parameter because a kick depends on it: a ball of SNOWBALL_LEVEL_3 must
    // be refused where a full one is accepted.
    explicit SnowedEnemy(enSnowBallLevel level) {
        SetCollistionRect();
        m_eCharacterState = CHAR_STATE_SNOWBALL;
        m_eSnowBallLevel = level;
    }
};

class PlayerPushTest : public PlayerOnFloorTest {
protected:
    // A full snowball touching the player on the given side, recorded as the collision
    // pass records it.
    SnowedEnemy* BallAt(enBlockDirect side, enSnowBallLevel level = SNOWBALL_LEVEL_FULL) {
        auto* ball = Make<SnowedEnemy>(level);
        const float width = m_pPlayer->GetRect(true).size.width;
        // One unit less than the player's width makes the two rectangles overlap by one: with a
        // width of 36 the ball is 35 to the left or right of him.
        const float x = Position().x + (side == BLOCK_DIRECT_LEFT ? -width + 1 : width - 1);
        ball->SetPosition(engine::Vec2(x, Position().y), false);
        m_pPlayer->SetSnowBallEnemy(ball);
        m_pPlayer->SetBlockDirect(side);
        m_pPlayer->SetPushSnowBall(true);
        return ball;
    }
    // Turning to the other side makes the player forget his snowball, so a walk towards a ball has
    // to be started before BallAt records it, or already face that way.
    void Walk(enDirectionState facing) {
        m_pPlayer->SetDirectionState(facing);
        m_pPlayer->SetMove(true);
        m_pPlayer->Act_Move();
    }
};

TEST_F(PlayerPushTest, APushedSnowballKeepsToTheWalkingPlayersFrontAtHalfHisSpeed) {
    struct Case {
        enDirectionState facing;
        enBlockDirect side;
        float sign;
    };
    for (const Case& c : {Case{DIRECTION_LEFT, BLOCK_DIRECT_LEFT, -1}, Case{DIRECTION_RIGHT, BLOCK_DIRECT_RIGHT, 1}}) {
        SCOPED_TRACE(c.facing);
        // Each case replaces the player, so neither the facing nor the snowball of the case before
        // carries over.
        objects()->RemovePlayer(false);
        Spawn(engine::Vec2(300, 48));
        Contact();
        Walk(c.facing);
        SnowedEnemy* ball = BallAt(c.side);
        EXPECT_EQ(m_pPlayer->GetCharacterState(), CHAR_STATE_MOVE);
        // Recording the contact does not change the state by itself. Only a walk asked for again
        // while the ball is in front turns MOVE into PUSH.
        m_pPlayer->Act_Move();
        EXPECT_EQ(m_pPlayer->GetCharacterState(), CHAR_STATE_PUSH);
        const float ballY = ball->GetPosition().y;
        const float width = m_pPlayer->GetRect(true).size.width;
        for (int frame = 0; frame < 10; ++frame) {
            const float x = Position().x;
            // Runs only the two halves of the player's own update, so that the contact set by
            // BallAt stays as recorded for all ten frames.
            m_pPlayer->preCharacterProcess(kFrame);
            m_pPlayer->afterCharacterProcess(kFrame);
            ASSERT_NEAR(Position().x - x, c.sign * Record().nMvSpd / 2 * kFrame, 1e-3) << frame;
            // The ball is placed from the player's new position, not moved by a step of its own,
            // so the gap stays at width - 1 and no error builds up.
            ASSERT_FLOAT_EQ(ball->GetPosition().x, Position().x + c.sign * (width - 1)) << frame;
            ASSERT_EQ(ball->GetPosition().y, ballY);
        }
    }
}

TEST_F(PlayerPushTest, StandingStillOrWalkingAwayLeavesTheSnowballWhereItIs) {
    Walk(DIRECTION_RIGHT);
    SnowedEnemy* ball = BallAt(BLOCK_DIRECT_RIGHT);
    const engine::Vec2 at = ball->GetPosition();
    m_pPlayer->SetMove(false);
    // Moves him 5 units towards the ball with the move flag off. The ball must not be carried
    // along by a mere change of position.
    m_pPlayer->SetPosition(engine::Vec2(Position().x + 5, Position().y), false);
    EXPECT_EQ(ball->GetPosition(), at);

    // Turning round forgets the snowball.
    m_pPlayer->SetDirectionState(DIRECTION_RIGHT);
    // Setting the facing he already has is no turn, so the recorded ball is kept.
    EXPECT_EQ(m_pPlayer->GetSnowBallEnemy(), ball);
    m_pPlayer->SetDirectionState(DIRECTION_LEFT);
    EXPECT_EQ(m_pPlayer->GetSnowBallEnemy(), nullptr);
    m_pPlayer->SetMove(true);
    // The move flag is on again here, so the ball stays in place because it was forgotten and not
    // because he stands still.
    m_pPlayer->SetPosition(engine::Vec2(Position().x - 5, Position().y), false);
    EXPECT_EQ(ball->GetPosition(), at);
}

TEST_F(PlayerPushTest, ASnowballLiesAheadForAKickOnlyWhenFullAndInFront) {
    struct Case {
        const char* what;
        enDirectionState facing;
        enBlockDirect side;
        enSnowBallLevel level;
        bool ahead;
    };
    const Case cases[] = {
        {"full, on the left, facing left", DIRECTION_LEFT, BLOCK_DIRECT_LEFT, SNOWBALL_LEVEL_FULL, true},
        {"full, on the right, facing right", DIRECTION_RIGHT, BLOCK_DIRECT_RIGHT, SNOWBALL_LEVEL_FULL, true},
        {"full, behind", DIRECTION_LEFT, BLOCK_DIRECT_RIGHT, SNOWBALL_LEVEL_FULL, false},
        {"partly snowed", DIRECTION_RIGHT, BLOCK_DIRECT_RIGHT, SNOWBALL_LEVEL_3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The facing is set before the ball is recorded; the other way round, the turn between two
        // cases would drop the ball at once.
        m_pPlayer->SetDirectionState(c.facing);
        BallAt(c.side, c.level);
        EXPECT_EQ(m_pPlayer->IsAttackSnowBall(), c.ahead);
    }
    // Clears the ball, the push flag and the side together, so no half of a contact is left for a
    // later kick.
    m_pPlayer->ClearPushSnowBall();
    EXPECT_FALSE(m_pPlayer->IsAttackSnowBall());
    EXPECT_FALSE(m_pPlayer->GetPushSnowBall());
    EXPECT_EQ(m_pPlayer->GetBlockDirect(), BLOCK_DIRECT_NONE);
}

TEST_F(PlayerPushTest, AFreedSnowballIsNoLongerPushed) {
    SnowedEnemy* ball = BallAt(BLOCK_DIRECT_LEFT);
    // The player only refers to the ball and does not keep it alive, so its end has to reset his
    // pointer before the next update uses it.
    Destroy(ball);
    EXPECT_EQ(m_pPlayer->GetSnowBallEnemy(), nullptr);
    Walk(DIRECTION_LEFT);
    Step();  // walks without touching it
    // With no ball recorded the kick does nothing, and he does not even enter the kick state.
    m_pPlayer->Act_AttackSnowBall();
    EXPECT_NE(m_pPlayer->GetCharacterState(), CHAR_STATE_KICK);
}

TEST_F(PlayerPushTest, InSuperFormThereIsNoKick) {
    BallAt(BLOCK_DIRECT_LEFT);
    m_pPlayer->Act_Super();
    // The ball is in contact when this is called, and still the state stays SUPER and no push is
    // counted.
    m_pPlayer->Act_AttackSnowBall();
    EXPECT_EQ(m_pPlayer->GetCharacterState(), CHAR_STATE_SUPER);
    EXPECT_EQ(game()->GetPushCount(), 0);
}

}  // namespace
}  // namespace playertest
