/*
 * Checks how a kicked snowball rolls, falls, bounces, turns and breaks, and what it does to those
 * it meets. Ball makes one at a given position, and Frame runs the two halves of its update and
 * then sets whether it stands, in place of the terrain. The order matters, because the first half
 * of an update works with the contact left by the frame before. Tests of tiles, walls, the player,
 * bubbles, bosses and enemies call the matching collision method directly. Results are read from
 * the ball's hit points and facing, the game's score and the sounds played.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "bosses/BubbleBallObject.h"
#include "map/TileObjectInfo.h"
#include "tests/world/CollisionDoubles.h"
#include "tests/world/WorldFixture.h"
#include "world/BasicCharObject.h"
#include "world/SnowBallObject.h"

namespace {

constexpr float kStep = 1.0f / 60;
constexpr const char* kBounceSound = "Sounds/fx_snow_hit_01.wav";
constexpr const char* kEndSound = "Sounds/fx_snow_boom_01.wav";

// Gives the tests access to two inner values: the life time, to get past the moment after the
// kick, and the gravity type, to start or end a bounce by hand.
class TestBall : public CSnowBallObject {
public:
    void SetLifeTime(float seconds) { m_fLifeTime = seconds; }
    void SetGravity(int type) { m_nGravityType = type; }
};

class SnowBallObjectTest : public worldtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        m_pSheet = Sheet("zwoptex/fx_02.plist");
        ASSERT_NE(m_pSheet, nullptr);
        // Comes last, so that Played counts only the sounds of the test itself and none from the
        // set-up.
        audio().clear();
    }
    // The point is the ball's position, not its corner: the body reaches 18 to each side and 40
    // down, so a ball at y 88 has its bottom at 48.
    TestBall* Ball(const engine::Vec2& at, enDirectionState facing = DIRECTION_RIGHT, bool special = false) {
        auto* ball = Make<TestBall>();
        ball->Init(at, facing, SNOWBALL_LEVEL_FULL, special);
        return ball;
    }
    // One frame of the ball as the object update and the collision pass run it, with the
    // ball standing or not as the terrain would have it.
    static void Frame(CSnowBallObject* ball, bool standing) {
        // Notes the rectangle before the move, measures the fall and decides on a bounce; the
        // second half then moves the ball.
        ball->preBallProcess(kStep);
        ball->afterBallProcess(kStep);
        // Set after the move, as the collision pass would, so it takes effect in the next frame's
        // first half.
        ball->SetCollBottom(standing);
    }
    // The floor whose top is at y.
    static sTileObjectInfo Floor(float y) {
        sTileObjectInfo floor;
        // The block hangs 48 below y and only its top is marked solid, so a ball can land on it
        // but not turn at its sides.
        floor.rect = engine::Rect(0, y - 48, 672, 48);
        floor.top = true;
        return floor;
    }
    CBasicCharObject* Player(const engine::Vec2& at) {
        // An ASSERT would not compile here, because it returns without a value and this function
        // returns a pointer.
        EXPECT_NE(Sheet("zwoptex/chr_1up.plist"), nullptr);
        auto* player = Make<CBasicCharObject>();
        player->Init(at, DIRECTION_LEFT, CHAR_STATE_IDLE);
        // A player with zombie time left is not taken by a ball, so it is cleared for the tests
        // where he should be.
        player->SetZombieTime(0);
        return player;
    }
    SpritePListInfo* m_pSheet = nullptr;
};

TEST_F(SnowBallObjectTest, AKickedBallStandsExactlyAtThePointAndHoldsItsFullPicture) {
    TestBall* ball = Ball(engine::Vec2(300, 88));
    EXPECT_EQ(ball->GetPosition(), engine::Vec2(300, 88));
    // With both rectangles equal there is no path behind a new ball, so its first collision test
    // cannot hit something it never passed.
    EXPECT_EQ(ball->GetPrevRect(), ball->GetRect(false));
    EXPECT_EQ(ball->GetHP(), 10);
    EXPECT_EQ(ball->GetObjectTag(), OBJECT_TAG_FX_01);
    EXPECT_EQ(ball->GetEffectData().sEndSound, kEndSound);
    engine::SpriteFrame* shown = ball->GetDefaultSprite()->displayFrame();
    for (int i = 0; i < 30; ++i) Frame(ball, true);
    EXPECT_EQ(ball->GetDefaultSprite()->displayFrame(), shown);

    TestBall* special = Ball(engine::Vec2(300, 88), DIRECTION_LEFT, true);
    EXPECT_NE(special->GetSpriteType(), ball->GetSpriteType());
    EXPECT_EQ(m_pSheet->GetSpriteDBName(special->GetSpriteType()), "fx_snowball_Blue");
}

TEST_F(SnowBallObjectTest, TenTurnsBreakABallAndEachScoresTen) {
    TestBall* ball = Ball(engine::Vec2(300, 88));
    for (int turn = 1; turn <= 10; ++turn) {
        ball->ChangeDirectionState();
        EXPECT_EQ(game()->GetScore(), 10 * turn);
        EXPECT_EQ(ball->GetHP(), 10 - turn);
    }
    // Ten turns are an even number, so the ball ends up facing the way it began.
    EXPECT_EQ(ball->GetDirectionState(), DIRECTION_RIGHT);
    EXPECT_EQ(Played(kBounceSound), 9);  // not for the breaking turn
    Destroy(ball);
    // The end sound is counted after both the destruction and the removal, so that a second one
    // played by either would show.
    objects()->RemoveSnowBall();  // the last turn queued it; it goes when the queue is flushed
    EXPECT_EQ(Played(kEndSound), 1);
}

TEST_F(SnowBallObjectTest, ABallRollsInItsFacingAndFallsWhereNothingHoldsIt) {
    TestBall* right = Ball(engine::Vec2(300, 200));
    Frame(right, false);
    // In 1/60 s the ball rolls 800 / 60 = 13.33 units and falls 950 / 60 = 15.83. The fall has one
    // constant speed and does not build up like the player's.
    EXPECT_FLOAT_EQ(right->GetPosition().x, 300 + 800 * kStep);
    EXPECT_FLOAT_EQ(right->GetPosition().y, 200 - 950 * kStep);
    // The rectangle from before the move: 300 - 18 = 282 and 200 - 40 = 160.
    EXPECT_EQ(right->GetPrevRect().origin, engine::Vec2(282, 160));

    TestBall* left = Ball(engine::Vec2(300, 200), DIRECTION_LEFT);
    Frame(left, false);
    EXPECT_FLOAT_EQ(left->GetPosition().x, 300 - 800 * kStep);
}

TEST_F(SnowBallObjectTest, LandingAfterAFallOf192BouncesUp96AndFallsAgain) {
    // One unit below the limit and the limit itself: 191 must land flat and 192 must bounce.
    for (float fall : {191.0f, 192.0f}) {
        SCOPED_TRACE(fall);
        TestBall* ball = Ball(engine::Vec2(300, 400));
        Frame(ball, true);  // the fall starts here
        ball->SetCollBottom(false);
        // The drop is made in one jump by hand, so the height is exact. Falling by frames of 15.83
        // could not end at 191 or 192.
        ball->SetPosition(engine::Vec2(ball->GetPosition().x, 400 - fall), false);
        ball->preBallProcess(kStep);  // measures the fall
        ball->SetCollBottom(true);
        ball->preBallProcess(kStep);  // lands
        const bool bounces = fall >= 192;
        EXPECT_EQ(ball->GetGravityType(), bounces ? GRAVITY_RISE : GRAVITY_ON);
        if (!bounces) continue;
        const float landedY = ball->GetPosition().y;
        ball->afterBallProcess(kStep);
        // The rise begins in the same frame as the landing, at the speed the ball falls with.
        EXPECT_FLOAT_EQ(ball->GetPosition().y, landedY + 950 * kStep);
        float top = landedY;
        for (int i = 0; i < 20 && ball->GetGravityType() == GRAVITY_RISE; ++i) {
            ball->afterBallProcess(kStep);
            top = ball->GetPosition().y;
        }
        // At 15.83 a frame six frames rise 95, so the seventh is cut short to end at exactly 96.
        // That frame also ends the rise, and the next one falls again.
        EXPECT_FLOAT_EQ(top, landedY + 96);
        ball->afterBallProcess(kStep);
        EXPECT_LT(ball->GetPosition().y, top);
    }
}

TEST_F(SnowBallObjectTest, TheBallLandsOnFloorTopsItPassesAndTurnsAtBlockSides) {
    const sTileObjectInfo floor = Floor(100);
    TestBall* ball = Ball(engine::Vec2(300, 150));
    for (int i = 0; i < 10; ++i) {
        // Landing sets this flag, and it is cleared each round so that it tells whether this
        // round's tile test found the floor.
        ball->SetCollBottom(false);
        ball->preBallProcess(kStep);
        ball->afterBallProcess(kStep);
        // The bottom starts at 110 and is at 94.17 after one frame, already below the top at 100.
        // The tile test has to bring it back up to the top.
        ball->CollisionObjectAndTile(&floor);
        if (ball->GetCollBottom()) break;
    }
    ASSERT_TRUE(ball->GetCollBottom());
    EXPECT_FLOAT_EQ(ball->GetRect(false).origin.y, 100);

    sTileObjectInfo wall;
    wall.rect = engine::Rect(400, 100, 50, 200);
    wall.left = true;
    // The body reaches 8 units into the wall, whose left side is at 400. Besides turning, the ball
    // is put back until its right edge is at 400, which is position 382.
    ball->SetPosition(engine::Vec2(390, 140), false);  // its right edge at 408
    ball->CollisionObjectAndTile(&wall);
    EXPECT_EQ(ball->GetDirectionState(), DIRECTION_LEFT);
    EXPECT_EQ(ball->GetHP(), 9);
    EXPECT_FLOAT_EQ(ball->GetPosition().x, 400 - 18);
    // Put against the side, the block of the same wall below does not turn it back.
    sTileObjectInfo wallBelow = wall;
    // This block spans 48 to 108 and the ball's bottom is at 100, so they share 8 units of height.
    // Only the corrected x, with the edges just touching, keeps a second turn and a second lost
    // hit point away.
    wallBelow.rect = engine::Rect(400, 48, 50, 60);
    ball->CollisionObjectAndTile(&wallBelow);
    EXPECT_EQ(ball->GetDirectionState(), DIRECTION_LEFT);
    EXPECT_EQ(ball->GetHP(), 9);

    // Rising in a bounce, the ball goes up through a top it crosses.
    TestBall* rising = Ball(engine::Vec2(300, 150));  // bottom at 110
    rising->SetGravity(GRAVITY_RISE);
    rising->SetCollBottom(false);
    // Notes the bottom at 110 as the start of the path. The move to 125 then crosses the top at
    // 120 from below, which must not count as a landing.
    rising->preBallProcess(kStep);
    rising->SetPosition(engine::Vec2(300, 165), false);  // bottom at 125
    const sTileObjectInfo above = Floor(120);
    rising->CollisionObjectAndTile(&above);
    EXPECT_FALSE(rising->GetCollBottom());
    EXPECT_EQ(rising->GetPosition(), engine::Vec2(300, 165));
}

TEST_F(SnowBallObjectTest, TheBallRestsOneUnitAboveASlopeAndRollsDownIt) {
    sSlopeTileObjectInfo slope;
    slope.type = TILE_STATE_SLOPE_1;  // surface from (200, 200) down to (400, 100)
    slope.rect = engine::Rect(200, 50, 200, 150);
    // The corners run from lower left over upper left and upper right to lower right, so the
    // surface is the edge from pt[1] to pt[2]. Halfway, at x 300, it is at y 150.
    slope.pt[0] = engine::Vec2(200, 50);
    slope.pt[1] = engine::Vec2(200, 200);
    slope.pt[2] = engine::Vec2(400, 100);
    slope.pt[3] = engine::Vec2(400, 50);
    TestBall* ball = Ball(engine::Vec2(300, 200));
    ball->SetCollBottom(false);
    // Notes the bottom at 160, above the surface at 150. The position set next puts it at 140, so
    // the path crosses the slope.
    ball->preBallProcess(kStep);
    ball->SetPosition(engine::Vec2(300, 180), false);  // the bottom centre crossed the surface at y 150
    ball->CollisionObjectAndTile(&slope);
    EXPECT_TRUE(ball->GetCollBottom());
    EXPECT_EQ(ball->GetSlopeTile(), TILE_STATE_SLOPE_1);
    EXPECT_FLOAT_EQ(ball->GetRect(false).origin.y, 151);
    EXPECT_TRUE(ball->GetCollision());

    // Standing on it facing right (downhill) it drops at 1.5 times the roll speed and drifts.
    const engine::Vec2 before = ball->GetPosition();
    ball->preBallProcess(kStep);
    ball->afterBallProcess(kStep);
    // 800 * 1.5 = 1200 a second, which is 20 units in this frame. Along x the 800 of the roll and
    // a drift of 30 add up to 830.
    EXPECT_FLOAT_EQ(ball->GetPosition().y, before.y - 1200 * kStep);
    EXPECT_FLOAT_EQ(ball->GetPosition().x, before.x + 830 * kStep);
}

TEST_F(SnowBallObjectTest, ALongSlopeDescentBouncesOnlyOnACoinTossAndOnlyOnce) {
    // Rolls downhill on a kind-1 slope facing right (20 units a frame, measured before each
    // step) for frames, then lands on flat ground; whether it bounces there.
    auto descendAndLand = [](TestBall* ball, int frames) {
        // Each pass measures before it moves, so the last 20 units are not counted: 10 passes
        // measure 9 * 20 = 180 and 11 measure 200, on either side of the limit of 192.
        for (int i = 0; i < frames; ++i) {
            ball->SetSlopeTile(TILE_STATE_SLOPE_1);
            ball->SetCollBottom(true);
            ball->preBallProcess(kStep);
            ball->afterBallProcess(kStep);
        }
        ball->SetSlopeTile(TILE_STATE_NONE);
        ball->SetCollBottom(true);
        // Only the first half of the update runs here, because that is where the bounce is
        // decided. The second half would already move the ball.
        ball->preBallProcess(kStep);
        return ball->GetGravityType() == GRAVITY_RISE;
    };
    int bounced = 0, kept = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        // A fixed seed makes the toss repeatable, so a failure can be run again with the seed
        // shown in the trace.
        std::srand(seed);
        TestBall* ball = Ball(engine::Vec2(300, 600));
        ball->SetCollBottom(true);
        ball->preBallProcess(kStep);             // the last flat frame before the slope
        EXPECT_FALSE(descendAndLand(ball, 10));  // 180 measured: too short for any bounce
        if (!descendAndLand(ball, 11)) {         // 200 measured
            ++kept;
            continue;
        }
        ++bounced;
        // The toss has used the one chance: a second descent no longer counts ...
        ball->SetGravity(GRAVITY_ON);
        // 14 frames measure 13 * 20 = 260, well past 192, and still must not bounce.
        EXPECT_FALSE(descendAndLand(ball, 14));
        // ... while a plain fall of 192 still bounces.
        ball->SetCollBottom(false);
        ball->SetPosition(engine::Vec2(ball->GetPosition().x, ball->GetPosition().y - 192), false);
        ball->preBallProcess(kStep);
        ball->SetCollBottom(true);
        ball->preBallProcess(kStep);
        EXPECT_EQ(ball->GetGravityType(), GRAVITY_RISE);
    }
    // Both outcomes have to turn up among the forty seeds; a ball that always or never bounced
    // would fail one of these two checks.
    EXPECT_GT(bounced, 0);
    EXPECT_GT(kept, 0);
}

TEST_F(SnowBallObjectTest, AScreenSideBreaksTheBallOnTheLowestFloorAndTurnsItHigher) {
    const engine::Rect screen(2, 0, 670, 960);
    TestBall* low = Ball(engine::Vec2(660, 88));  // bottom at 48
    // The body's right edge is at 678, past the screen's 672. One contact uses up all the hit
    // points but scores only the 10 of a single turn.
    low->CollisionObjectAndWall(screen);
    EXPECT_LE(low->GetHP(), 0);
    EXPECT_EQ(game()->GetScore(), 10);
    EXPECT_FLOAT_EQ(low->GetRect(false).origin.x, 672 - 36);
    EXPECT_EQ(low->GetDirectionState(), DIRECTION_LEFT);

    // Its bottom is at 260, far above the lowest floor, and its left edge at -18. It loses one hit
    // point and is set back to the side at 2.
    TestBall* high = Ball(engine::Vec2(0, 300), DIRECTION_LEFT);
    high->CollisionObjectAndWall(screen);
    EXPECT_EQ(high->GetHP(), 9);
    EXPECT_FLOAT_EQ(high->GetRect(false).origin.x, 2);
    EXPECT_EQ(high->GetDirectionState(), DIRECTION_RIGHT);

    TestBall* inside = Ball(engine::Vec2(300, 88));
    inside->CollisionObjectAndWall(screen);
    EXPECT_EQ(inside->GetHP(), 10);

    // A body that just touches a side, not past it, rolls on whole.
    for (const enDirectionState facing : {DIRECTION_LEFT, DIRECTION_RIGHT}) {
        SCOPED_TRACE(facing);
        TestBall* touching = Ball(engine::Vec2(300, 88), facing);
        const engine::Rect body = touching->GetRect(false);
        const float x =
            facing == DIRECTION_LEFT ? screen.origin.x : screen.origin.x + screen.size.width - body.size.width;
        // With true the point is taken as the body's lower left corner, so x can be given as the
        // edge that has to meet the side.
        touching->SetPosition(engine::Vec2(x, body.origin.y), true);
        touching->CollisionObjectAndWall(screen);
        EXPECT_EQ(touching->GetHP(), 10);
        EXPECT_FLOAT_EQ(touching->GetRect(false).origin.x, x);
        EXPECT_EQ(touching->GetDirectionState(), facing);
    }
}

// The lowest floor is the band of ball bottoms from 48 to 72, both ends breaking.
TEST_F(SnowBallObjectTest, OnlyABallWhoseBottomIsInTheLowestFloorsBandBreaksAtASide) {
    const engine::Rect screen(2, 0, 670, 960);
    struct Case {
        float bottom;
        bool breaks;
    };
    for (const Case& c : {Case{47, false}, Case{48, true}, Case{60, true}, Case{72, true}, Case{73, false}}) {
        SCOPED_TRACE(c.bottom);
        for (const enDirectionState facing : {DIRECTION_RIGHT, DIRECTION_LEFT}) {
            const float x = facing == DIRECTION_RIGHT ? 660 : 10;  // past the side it rolls to
            // The position is 40 above the bottom, so the case's value is the height the band test
            // sees; the next check makes sure of it.
            TestBall* ball = Ball(engine::Vec2(x, c.bottom + 40), facing);
            ASSERT_FLOAT_EQ(ball->GetRect(false).origin.y, c.bottom);
            ball->CollisionObjectAndWall(screen);
            if (c.breaks) EXPECT_LE(ball->GetHP(), 0);
            else EXPECT_EQ(ball->GetHP(), 9);
            // The ball turns in every case, also when it breaks, so the facing alone does not tell
            // the two outcomes apart.
            EXPECT_NE(ball->GetDirectionState(), facing);
        }
    }
}

TEST_F(SnowBallObjectTest, LeavingTheScreenAtTheBottomComesBackAtTheTopUnswept) {
    TestBall* ball = Ball(engine::Vec2(300, -60));
    Frame(ball, false);
    EXPECT_FLOAT_EQ(ball->GetPosition().y, 710);
    // The old rectangle moves to the top with the ball. Were it left at the bottom, the next test
    // would sweep the whole height of the stage and could land on floors the ball never passed.
    EXPECT_EQ(ball->GetPrevRect(), ball->GetRect(false));
}

TEST_F(SnowBallObjectTest, ABallCarriesThePlayerWhoRunsIntoItAndSetsHimFreeWhenItBreaks) {
    CBasicCharObject* player = Player(engine::Vec2(290, 48));
    TestBall* ball = Ball(engine::Vec2(310, 88));
    // Fresh from the kick it does not take the kicker.
    ball->CollisionObjectAndPlayer(player);
    EXPECT_FALSE(player->GetSnowRide());
    // Makes the ball old enough to take a player; the same contact was refused a moment ago.
    ball->SetLifeTime(0.2f);
    ball->CollisionObjectAndPlayer(player);
    ASSERT_TRUE(player->GetSnowRide());
    EXPECT_EQ(player->GetHitSnow(), ball);
    EXPECT_EQ(player->GetDirectionState(), DIRECTION_RIGHT);

    Frame(ball, true);
    // While he rides, the player has no movement of his own: after the ball's update he is at its
    // position.
    EXPECT_EQ(player->GetPosition(), ball->GetPosition());
    ball->ChangeDirectionState();
    EXPECT_EQ(player->GetDirectionState(), DIRECTION_LEFT);

    Destroy(ball);
    EXPECT_FALSE(player->GetSnowRide());
    // Being set free gives him two seconds of zombie time, and during that time no other ball can
    // take him.
    EXPECT_FLOAT_EQ(player->GetZombieTime(), 2);
}

TEST_F(SnowBallObjectTest, AnInvulnerableOrDyingPlayerIsNotTaken) {
    CBasicCharObject* player = Player(engine::Vec2(290, 48));
    TestBall* ball = Ball(engine::Vec2(310, 88));
    // The ball is old enough, so a refusal can only come from the player's own condition.
    ball->SetLifeTime(1);
    player->SetZombieTime(0.5f);
    ball->CollisionObjectAndPlayer(player);
    EXPECT_FALSE(player->GetSnowRide());
    // Cleared again so that the dying state is the only reason left for the second refusal.
    player->SetZombieTime(0);
    player->SetCharacterState(CHAR_STATE_DYING);
    ball->CollisionObjectAndPlayer(player);
    EXPECT_FALSE(player->GetSnowRide());
}

// A bubble that records its bursts.
class TestBubble : public CBubbleBallObject {
public:
    // Does not run the real burst, so the bubble stays as it is and can be struck a second time.
    void ExplosionObject(bool hurt) override { bursts.push_back(hurt); }
    std::vector<bool> bursts;
};

TEST_F(SnowBallObjectTest, ABallTurnsOffABubbleAndBurstsItUnlessItIsBursting) {
    auto* bubble = Make<TestBubble>();
    // Names the base class to run its Init and skip any of the bubble's own; the test needs only a
    // place and a facing.
    bubble->CBasicObject::Init(engine::Vec2(300, 48), DIRECTION_LEFT);
    TestBall* ball = Ball(engine::Vec2(310, 88));
    ball->CollisionObjectAndBubble(bubble);
    // Exactly one burst, and with hurt false. The ball pays for it with a turn and one hit point.
    EXPECT_EQ(bubble->bursts, std::vector<bool>{false});
    EXPECT_EQ(ball->GetHP(), 9);
    EXPECT_EQ(ball->GetDirectionState(), DIRECTION_LEFT);

    // With this sprite type the bubble counts as already bursting, so the same contact neither
    // bursts it again nor turns the ball.
    bubble->SetSpriteType(128);
    ball->CollisionObjectAndBubble(bubble);
    EXPECT_EQ(bubble->bursts.size(), 1u);
    EXPECT_EQ(ball->GetHP(), 9);
}

TEST_F(SnowBallObjectTest, ABossHitBreaksTheBallAtOnce) {
    // A plain character is enough as the boss, since the ball's test is called with it directly.
    CBasicCharObject* boss = Player(engine::Vec2(290, 48));
    TestBall* ball = Ball(engine::Vec2(310, 88));
    ball->CollisionObjectAndBoss(boss);
    EXPECT_LE(ball->GetHP(), 0);
    EXPECT_EQ(game()->GetScore(), 10);
    // Without an overlap the same call must leave the ball whole, so the break comes from the
    // contact and not from the call.
    TestBall* far = Ball(engine::Vec2(600, 600));
    far->CollisionObjectAndBoss(boss);
    EXPECT_EQ(far->GetHP(), 10);
}

// An enemy the ball strikes takes the ball's facing, then its own reaction runs.
TEST_F(SnowBallObjectTest, AnEnemyItStrikesTakesItsFacing) {
    for (const enDirectionState rolling : {DIRECTION_RIGHT, DIRECTION_LEFT}) {
        SCOPED_TRACE(rolling);
        TestBall* ball = Ball(engine::Vec2(300, 150), rolling);
        // The enemy starts out facing against the ball, so agreeing with it afterwards proves that
        // the facing was changed.
        const enDirectionState other = rolling == DIRECTION_LEFT ? DIRECTION_RIGHT : DIRECTION_LEFT;
        // Made with the ball's own rectangle, so the two are sure to overlap. It comes from new,
        // not Make, so this test owns it and releases it at the end of each round.
        auto* enemy = new collisiontest::TestEnemy(ball->GetRect(false));
        enemy->SetDirectionState(other);
        ball->CollisionObjectAndEnemy(enemy);
        EXPECT_EQ(enemy->ballHits, 1);
        EXPECT_TRUE(enemy->GetHitSnowBall());
        EXPECT_EQ(enemy->GetDirectionState(), rolling);
        enemy->release();
    }
}

}  // namespace
