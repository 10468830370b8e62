// The character against floor tops, block sides and slopes.
#include "tests/world/PlayerFixture.h"

namespace playertest {
namespace {

class CharTerrainTest : public PlayerTest {
protected:
    // A floor across the field with its top at y 48, and the player standing on it at x.
    void StandAt(float x) {
        AddBlock(engine::Rect(0, 0, 672, 48), true, false);
        StartOnShapes(engine::Vec2(x, 48));
        Contact();
        ASSERT_TRUE(m_pPlayer->GetCollBottom());
    }
    void Walk(enDirectionState facing) {
        m_pPlayer->SetMove(true);
        m_pPlayer->SetDirectionState(facing);
        m_pPlayer->Act_Move();
    }
    // Puts the player's rectangle at (x, y) with the frame start where it is now.
    void PlaceCorner(float x, float y) {
        m_pPlayer->SetPosition(engine::Vec2(x, y), true);
        m_pPlayer->SetPrevRect(m_pPlayer->GetRect(false));
    }
};

TEST_F(CharTerrainTest, ABlockSideStopsTheWalkTowardItAndNotTheWalkAway) {
    StandAt(200);
    // A pillar standing on the floor to the right.
    AddBlock(engine::Rect(336, 48, 48, 48), true, true);
    Walk(DIRECTION_RIGHT);
    Steps(120);
    const engine::Rect body = m_pPlayer->GetRect(false);
    // The side test lets him in until the pillar's left edge lies inside his rectangle.
    EXPECT_LT(body.origin.x, 336);
    EXPECT_GT(body.origin.x + body.size.width, 336);
    EXPECT_TRUE(m_pPlayer->GetCollRight());
    EXPECT_FALSE(m_pPlayer->GetMoveRight());
    const float stopped = Position().x;
    Steps(10);
    EXPECT_EQ(Position().x, stopped);

    Walk(DIRECTION_LEFT);
    Steps(10);
    EXPECT_LT(Position().x, stopped);
}

TEST_F(CharTerrainTest, BlockedOnBothSidesHeCanStillWalkEitherWay) {
    StandAt(300);
    for (enDirectionState facing : {DIRECTION_LEFT, DIRECTION_RIGHT}) {
        Walk(facing);
        const float x = Position().x;
        m_pPlayer->preCharacterProcess(kFrame);
        m_pPlayer->SetMoveLeft(false);
        m_pPlayer->SetMoveRight(false);
        m_pPlayer->afterCharacterProcess(kFrame);
        EXPECT_NE(Position().x, x) << facing;
        Contact();
    }
}

TEST_F(CharTerrainTest, RisingThroughAFloorNeitherStopsOnItsTopNorAtItsSides) {
    StandAt(300);
    // A platform whose top he crosses while rising, with blocking sides.
    AddBlock(engine::Rect(250, 100, 150, 30), true, true);
    m_pPlayer->Act_JumpUp();
    int frames = 0;
    while (m_pPlayer->GetGravityType() == GRAVITY_RISE && frames < 100) {
        Step();
        ++frames;
        ASSERT_FALSE(m_pPlayer->GetCollBottom()) << frames;
        ASSERT_TRUE(m_pPlayer->GetMoveLeft() && m_pPlayer->GetMoveRight()) << frames;
    }
    // Through it and on top of it on the way down.
    ASSERT_GT(StepsUntilStanding(100), 0);
    EXPECT_EQ(m_pPlayer->GetRect(false).origin.y, 130);
}

TEST_F(CharTerrainTest, WithTileTopSkipTimeHeFallsThroughTopsButSidesStillBlock) {
    AddBlock(engine::Rect(0, 0, 672, 48), true, false);
    AddBlock(engine::Rect(250, 200, 150, 30), true, true);
    StartOnShapes(engine::Vec2(300, 240));
    m_pPlayer->SetCollBottom(false);
    // Long enough to pass the platform, over before the floor is reached.
    m_pPlayer->SetTileTopSkipTime(0.2f);
    ASSERT_GT(StepsUntilStanding(200), 0);
    EXPECT_EQ(m_pPlayer->GetRect(false).origin.y, 48);

    // The same platform's side still blocks a character whose lower half is beside it.
    PlaceCorner(240, 205);
    m_pPlayer->SetMoveRight(true);
    m_pPlayer->CollisionObjectAndTile(m_vShapes[1].get());
    EXPECT_TRUE(m_pPlayer->GetCollRight());
    EXPECT_FALSE(m_pPlayer->GetMoveRight());
}

TEST_F(CharTerrainTest, OnlyTheLowerHalfMeetsABlockSide) {
    struct Case {
        float bottom;  // the character's rectangle bottom; the block spans y 100 to 148
        bool blocked;
    };
    StandAt(300);
    auto* block = AddBlock(engine::Rect(336, 100, 48, 48), false, true);
    // The rectangle is 45 high: its middle is 22.5 above its bottom.
    for (const Case& c : {Case{77, false}, Case{77.5f, true}, Case{100, true}, Case{148, true}, Case{149, false}}) {
        PlaceCorner(320, c.bottom);
        m_pPlayer->SetCollRight(false);
        m_pPlayer->SetMoveRight(true);
        m_pPlayer->CollisionObjectAndTile(block);
        EXPECT_EQ(m_pPlayer->GetCollRight(), c.blocked) << c.bottom;
        EXPECT_EQ(m_pPlayer->GetMoveRight(), !c.blocked) << c.bottom;
    }
}

TEST_F(CharTerrainTest, OnASlopeHeStandsOneUnitAboveTheLineAndAtTheNearerEndsHeightBeyondIt) {
    struct Case {
        enTileObjectState kind;
        engine::Vec2 from;  // his rectangle's lower middle at the frame start
        engine::Vec2 to;    // and now
        float bottomY;      // where the test leaves his rectangle's lower edge
    };
    // A ramp from x 200 to 440 rising 48 from y 48: kind 1 high at the left, kind 2 at the right.
    for (const Case& c : {
             Case{TILE_STATE_SLOPE_1, {200, 150}, {200, 40}, 48 + 48 + 1},  // high end
             Case{TILE_STATE_SLOPE_1, {320, 150}, {320, 40}, 48 + 24 + 1},  // halfway
             Case{TILE_STATE_SLOPE_1, {430, 150}, {430, 40}, 48 + 2 + 1},
             Case{TILE_STATE_SLOPE_1, {210, 100}, {190, 60}, 48 + 48 + 1},  // off the high end
             Case{TILE_STATE_SLOPE_1, {438, 49}, {442, 44}, 48 + 1},        // off the low end
             Case{TILE_STATE_SLOPE_2, {210, 150}, {210, 40}, 48 + 2 + 1},
             Case{TILE_STATE_SLOPE_2, {320, 150}, {320, 40}, 48 + 24 + 1},
             Case{TILE_STATE_SLOPE_2, {440, 150}, {440, 40}, 48 + 48 + 1},
             Case{TILE_STATE_SLOPE_2, {430, 100}, {450, 60}, 48 + 48 + 1},
             Case{TILE_STATE_SLOPE_2, {202, 49}, {198, 44}, 48 + 1},
         }) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " to x " << c.to.x);
        m_vShapes.clear();
        auto* slope = AddSlope(c.kind, engine::Rect(200, 48, 240, 48));
        if (m_pPlayer == nullptr) StartOnShapes(engine::Vec2(300, 300));
        const float halfWidth = m_pPlayer->GetRect(true).size.width / 2;
        PlaceCorner(c.from.x - halfWidth, c.from.y);
        m_pPlayer->SetPosition(engine::Vec2(c.to.x - halfWidth, c.to.y), true);
        m_pPlayer->SetCollBottom(false);
        m_pPlayer->SetSlopeTile(TILE_STATE_NONE);
        m_pPlayer->CollisionObjectAndTile(slope);
        EXPECT_TRUE(m_pPlayer->GetCollBottom());
        EXPECT_EQ(m_pPlayer->GetSlopeTile(), c.kind);
        EXPECT_FLOAT_EQ(m_pPlayer->GetRect(false).origin.y, c.bottomY);
        EXPECT_EQ(Position().x, c.to.x);
    }
}

TEST_F(CharTerrainTest, ASlopeOfNoRunIsAFlatSurfaceAtItsLowerEnd) {
    AddBlock(engine::Rect(0, 0, 672, 48), true, false);
    // P1 straight above P2: a ramp of no width.
    auto* slope = AddSlope(TILE_STATE_SLOPE_1, engine::Rect(300, 48, 0, 48));
    StartOnShapes(engine::Vec2(300, 300));
    m_pPlayer->SetPosition(engine::Vec2(300, 150), false);
    m_pPlayer->SetPrevRect(m_pPlayer->GetRect(false));
    m_pPlayer->SetPosition(engine::Vec2(300, 60), false);
    m_pPlayer->CollisionObjectAndTile(slope);
    EXPECT_TRUE(m_pPlayer->GetCollBottom());
    EXPECT_FLOAT_EQ(m_pPlayer->GetRect(false).origin.y, 48 + 1);
}

TEST_F(CharTerrainTest, RisingHeIgnoresASlope) {
    auto* slope = AddSlope(TILE_STATE_SLOPE_1, engine::Rect(200, 48, 240, 48));
    StartOnShapes(engine::Vec2(300, 300));
    m_pPlayer->SetPosition(engine::Vec2(320, 50), false);
    m_pPlayer->SetPrevRect(m_pPlayer->GetRect(false));
    m_pPlayer->SetCollBottom(true);
    m_pPlayer->Act_JumpUp();
    m_pPlayer->SetPosition(engine::Vec2(320, 150), false);
    m_pPlayer->SetCollBottom(false);
    m_pPlayer->CollisionObjectAndTile(slope);
    EXPECT_FALSE(m_pPlayer->GetCollBottom());
    EXPECT_EQ(m_pPlayer->GetSlopeTile(), TILE_STATE_NONE);
    EXPECT_EQ(Position().y, 150);
}

}  // namespace
}  // namespace playertest
