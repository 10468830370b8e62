#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "enemies/EnemyOwlObject.h"
#include "tests/enemies/KindProbe.h"
#include "tests/support/EnemyStageFixture.h"

namespace {

using enemytest::EnemyStageTest;

// An owl whose heading and facing a test sets.
class TestOwl : public CEnemyOwlObject {
public:
    using CBasicEnemyObject::SteerHeading;
    void Aim(float heading, enDirectionState facing) {
        m_fAngle = heading;
        m_eDirectionState = facing;
    }
    // One frame of flight on a heading, without steering, low under the ceiling.
    void FlyOneFrame(float heading, enDirectionState facing) {
        Aim(heading, facing);
        m_nGravityType = GRAVITY_NONE;
        m_eJumpDirection = JUMP_DIR_NONE;
        m_fAngleSec = 0.0f;
        m_ptCurPosition = engine::Vec2(300, 100);
        m_ptTarget = engine::Vec2(300, 100);
        afterMove(1.0f / 60.0f);
    }
};

struct Reflection {
    enDirectionState facing;  // after the turn, for a wall
    float heading;
    enMoveTrans mode;
    float expected;
};

TEST(EnemyOwlFlight, ReflectsAtTheCeilingAndTheSideEdges) {
    const Reflection cases[] = {
        {DIRECTION_RIGHT, 300.0f, MOVE_TRANS_CEILING, 60.0f},  // up and right turns down and right
        {DIRECTION_LEFT, 240.0f, MOVE_TRANS_CEILING, 120.0f},  // up and left turns down and left
        {DIRECTION_RIGHT, 60.0f, MOVE_TRANS_CEILING, 60.0f},   // already heading down: unchanged
        {DIRECTION_RIGHT, 225.0f, MOVE_TRANS_WALL, 345.0f},    // left edge: mirror 315, plus 30
        {DIRECTION_LEFT, 315.0f, MOVE_TRANS_WALL, 255.0f},     // right edge: mirror 225, plus 30
        {DIRECTION_RIGHT, 135.0f, MOVE_TRANS_WALL, 45.0f},     // left edge heading down: mirror
        {DIRECTION_LEFT, 45.0f, MOVE_TRANS_WALL, 135.0f},      // right edge heading down: mirror
    };
    for (const Reflection& c : cases) {
        auto* owl = new TestOwl();
        owl->Aim(c.heading, c.facing);
        owl->moveTrans(0.0f, c.mode);
        EXPECT_FLOAT_EQ(owl->GetHeading(), c.expected) << c.heading << " mode " << c.mode;
        owl->release();
    }
}

TEST(EnemyOwlFlight, FacesTheWayItFlies) {
    struct Case {
        float heading;
        enDirectionState facing;
    };
    for (const Case& c : {Case{0, DIRECTION_RIGHT}, Case{60, DIRECTION_RIGHT}, Case{120, DIRECTION_LEFT},
                          Case{180, DIRECTION_LEFT}, Case{240, DIRECTION_LEFT}, Case{300, DIRECTION_RIGHT}}) {
        auto* owl = new TestOwl();
        owl->FlyOneFrame(c.heading, c.facing == DIRECTION_LEFT ? DIRECTION_RIGHT : DIRECTION_LEFT);
        EXPECT_EQ(owl->GetDirectionState(), c.facing) << c.heading;
        owl->release();
    }
}

TEST(EnemyOwlFlight, SteersTheShorterWayRoundAndWraps) {
    const engine::Vec2 at(100, 100);
    // Target straight below: wanted heading 90; from 80 it grows.
    EXPECT_FLOAT_EQ(TestOwl::SteerHeading(80.0f, at, {100, 0}, 60.0f, 0.1f), 86.0f);
    // Wanted 10 from 350: through 360, not back through 180.
    const float target10 = 10.0f * 3.1415927f / 180.0f;
    const engine::Vec2 ahead(100 + 100 * std::cos(target10), 100 - 100 * std::sin(target10));
    EXPECT_NEAR(TestOwl::SteerHeading(355.0f, at, ahead, 100.0f, 0.1f), 5.0f, 1e-3);
    EXPECT_FLOAT_EQ(TestOwl::SteerHeading(270.0f, at, {100, 200}, 60.0f, 0.1f), 270.0f);
}

struct FirstPerch {
    enPatternType pattern;
    int looks;
    float flapAfter;  // seconds from landing to the first flap
};

class EnemyOwlPerch : public EnemyStageTest, public ::testing::WithParamInterface<FirstPerch> {};

// Patterns 1-3 flap after 0, 0.3 and 0.6 s; pattern 4 first looks round five times at 0.3 s
// intervals. A pattern outside 1-4 (a map record may give any) perches as pattern 1.
TEST_P(EnemyOwlPerch, FirstPerchFollowsThePattern) {
    const FirstPerch c = GetParam();
    StartLevel(0);
    CBasicEnemyObject* owl = AddEnemy(MONSTER_OWL, {100, 48}, c.pattern);
    ASSERT_NE(owl, nullptr);
    EXPECT_GT(owl->GetPosition().y, 672.0f);  // drops in from above
    ASSERT_GT(
        StepUntil(
            [&] { return owl->GetCharacterState() == CHAR_STATE_IDLE && owl->GetJumpDirection() == JUMP_DIR_NONE; },
            600),
        0);
    EXPECT_NEAR(owl->GetRect(false).origin.y, 48.0f, 1.0f);  // on the floor
    int flips = 0;
    enDirectionState facing = owl->GetDirectionState();
    const int frames = StepUntil(
        [&] {
            if (owl->GetDirectionState() != facing) ++flips;
            facing = owl->GetDirectionState();
            return owl->GetCharacterState() == CHAR_STATE_MOVE;
        },
        600);
    ASSERT_GT(frames, 0);
    EXPECT_EQ(flips, c.looks);
    EXPECT_NEAR(frames * kFrame, c.flapAfter, 2.5f * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Patterns, EnemyOwlPerch,
                         ::testing::Values(FirstPerch{PATTERN_1, 0, 0.0f}, FirstPerch{PATTERN_2, 0, 0.3f},
                                           FirstPerch{PATTERN_3, 0, 0.6f}, FirstPerch{PATTERN_4, 5, 1.8f},
                                           FirstPerch{PATTERN_9, 0, 0.0f}, FirstPerch{PATTERN_NONE, 0, 0.0f}));

class EnemyOwlTest : public EnemyStageTest {};

// An owl outside the object manager that has flown once, so each perch is rolled; pattern 4
// leaves its first perch (5 looks, 0.3 s) in place for a roll that would set nothing.
class FlownOwl : public enemytest::KindProbe<CEnemyOwlObject> {
public:
    FlownOwl() : KindProbe(engine::Vec2(300, 48), PATTERN_4) { m_bFlown = true; }
    void Fly(float heading, enDirectionState facing) {
        Enter(CHAR_STATE_MOVE);
        m_nGravityType = GRAVITY_NONE;
        m_fAngle = heading;
        m_eDirectionState = facing;
    }
};

// A flying owl sent back by a side edge turns round and flies back in: the heading is
// mirrored, and one heading up gets 30 degrees more.
TEST_F(EnemyOwlTest, InFlightASideEdgeTurnsItBackIntoTheField) {
    struct Case {
        enDirectionState facing;  // flying toward that edge
        float heading;
        float after;
    };
    const Case cases[] = {
        {DIRECTION_RIGHT, 315.0f, 255.0f},
        {DIRECTION_RIGHT, 45.0f, 135.0f},
        {DIRECTION_LEFT, 225.0f, 345.0f},
        {DIRECTION_LEFT, 135.0f, 45.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        auto* owl = new FlownOwl();
        owl->Fly(c.heading, c.facing);
        owl->SetChangeDirection(true);
        owl->preChangeDirectionProcess(kFrame);
        EXPECT_NE(owl->GetDirectionState(), c.facing);
        EXPECT_FLOAT_EQ(owl->GetHeading(), c.after);
        EXPECT_FALSE(owl->GetChangeDirection());
        owl->release();
    }
}

// What it shows: perched and falling the idle picture, flapping and flying the walk, the
// snowball's and the death flight's pictures.
TEST_F(EnemyOwlTest, ItsPictureFollowsItsState) {
    struct Case {
        enCharacterState state;
        int sprite;
    };
    for (const Case& c : {Case{CHAR_STATE_MOVE, 4}, Case{CHAR_STATE_IDLE, 1}, Case{CHAR_STATE_FALL, 1},
                          Case{CHAR_STATE_SNOWBALL, 43}, Case{CHAR_STATE_RECOVERY, 4}, Case{CHAR_STATE_DYING, 32},
                          Case{CHAR_STATE_DEAD, 34}, Case{CHAR_STATE_TURN, 22}}) {
        auto* owl = new FlownOwl();
        owl->SpriteChange(17);
        owl->Enter(c.state);
        EXPECT_EQ(owl->GetSpriteType(), c.sprite) << c.state;
        owl->release();
    }
}

// A seed whose first draw modulo 100 is roll.
unsigned SeedDrawing(int roll) {
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        if (std::rand() % 100 == roll) return seed;
    }
}

struct LaterPerch {
    int roll;
    int looks;
    float flapAfter;  // seconds from perching to the flap
};

// After its first flight each perch is drawn: 0-29 seven looks, 30-39 five, 40-59 three,
// each 0.3 s apart and 0.3 s more before the flap; 60-99 no look and a 1 s wait.
TEST_F(EnemyOwlTest, LaterPerchesByTheDrawAtTheBandEdges) {
    const LaterPerch cases[] = {
        {0, 7, 2.4f},  {29, 7, 2.4f}, {30, 5, 1.8f}, {39, 5, 1.8f},
        {40, 3, 1.2f}, {59, 3, 1.2f}, {60, 0, 1.0f}, {99, 0, 1.0f},
    };
    for (const LaterPerch& c : cases) {
        SCOPED_TRACE(::testing::Message() << "roll " << c.roll);
        auto* owl = new FlownOwl();
        std::srand(SeedDrawing(c.roll));
        owl->Enter(CHAR_STATE_IDLE);
        int flips = 0, frames = 0;
        enDirectionState facing = owl->GetDirectionState();
        while (frames < 600 && owl->GetCharacterState() == CHAR_STATE_IDLE) {
            owl->Frames(1);
            ++frames;
            if (owl->GetDirectionState() != facing) ++flips;
            facing = owl->GetDirectionState();
        }
        EXPECT_EQ(owl->GetCharacterState(), CHAR_STATE_MOVE);
        EXPECT_EQ(flips, c.looks);
        EXPECT_NEAR(frames * kFrame, c.flapAfter, 0.15f);
        owl->release();
    }
}

// After five flaps it flies; in flight it ignores other enemies and the screen edges turn
// it, perched it is tested against them.
TEST_F(EnemyOwlTest, FliesAfterFiveFlapsAndThenIgnoresOtherEnemies) {
    StartLevel(0);
    CBasicEnemyObject* owl = AddEnemy(MONSTER_OWL, {100, 48}, PATTERN_1);
    ASSERT_GT(StepUntil([&] { return owl->GetCharacterState() == CHAR_STATE_MOVE; }, 600), 0);
    EXPECT_TRUE(owl->IsAllyCollsion());
    EXPECT_FALSE(owl->IsTurn());
    const int flaps = StepUntil([&] { return owl->GetGravityType() == GRAVITY_NONE; }, 600);
    ASSERT_GT(flaps, 0);
    EXPECT_FALSE(owl->IsAllyCollsion());
    EXPECT_TRUE(owl->IsTurn());
    EXPECT_TRUE(owl->IsCoercionTurn());
    const float y = owl->GetPosition().y;
    Step(30);
    EXPECT_NE(owl->GetPosition().y, y);  // on its way
}

// An owl flying below the screen comes back at the top with its target lifted as far.
TEST_F(EnemyOwlTest, WrapAtTheBottomLiftsTheTarget) {
    StartLevel(0);
    auto* owl = static_cast<CEnemyOwlObject*>(AddEnemy(MONSTER_OWL, {100, 48}, PATTERN_1));
    ASSERT_GT(StepUntil([&] { return owl->GetCharacterState() == CHAR_STATE_MOVE; }, 600), 0);
    const float targetY = owl->GetTargetPoint().y;
    owl->correctionY();
    EXPECT_FLOAT_EQ(owl->GetTargetPoint().y, targetY + 710.0f);
    EXPECT_FLOAT_EQ(owl->GetPosition().y, 710.0f);
}

// Heading up (between 180 and 360) it flies through platforms; heading down or sideways it
// perches on the first top it crosses. Over its flights from x 500 of level 0 one rises
// through a platform, and each one perches again.
TEST_F(EnemyOwlTest, PassesUpThroughPlatformsAndPerchesWhileHeadingDown) {
    StartLevel(0);
    auto* owl = static_cast<CEnemyOwlObject*>(AddEnemy(MONSTER_OWL, {500, 48}, PATTERN_1));
    ASSERT_NE(owl, nullptr);
    const auto flying = [&] {
        return owl->GetCharacterState() == CHAR_STATE_MOVE && owl->GetGravityType() == GRAVITY_NONE;
    };
    ASSERT_GT(StepUntil(flying, 600), 0);
    // Platform tops above the bottom floor.
    std::vector<engine::Rect> platforms;
    for (const sTileObjectInfo* shape : maps()->GetTileObjectInfo()) {
        if (shape->type == TILE_STATE_NONE && shape->top && shape->rect.origin.y > 48) platforms.push_back(shape->rect);
    }
    ASSERT_FALSE(platforms.empty());
    int throughPlatform = 0, perches = 0, perchesAfterRising = 0;
    float heading = owl->GetHeading();
    bool wasFlying = true;
    for (int frame = 0; frame < 60 * 60 && perchesAfterRising == 0; ++frame) {
        const engine::Rect before = owl->GetRect(false);
        const float steered = owl->GetHeading();  // the heading its pre-step sees
        const bool flewBefore = wasFlying;
        Step();
        const engine::Rect after = owl->GetRect(false);
        if (wasFlying && owl->GetCharacterState() == CHAR_STATE_IDLE) {
            ++perches;
            if (throughPlatform > 0) ++perchesAfterRising;
            EXPECT_TRUE(heading >= 0.0f && heading <= 180.0f) << "perched heading " << heading;
            EXPECT_TRUE(owl->GetCollBottom());
        }
        wasFlying = flying();
        if (!wasFlying) continue;
        heading = owl->GetHeading();
        // The take-off frame still has the perch's tile test; from then on the heading rules.
        if (flewBefore && steered > 180.0f && steered < 360.0f) {
            EXPECT_FALSE(owl->GetTileCollision()) << steered;
        }
        // Rising through a platform's top edge within its span.
        for (const engine::Rect& top : platforms) {
            const float y = top.origin.y + top.size.height;
            const float x = after.origin.x + after.size.width / 2;
            if (before.origin.y < y && after.origin.y >= y && x >= top.origin.x && x <= top.origin.x + top.size.width)
                ++throughPlatform;
        }
    }
    EXPECT_GT(throughPlatform, 0) << "never flew up through a platform";
    EXPECT_GT(perchesAfterRising, 0) << "never perched after rising through one (" << perches << " perches)";
}

// On every stage of the owls' world an owl taking off from any floor, platform or pillar
// comes down onto a top again soon, whichever of its flights it takes: none circles a point
// in the air (near the top of the screen, out of the player's reach) for good.
TEST_F(EnemyOwlTest, EveryFlightOnTheOwlStagesPerchesAgain) {
    constexpr float kLongestFlight = 10.0f;  // seconds
    for (int level = 40; level <= 48; ++level) {
        SCOPED_TRACE("level index " + std::to_string(level));
        LoadLevel(level);
        std::vector<engine::Rect> tops;
        for (const sTileObjectInfo* shape : maps()->GetTileObjectInfo()) {
            if (shape->type == TILE_STATE_NONE && shape->top) tops.push_back(shape->rect);
        }
        // One owl on each top, facing alternately, all flying at once for 30 s.
        struct Watch {
            CBasicEnemyObject* owl;
            int flightFrames;
            int flights;
        };
        std::vector<Watch> owls;
        for (size_t i = 0; i < tops.size(); ++i) {
            const engine::Rect& r = tops[i];
            CBasicEnemyObject* owl =
                AddEnemy(MONSTER_OWL, {r.origin.x + r.size.width / 2 - 24, r.origin.y + r.size.height}, PATTERN_1,
                         i % 2 == 0 ? DIRECTION_LEFT : DIRECTION_RIGHT);
            ASSERT_NE(owl, nullptr);
            owls.push_back({owl, 0, 0});
        }
        for (int frame = 0; frame < 60 * 30; ++frame) {
            Step();
            for (Watch& w : owls) {
                const bool flying =
                    w.owl->GetCharacterState() == CHAR_STATE_MOVE && w.owl->GetGravityType() == GRAVITY_NONE;
                if (flying) {
                    ++w.flightFrames;
                    continue;
                }
                if (w.flightFrames > 0) ++w.flights;
                EXPECT_LE(w.flightFrames * kFrame, kLongestFlight)
                    << "owl at (" << w.owl->GetPosition().x << ", " << w.owl->GetPosition().y << ")";
                w.flightFrames = 0;
            }
        }
        for (const Watch& w : owls) {
            EXPECT_LE(w.flightFrames * kFrame, kLongestFlight) << "still flying";
            EXPECT_GE(w.flights, 2);
        }
        objects()->RemoveAllEnemy();
    }
}

}  // namespace
