// The player's walk, jump and fall, frame by frame on a stage map or on shapes of the
// test's own.
#include <cmath>

#include "tests/world/PlayerFixture.h"
#include "world/CollisionManager.h"

namespace playertest {
namespace {

constexpr float kFloorTop = 48.0f;
// The player stands with his position 40 above his rectangle's lower edge.
constexpr float kStandingY = kFloorTop + 40.0f;

class PlayerMoveTest : public PlayerTest {
protected:
    // A floor across the field, its top at y 48.
    void Floor() { AddBlock(engine::Rect(0, 0, 672, kFloorTop), true, false); }
    // The move flag stays set after this call, so he keeps walking frame after frame until a test
    // calls SetMove(false).
    void Walk(enDirectionState facing) {
        m_pPlayer->SetMove(true);
        m_pPlayer->SetDirectionState(facing);
        m_pPlayer->Act_Move();
    }
};

TEST_F(PlayerMoveTest, StandsOnTheFirstLevelsFloorWhereTheLevelStartsHim) {
    StartOn(0);
    ASSERT_NE(m_pPlayer, nullptr);
    EXPECT_EQ(Position(), engine::Vec2(258, kStandingY));
    EXPECT_EQ(m_pPlayer->GetCharacterState(), CHAR_STATE_IDLE);
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        ASSERT_TRUE(m_pPlayer->GetCollBottom()) << frame;
        // Pressed into the floor and found on it again every frame.
        ASSERT_EQ(Position(), engine::Vec2(258, kStandingY)) << frame;
    }
    EXPECT_EQ(m_pPlayer->GetCharacterState(), CHAR_STATE_IDLE);
}

TEST_F(PlayerMoveTest, InPlayOnTheFirstLevelHeWalksJumpsAndThrowsThroughTheGamesOwnPasses) {
    StartOn(0);
    // Moves everything first and collides afterwards, so the floor found in one frame is what the
    // next frame's movement starts from.
    auto frame = [] {
        objects()->ObjectProcess(kFrame);
        CCollisionManager::GetSingleton()->CollisionProcess();
    };
    // One frame has to run before the walk, so that the collision pass has found the floor under
    // him.
    frame();
    ASSERT_EQ(objects()->GetPlayer(), m_pPlayer);
    ASSERT_TRUE(m_pPlayer->GetCollBottom());
    Walk(DIRECTION_RIGHT);
    for (int i = 0; i < 15; ++i) frame();
    // Fifteen frames of walking add up fifteen rounding errors, hence a wider tolerance than the
    // checks of a single frame use.
    EXPECT_NEAR(Position().x, 258 + 15 * Record().nMvSpd * kFrame, 1e-2);
    EXPECT_EQ(Position().y, kStandingY);
    m_pPlayer->SetMove(false);

    m_pPlayer->Act_JumpUp();
    float top = 0;
    // The contact flag may still be set from standing when the loop begins. Asking for top > 0 as
    // well makes at least one frame run, so the loop ends on the landing and not before the jump.
    for (int i = 0; i < 120 && !(top > 0 && m_pPlayer->GetCollBottom()); ++i) {
        frame();
        top = std::max(top, Position().y);
    }
    // 88 for standing plus 96 for the jump gives 184. Equality is asked for, so the rise must be
    // cut off at that height.
    EXPECT_EQ(top, kStandingY + 96);
    EXPECT_TRUE(m_pPlayer->GetCollBottom());

    m_pPlayer->Act_Attack();
    // The throw need not release its bullet in the frame of the call, so up to ten frames are
    // given for it to appear.
    for (int i = 0; i < 10 && objects()->GetBullet()->count() == 0; ++i) frame();
    EXPECT_EQ(objects()->GetBullet()->count(), 1u);
}

TEST_F(PlayerMoveTest, WalksByTheWalkSpeedEachFrameAndFasterWithTheSpeedPotion) {
    struct Case {
        enDirectionState facing;
        bool potion;
        float sign;
    };
    for (const Case& c : {Case{DIRECTION_LEFT, false, -1}, Case{DIRECTION_RIGHT, false, 1},
                          Case{DIRECTION_LEFT, true, -1}, Case{DIRECTION_RIGHT, true, 1}}) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << " potion " << c.potion);
        // Shapes stay in the list from one case to the next; without clearing it each case would
        // add another floor on top of the last.
        m_vShapes.clear();
        Floor();
        StartOnShapes(engine::Vec2(300, kFloorTop));
        Contact();
        // Set before the walk starts, so that Act_Move picks the sprite type for the right speed:
        // 5 with the potion, 4 without.
        m_pPlayer->SpeedUp(c.potion);
        Walk(c.facing);
        const float speed = static_cast<float>(c.potion ? Record().nMvSpd2 : Record().nMvSpd);
        EXPECT_EQ(m_pPlayer->GetSpriteType(), c.potion ? 5 : 4);  // mov fast / mov def
        for (int frame = 0; frame < 30; ++frame) {
            const engine::Vec2 before = Position();
            Step();
            ASSERT_NEAR(Position().x - before.x, c.sign * speed * kFrame, 1e-3) << frame;
            ASSERT_EQ(Position().y, kStandingY) << frame;
        }
        EXPECT_EQ(m_pPlayer->GetCharacterState(), CHAR_STATE_MOVE);
        // Takes the player out so that the next case begins with a new one, without the potion or
        // walk of this case.
        objects()->RemovePlayer(false);
    }
}

TEST_F(PlayerMoveTest, LettingGoOfThePadStopsTheWalk) {
    Floor();
    StartOnShapes(engine::Vec2(300, kFloorTop));
    Contact();
    Walk(DIRECTION_RIGHT);
    Steps(10);
    m_pPlayer->SetMove(false);
    // The stop takes effect in this frame, so the position to hold is read only after it.
    Step();
    const float x = Position().x;
    Steps(10);
    EXPECT_EQ(Position().x, x);
    EXPECT_EQ(m_pPlayer->GetCharacterState(), CHAR_STATE_IDLE);
}

TEST_F(PlayerMoveTest, AJumpRisesAtTheJumpSpeedStopsExactlyNinetySixUpThenFallsFasterAndLands) {
    Floor();
    StartOnShapes(engine::Vec2(300, kFloorTop));
    Contact();
    m_pPlayer->Act_JumpUp();
    ASSERT_EQ(m_pPlayer->GetCharacterState(), CHAR_STATE_JUMP_UP);
    EXPECT_EQ(m_pPlayer->GetGravityType(), GRAVITY_RISE);
    // The start point was given as the rectangle's left lower corner. The position lies half the
    // 36 width to the right of it: 300 + 18 = 318.
    EXPECT_EQ(m_pPlayer->GetJumpStartPostion(), engine::Vec2(318, kStandingY));
    EXPECT_EQ(m_pPlayer->GetSpriteType(), 8);  // jpup
    const float jumpSpeed = static_cast<float>(Record().nJpSpd);

    // Rise.
    float y = Position().y;
    int rising = 0;
    while (m_pPlayer->GetGravityType() == GRAVITY_RISE && rising < 100) {
        Step();
        ++rising;
        // The frame that reaches the apex is cut short at the jump height, so its rise is smaller
        // than a full step and is left out of the check.
        if (m_pPlayer->GetGravityType() == GRAVITY_RISE) {
            ASSERT_NEAR(Position().y - y, jumpSpeed * kFrame, 1e-3);
        }
        y = Position().y;
    }
    // Apex: exactly the jump height above the start, whatever the frame time.
    EXPECT_EQ(Position().y, kStandingY + 96);
    // The last partial step counts as a frame of its own, hence the rounding up. If a frame rose 5
    // units, for example, 96 / 5 = 19.2 would make 20 frames.
    EXPECT_EQ(rising, static_cast<int>(std::ceil(96 / (jumpSpeed * kFrame))));

    // Fall: the drop grows every frame.
    float drop = 0;
    int falling = 0;
    while (!m_pPlayer->GetCollBottom() && falling < 200) {
        const float before = Position().y;
        Step();
        ++falling;
        // The floor cuts the landing frame short, so its drop may be smaller than the one before
        // and must not be compared.
        if (m_pPlayer->GetCollBottom()) break;
        const float now = before - Position().y;
        // Strict growth can be asked for because the fall ends before the speed reaches its cap.
        // Even at the starting 150 units/s, 96 units take only 0.64 s, and the cap comes after
        // 0.85 s.
        ASSERT_GT(now, drop) << falling;
        drop = now;
    }
    ASSERT_TRUE(m_pPlayer->GetCollBottom());
    EXPECT_EQ(Position().y, kStandingY);
    EXPECT_EQ(m_pPlayer->GetCharacterState(), CHAR_STATE_FALL);
    // The next frame on the ground ends the fall.
    Step();
    // Landing alone leaves the state at CHAR_STATE_FALL; it is the following update, run with the
    // floor under him, that returns him to idle.
    EXPECT_EQ(m_pPlayer->GetCharacterState(), CHAR_STATE_IDLE);
}

TEST_F(PlayerMoveTest, TheApexIsExactAlsoWithLongFrames) {
    Floor();
    StartOnShapes(engine::Vec2(300, kFloorTop));
    Contact();
    m_pPlayer->Act_JumpUp();
    float top = 0;
    for (int frame = 0; frame < 20; ++frame) {
        // Steps of 0.05 s are coarse enough that a rise without a cut-off would pass the apex by a
        // visible amount. Twenty of them cover one second.
        Step(0.05f);
        top = std::max(top, Position().y);
    }
    EXPECT_EQ(top, kStandingY + 96);
}

TEST_F(PlayerMoveTest, TheFallSpeedGrowsFromOneFiftyAndStaysAtFiveFiftyFromAboutPointEightFiveSeconds) {
    // The values at 0.85 and 0.86 enclose the moment the cap is reached, and the one at 3 seconds
    // shows that the speed stays there instead of growing on.
    EXPECT_FLOAT_EQ(CBasicCharObject::GetFallSpeed(0.0f), 150.0f);
    EXPECT_FLOAT_EQ(CBasicCharObject::GetFallSpeed(0.5f), 297.5f);
    EXPECT_LT(CBasicCharObject::GetFallSpeed(0.85f), 550.0f);
    EXPECT_FLOAT_EQ(CBasicCharObject::GetFallSpeed(0.86f), 550.0f);
    EXPECT_FLOAT_EQ(CBasicCharObject::GetFallSpeed(3.0f), 550.0f);

    // Off a ledge with nothing below, each frame drops by the speed of the time fallen.
    StartOnShapes(engine::Vec2(300, 400));
    // Marks him as in the air, so the very first step already falls and the time counted below
    // matches his own.
    m_pPlayer->SetCollBottom(false);
    float fallen = 0;
    for (int frame = 0; frame < 30; ++frame) {
        const float before = Position().y;
        Step();
        // Added before the comparison, because a frame drops by the speed at its end: the first
        // one uses GetFallSpeed(kFrame), not the speed at time 0.
        fallen += kFrame;
        ASSERT_NEAR(before - Position().y, CBasicCharObject::GetFallSpeed(fallen) * kFrame, 1e-3) << frame;
    }
}

TEST_F(PlayerMoveTest, AFastFallStillLandsOnAThinFloor) {
    // A floor 2 thick that a 550 units/s fall passes in one frame.
    AddBlock(engine::Rect(0, 98, 672, 2), true, false);
    StartOnShapes(engine::Vec2(300, 600));
    m_pPlayer->SetCollBottom(false);
    ASSERT_GT(StepsUntilStanding(200), 0);
    // The floor's top is 98 + 2 = 100, and the position stands 40 above it. Landing exactly there
    // needs the path between two frames to be tested, not just the end point.
    EXPECT_EQ(Position().y, 100 + 40);
}

TEST_F(PlayerMoveTest, BelowTheScreenThePlayerComesBackAtTheTopWithoutCrossingTheFloorsBetween) {
    AddBlock(engine::Rect(0, 300, 672, 48), true, false);
    StartOnShapes(engine::Vec2(300, 0));  // no floor under him
    m_pPlayer->SetCollBottom(false);
    int frames = 0;
    // He starts at y 40 and falls, so a y of 600 or more can only mean that he has been put back
    // at the top.
    while (Position().y < 600 && frames < 200) {
        Step();
        ++frames;
    }
    EXPECT_EQ(Position(), engine::Vec2(318, 710));
    EXPECT_FALSE(m_pPlayer->GetCollBottom());
    // The sweep starts at the top: the floor at 348 catches him on the way down again.
    const engine::Rect start = m_pPlayer->GetPrevRect();
    // The previous rectangle has moved along with him, to a lower edge of 670. Left behind at the
    // bottom, it would make the next sweep run through the floor at 348.
    EXPECT_EQ(start.origin.y, 710 - 40);
    ASSERT_GT(StepsUntilStanding(200), 0);
    EXPECT_EQ(Position().y, 348 + 40);
}

TEST_F(PlayerMoveTest, TheScreenEdgesHoldThePlayerInside) {
    struct Case {
        float x;          // where he is put
        float expectedX;  // where the edge test leaves him
    };
    Floor();
    StartOnShapes(engine::Vec2(300, kFloorTop));
    // The rectangle is 36 wide about the position; the screen runs from 2 to 672.
    for (const Case& c : {Case{0, 20}, Case{19, 20}, Case{20, 20}, Case{300, 300}, Case{654, 654}, Case{660, 654}}) {
        m_pPlayer->SetPosition(engine::Vec2(c.x, kStandingY), false);
        // The edge test is called alone, with no movement before it. He is held between 2 + 18 =
        // 20 and 672 - 18 = 654, and at exactly those two values he is not moved.
        m_pPlayer->CollisionObjectAndWall(ScreenRect());
        EXPECT_EQ(Position(), engine::Vec2(c.expectedX, kStandingY)) << c.x;
    }
    // Walking into the left edge stops there.
    Walk(DIRECTION_LEFT);
    Steps(300);
    EXPECT_EQ(Position().x, 20);
}

TEST_F(PlayerMoveTest, InSuperFormTheScreenAlsoHoldsHimAboveTheBottomAndBelowTheTop) {
    StartOnShapes(engine::Vec2(300, 200));
    m_pPlayer->Act_Super();
    // The lower edge relative to the position in this form. It is read from the object instead of
    // using the 40 of the normal form, and turns the expected edge back into a position below.
    const float relativeY = m_pPlayer->GetRect(true).origin.y;
    m_pPlayer->SetPosition(engine::Vec2(300, 10), false);
    m_pPlayer->CollisionObjectAndWall(ScreenRect());
    EXPECT_EQ(m_pPlayer->GetRect(false).origin.y, 48);
    m_pPlayer->SetPosition(engine::Vec2(300, 700), false);
    m_pPlayer->CollisionObjectAndWall(ScreenRect());
    // The highest lower edge allowed is 672 - 96 = 576, and the lowest, checked above, is 48.
    EXPECT_EQ(m_pPlayer->GetRect(false).origin.y, 672 - 96);
    EXPECT_EQ(Position().y, 672 - 96 - relativeY);
}

TEST_F(PlayerMoveTest, OnARampHeDriftsDownhillAndMayWalkBothWays) {
    struct Case {
        enTileObjectState kind;
        float sign;  // drift along x
    };
    for (const Case& c : {Case{TILE_STATE_SLOPE_1, 1}, Case{TILE_STATE_SLOPE_2, -1}}) {
        SCOPED_TRACE(c.kind);
        m_vShapes.clear();
        Floor();
        AddSlope(c.kind, engine::Rect(200, kFloorTop, 240, 48));
        StartOnShapes(engine::Vec2(300, 150));
        m_pPlayer->SetCollBottom(false);
        ASSERT_GT(StepsUntilStanding(100), 0);
        // One more frame after the landing, so that the slope kind and the allowed directions are
        // those of a player standing on the ramp.
        Step();
        ASSERT_EQ(m_pPlayer->GetSlopeTile(), c.kind);
        EXPECT_TRUE(m_pPlayer->GetMoveLeft());
        EXPECT_TRUE(m_pPlayer->GetMoveRight());
        const float drift = static_cast<float>(Record().nSlope) * kFrame;
        // With a drift of zero the loop below would pass for a player who does not move at all.
        ASSERT_GT(drift, 0);
        // Nobody has called Walk here, so all of the movement along x comes from the ramp.
        for (int frame = 0; frame < 20; ++frame) {
            const engine::Vec2 before = Position();
            Step();
            ASSERT_NEAR(Position().x - before.x, c.sign * drift, 1e-3) << frame;
            ASSERT_EQ(m_pPlayer->GetSlopeTile(), c.kind) << frame;
        }
        objects()->RemovePlayer(false);
    }
}

}  // namespace
}  // namespace playertest
