// The enemy base's own operations on an enemy outside the object manager: the state
// machine's recovery, the target clock, the random pick, the climb plan, odd slope data.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "enemies/BasicEnemyObject.h"
#include "enemies/EnemyBeastObject.h"
#include "enemies/EnemyNinjaObject.h"
#include "tests/enemies/KindProbe.h"
#include "tests/support/EnemyStageFixture.h"
#include "world/ObjectHandle.h"

using enemytest::EnemyStageTest;

namespace {

// ---------------------------------------------------------------------------
// The base's own operations, on an enemy outside the object manager.

class ProbeEnemy : public CBasicEnemyObject {
public:
    // The probe adds the base's state rows itself and starts idle. A jump height of 97 from a
    // floor at 48 gives the landing height 145 used by the tests below.
    ProbeEnemy() {
        AddStateRows(kBaseStateTable);
        m_eCharacterState = CHAR_STATE_IDLE;
        m_sCharacterData.nJumpHeight = 97;
    }
    using CBasicEnemyObject::FacingOfHeading;
    using CBasicEnemyObject::FollowClimbPlan;
    using CBasicEnemyObject::HeadingStep;
    using CBasicEnemyObject::m_bChase;
    using CBasicEnemyObject::m_bCollBottom;
    using CBasicEnemyObject::m_bMeasured;
    using CBasicEnemyObject::m_eCharacterState;
    using CBasicEnemyObject::m_eJumpDirection;
    using CBasicEnemyObject::m_fFallTime;
    using CBasicEnemyObject::m_nEdgeCount;
    using CBasicEnemyObject::m_nGravityType;
    using CBasicEnemyObject::m_nJumpCount;
    using CBasicEnemyObject::m_nJumpMax;
    using CBasicEnemyObject::m_nPatrolTurns;
    using CBasicEnemyObject::m_nStateInput;
    using CBasicEnemyObject::m_nTurnCount;
    using CBasicEnemyObject::m_ptCurPosition;
    using CBasicEnemyObject::m_ptJumpEndPosition;
    using CBasicEnemyObject::MeasureClimb;
    using CBasicEnemyObject::PickRandomOption;
    using CBasicEnemyObject::SteerHeading;
    bool FindTarget() const { return m_bFindTarget; }
    // Puts the lower left corner at the given point. The rectangle needs its size before it is
    // placed, and the previous rectangle is set equal to it so that the next collision test starts
    // from no movement.
    void Place(const engine::Vec2& corner) {
        SetCollistionRect();
        SetPosition(corner, true);
        m_rtPrevRect = GetRect(false);
    }
    // Moves the bottom centre from one point to another in this frame.
    void Path(const engine::Vec2& from, const engine::Vec2& to) {
        // 18 is half the rectangle's width, which puts the bottom centre on from. The second call
        // passes the position itself, which lies 40 above the feet, and leaves the previous
        // rectangle at from, so the collision test sees the whole path.
        Place(engine::Vec2(from.x - 18, from.y));
        SetPosition(engine::Vec2(to.x, to.y + 40), false);
    }
    // Frames without the collision pass.
    void Frames(int n) {
        // Runs the hooks before and after the collision pass in their order. With no pass between
        // them, no tile or object is tested.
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
        // The first idle frame asks for the input without a row, later ones for the walk, so the
        // test can see the enemy both fail and get going again.
        m_nStateInput = once ? FSM_IN_WALK : FSM_IN_SPIN;
        once = true;
    }
    bool once = false;
};

using EnemyBaseTest = EnemyStageTest;

TEST_F(EnemyBaseTest, AnInputWithoutARowRecoversThroughStateZeroToIdle) {
    // Not handed to the object manager, so the test holds the only reference and has to release
    // it.
    auto* enemy = new RowlessInputEnemy();
    std::vector<int> states;
    for (int i = 0; i < 4; ++i) {
        enemy->Frames(1);
        states.push_back(enemy->GetCharacterState());
    }
    // Frame 1 finds no row and leaves -1 as the state, frame 2 turns that into state 0, frame 3
    // leads back to idle, and only in frame 4 does the idle hook run again and ask for the walk.
    EXPECT_EQ(states, (std::vector<int>{-1, CHAR_STATE_NONE, CHAR_STATE_IDLE, CHAR_STATE_MOVE}));
    enemy->release();
}

TEST_F(EnemyBaseTest, TargetFindingIsOnFromTheFirstFrame) {
    auto* enemy = new ProbeEnemy();
    // Off after construction; the flag is switched on by the frame processing, so code that runs
    // before the first frame sees no search for a target.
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
    // The result is used as an index, so -1 must not come back while an option is free. If the
    // draw is even among three free options, 300 draws miss a given one with a chance of
    // (2/3)^300, practically zero.
    for (int i = 0; i < 300; ++i) ++seen[ProbeEnemy::PickRandomOption(some, 5)];
    EXPECT_EQ(seen[1] + seen[3], 0);
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[4], 0);
}

TEST_F(EnemyBaseTest, AFlyerSteersTowardItsTargetTheShorterWayRoundAndFacesItsHeading) {
    // Headings in degrees clockwise from right with y up: 270 is straight up.
    const engine::Vec2 from(300, 300);
    struct Case {
        const char* what;
        float heading;
        engine::Vec2 target;
        // The turn limit is 20 degrees a second over 0.5 s, so 10. Headings wrap: 355 + 10 gives 5
        // and 0 - 10 gives 350. The turn is a full step even when less is needed, as 95 becomes 85
        // and passes 90, so a flyer can swing about its course.
        float after;  // turned by 10
    };
    const Case cases[] = {
        {"down to the right", 10, {400, 300}, 0},
        {"up past 0 to the right", 355, {400, 300}, 5},
        {"from right, up the short way", 0, {300, 400}, 350},
        {"from left, up", 180, {300, 400}, 190},
        {"from up-right, down the short way", 300, {300, 200}, 310},
        {"on course", 90, {300, 200}, 90},
        {"a little off course", 95, {300, 200}, 85},
        {"to the left", 170, {200, 300}, 180},
        // Straight behind, both ways are as short: below it the heading falls, above it rises.
        {"down, the target straight up", 90, {300, 400}, 80},
        {"up, the target straight down", 270, {300, 200}, 280},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ProbeEnemy::SteerHeading(c.heading, from, c.target, 20, 0.5f), c.after, 1e-3f) << c.what;
    }
    // Facing is left from 90 up to but not including 270, and right elsewhere. A step is (cos,
    // -sin) times the length, so heading 90 moves 10 down.
    const struct {
        float heading;
        engine::Vec2 step;
        enDirectionState facing;
    } headings[] = {
        {0, {10, 0}, DIRECTION_RIGHT},   {89.9f, {0, -10}, DIRECTION_RIGHT}, {90, {0, -10}, DIRECTION_LEFT},
        {180, {-10, 0}, DIRECTION_LEFT}, {269.9f, {0, 10}, DIRECTION_LEFT},  {270, {0, 10}, DIRECTION_RIGHT},
    };
    for (const auto& h : headings) {
        SCOPED_TRACE(h.heading);
        const engine::Vec2 step = ProbeEnemy::HeadingStep(h.heading, 10);
        EXPECT_NEAR(step.x, h.step.x, 0.05f);
        EXPECT_NEAR(step.y, h.step.y, 0.05f);
        EXPECT_EQ(ProbeEnemy::FacingOfHeading(h.heading), h.facing);
    }
}

TEST_F(EnemyBaseTest, ClimbPlanCountsTheStackOfPlatformsAbove) {
    // Level 20: platforms one jump apart on rows 11 and 9 from x 384 and on row 7 from x 432
    // on, none to the left of them.
    LoadLevel(20);
    struct Case {
        float x;
        // The count is at least 1: at x 300 nothing lies above and it is still 1. At 402 the
        // rectangle reaches to 438, past the start of the top platform at 432, yet that platform
        // does not count, so touching it with the right edge is not enough.
        int count;
    };
    for (const Case& c : {Case{500, 3}, Case{402, 2}, Case{300, 1}}) {
        auto* enemy = new ProbeEnemy();
        enemy->Place(engine::Vec2(c.x, 48));
        EXPECT_EQ(enemy->MeasureClimb(), c.count) << c.x;
        enemy->release();
    }
}

// The plan works only once measured. While jumps remain and a platform is above, it starts a jump
// and adds one to the count; with all jumps done it turns the chase on. Without a platform above
// it sets the count to the limit, 1 to 3 in the table, so the next call can start the chase. A
// limit of -1 does not stop the jumps, so 5 goes on to 6.
TEST_F(EnemyBaseTest, AClimbPlanJumpsUpWhileItAllowsThenTheChaseIsOn) {
    LoadLevel(20);  // platforms stacked above x 500, none above x 300
    struct Case {
        const char* what;
        float x;
        bool measured;
        int allowed, done;
        bool jumps;
        int doneAfter;
        bool chase;
    };
    const Case cases[] = {
        {"not measured", 500, false, 3, 0, false, 0, false},     {"the first jump", 500, true, 3, 0, true, 1, false},
        {"the last jump", 500, true, 3, 2, true, 3, false},      {"all jumps done", 500, true, 3, 3, false, 3, true},
        {"no platform above", 300, true, 3, 1, false, 3, false}, {"no limit", 500, true, -1, 5, true, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* enemy = new ProbeEnemy();
        enemy->Place(engine::Vec2(c.x, 48));
        enemy->m_bMeasured = c.measured;
        enemy->m_nJumpMax = c.allowed;
        enemy->m_nJumpCount = c.done;
        enemy->FollowClimbPlan();
        EXPECT_EQ(enemy->GetJump(), c.jumps);
        EXPECT_EQ(enemy->m_nJumpCount, c.doneAfter);
        EXPECT_EQ(enemy->m_bChase, c.chase);
        enemy->release();
    }
}

TEST_F(EnemyBaseTest, AJumpIsPlannedOnlyByAFreeEnemyThatHasEndedItsPatrol) {
    struct Case {
        const char* what;
        enJumpDirection planned;
        enCharacterState state;
        bool struck;
        // Must be 0 for a jump to be accepted; even one turn left refuses it.
        int patrolTurns;
        bool taken;
    };
    const Case cases[] = {
        {"chasing", JUMP_DIR_NONE, CHAR_STATE_MOVE, false, 0, true},
        {"with a jump planned", JUMP_DIR_UP, CHAR_STATE_MOVE, false, 0, false},
        {"a snowball", JUMP_DIR_NONE, CHAR_STATE_SNOWBALL, false, 0, false},
        {"struck by a ball", JUMP_DIR_NONE, CHAR_STATE_MOVE, true, 0, false},
        {"on its last patrol turn", JUMP_DIR_NONE, CHAR_STATE_MOVE, false, 1, false},
        {"patrolling", JUMP_DIR_NONE, CHAR_STATE_MOVE, false, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* enemy = new ProbeEnemy();
        enemy->Place(engine::Vec2(300, 48));
        // Written straight into the member, which sets no jump flag. That is why GetJump is
        // expected to be false for the refused case with a jump already planned.
        enemy->m_eJumpDirection = c.planned;
        enemy->m_eCharacterState = c.state;
        enemy->SetHitSnowBall(c.struck);
        enemy->m_nPatrolTurns = c.patrolTurns;
        const engine::Vec2 landing(340, 145);
        enemy->SetJumpDirection(JUMP_DIR_UP_RIGHT, landing);
        EXPECT_EQ(enemy->GetJump(), c.taken);
        EXPECT_EQ(enemy->GetJumpDirection(), c.taken ? JUMP_DIR_UP_RIGHT : c.planned);
        if (c.taken) {
            // The start point is taken from the enemy's position at the moment of the call, so it
            // has to be placed first.
            EXPECT_EQ(enemy->GetJumpStartPostion(), enemy->GetPosition());
            EXPECT_EQ(enemy->m_ptJumpEndPosition, landing);
        }
        enemy->release();
    }
}

TEST_F(EnemyBaseTest, AJumpUpFallsOntoItsLandingOnceTheFeetReachItThenWaitsAndWalks) {
    struct Case {
        const char* what;
        enJumpDirection jump;
        float feetBelowLanding;
        bool falls;
    };
    const Case cases[] = {
        {"up, short of the landing", JUMP_DIR_UP, 0.5f, false},
        {"up, at the landing", JUMP_DIR_UP, 0, true},
        {"up, past it", JUMP_DIR_UP, -3, true},
        {"up left, past it", JUMP_DIR_UP_LEFT, -3, true},
        {"up right, past it", JUMP_DIR_UP_RIGHT, -3, true},
        // These turn at the top of their rise instead.
        {"high left, past it", JUMP_DIR_HIGH_LEFT, -3, false},
        {"straight up, past it", JUMP_DIR_NONE, -3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* enemy = new ProbeEnemy();
        enemy->Place(engine::Vec2(300, 100));
        enemy->m_eCharacterState = CHAR_STATE_JUMP_UP;
        enemy->m_nGravityType = GRAVITY_RISE;
        enemy->m_eJumpDirection = c.jump;
        enemy->m_bCollBottom = false;
        enemy->m_ptCurPosition = enemy->GetPosition();
        // A positive value puts the landing above the feet: 0.5 leaves half a unit to climb, -3
        // means the feet are already 3 past it.
        enemy->m_ptJumpEndPosition.y = enemy->GetRect(false).origin.y + c.feetBelowLanding;
        enemy->preJpup(kFrame);
        // The enemy stays in its jump state either way; the turn to falling is made through
        // gravity alone.
        EXPECT_EQ(enemy->m_nStateInput, FSM_IN_JUMP);
        EXPECT_EQ(enemy->m_nGravityType, c.falls ? GRAVITY_ON : GRAVITY_RISE);
        enemy->release();
    }
    // Landed, it waits half a second, then walks on with the jump over.
    auto* enemy = new ProbeEnemy();
    enemy->m_eCharacterState = CHAR_STATE_JUMP_UP;
    enemy->m_nGravityType = GRAVITY_ON;
    enemy->m_eJumpDirection = JUMP_DIR_UP;
    enemy->m_bCollBottom = true;
    int frames = 0;
    // The cap of 60 frames ends the loop if the walk is not asked for; the count then fails the
    // check on half a second. Until the walk comes, the planned jump has to stay.
    while (frames < 60 && enemy->m_nStateInput != FSM_IN_WALK) {
        enemy->preJpup(kFrame);
        ++frames;
        if (enemy->m_nStateInput != FSM_IN_WALK) {
            EXPECT_EQ(enemy->GetJumpDirection(), JUMP_DIR_UP);
        }
    }
    EXPECT_NEAR(frames * kFrame, 0.5f, 1.5f * kFrame);
    EXPECT_EQ(enemy->GetJumpDirection(), JUMP_DIR_NONE);
    enemy->release();
}

TEST_F(EnemyBaseTest, OffTheGroundAnEnemyForgetsItsTurnsAndPlatformEndsAndOnItItsFallTime) {
    for (const bool onGround : {true, false}) {
        SCOPED_TRACE(onGround ? "on the ground" : "in the air");
        auto* enemy = new ProbeEnemy();
        enemy->Place(engine::Vec2(300, 300));
        // With gravity off, no fall step adds to the 0.4 set below, so the changes seen afterwards
        // come from the ground flag alone.
        enemy->m_nGravityType = GRAVITY_NONE;
        enemy->m_bCollBottom = onGround;
        enemy->m_nTurnCount = 5;
        enemy->m_nEdgeCount = 3;
        enemy->m_fFallTime = 0.4f;
        enemy->afterCharacterProcess(kFrame);
        EXPECT_EQ(enemy->m_nTurnCount, onGround ? 5 : 0);
        EXPECT_EQ(enemy->m_nEdgeCount, onGround ? 3 : 0);
        EXPECT_FLOAT_EQ(enemy->m_fFallTime, onGround ? 0.0f : 0.4f);
        enemy->release();
    }
}

TEST_F(EnemyBaseTest, ASlopeHoldsAnEnemyThatCrossesItAndOnlyItsSurfaceSetsTheDrift) {
    // Kind 1 falls from (200, 96) to (440, 48), kind 2 rises from (200, 48) to (440, 96);
    // each has a wall 48 high at its high end.
    const auto slope = [](enTileObjectState type) {
        sSlopeTileObjectInfo s;
        s.type = type;
        s.top = true;
        s.rect = engine::Rect(200, 48, 240, 48);
        // In both kinds points 0 and 1 are the ends of the wall. The surface runs from point 1 to
        // point 2 in kind 1 and from point 0 to point 3 in kind 2.
        const engine::Vec2 one[4] = {{200, 48}, {200, 96}, {440, 48}, {200, 48}};
        const engine::Vec2 two[4] = {{440, 96}, {440, 48}, {440, 48}, {200, 48}};
        for (int i = 0; i < 4; ++i) s.pt[i] = type == TILE_STATE_SLOPE_1 ? one[i] : two[i];
        return s;
    };
    struct Case {
        const char* what;
        enTileObjectState type;
        engine::Vec2 from, to;  // the bottom centre's path this frame
        // Gravity decides for a living enemy: while it rises, it passes through. A knocked-out
        // enemy has gravity on even while it flies up, so for it the direction of the path counts:
        // up passes, level or down is held.
        int gravity;
        enCharacterState state;
        bool held;
        // Set only when the path crosses the surface. A path that meets just the wall is held but
        // keeps TILE_STATE_NONE, so the enemy gets no drift from it.
        enTileObjectState drift;
    };
    const enTileObjectState ONE = TILE_STATE_SLOPE_1, TWO = TILE_STATE_SLOPE_2, FLAT = TILE_STATE_NONE;
    const Case cases[] = {
        {"falling onto kind 1", ONE, {320, 150}, {320, 40}, GRAVITY_ON, CHAR_STATE_FALL, true, ONE},
        {"falling onto kind 2", TWO, {320, 150}, {320, 40}, GRAVITY_ON, CHAR_STATE_FALL, true, TWO},
        {"walking into kind 1's wall", ONE, {190, 60}, {205, 60}, GRAVITY_ON, CHAR_STATE_MOVE, true, FLAT},
        {"walking into kind 2's wall", TWO, {450, 60}, {435, 60}, GRAVITY_ON, CHAR_STATE_MOVE, true, FLAT},
        {"across kind 1's surface and its wall", ONE, {210, 100}, {195, 90}, GRAVITY_ON, CHAR_STATE_FALL, true, ONE},
        {"across kind 2's surface and its wall", TWO, {430, 100}, {445, 90}, GRAVITY_ON, CHAR_STATE_FALL, true, TWO},
        {"rising through it", ONE, {320, 40}, {320, 150}, GRAVITY_RISE, CHAR_STATE_JUMP_UP, false, FLAT},
        {"flying up through it, knocked out", ONE, {320, 40}, {320, 150}, GRAVITY_ON, CHAR_STATE_DYING, false, FLAT},
        {"flying level into its wall, knocked out",
         ONE,
         {190, 60},
         {205, 60},
         GRAVITY_ON,
         CHAR_STATE_DYING,
         true,
         FLAT},
        {"falling through it, knocked out", ONE, {320, 150}, {320, 40}, GRAVITY_ON, CHAR_STATE_DYING, true, ONE},
        {"passing beside it", ONE, {150, 150}, {150, 40}, GRAVITY_ON, CHAR_STATE_FALL, false, FLAT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const sSlopeTileObjectInfo s = slope(c.type);
        auto* enemy = new ProbeEnemy();
        enemy->m_eCharacterState = c.state;
        enemy->m_nGravityType = c.gravity;
        enemy->Path(c.from, c.to);
        enemy->CollisionObjectAndTile(&s);
        EXPECT_EQ(enemy->GetCollBottom(), c.held);
        EXPECT_EQ(enemy->GetSlopeTile(), c.drift);
        if (c.held) {
            // One unit above the surface under its x.
            const float f = (c.to.x - 200) / 240;
            // At x 320 the fraction is 0.5, so the feet stand at 48 + 24 + 1 = 73. At x 195, left
            // of kind 1, the clamp keeps the rise at 48 and the feet at 97 instead of above the
            // slope's top.
            const float rise = 48 * std::clamp(c.type == ONE ? 1 - f : f, 0.0f, 1.0f);
            EXPECT_FLOAT_EQ(enemy->GetRect(false).origin.y, 48 + rise + 1);
        } else {
            EXPECT_FLOAT_EQ(enemy->GetRect(false).origin.y, c.to.y);
        }
        enemy->release();
    }
}

TEST_F(EnemyBaseTest, ASlopeOfNoWidthIsAFlatSurfaceAtItsLowerEnd) {
    sSlopeTileObjectInfo slope;
    slope.type = TILE_STATE_SLOPE_1;
    // A width of 0 gives no fraction along the slope to work with, since dividing by it has no
    // meaning. The lower end is the result: 49, where the top would give 97.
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

// An enemy of the base in a state, in the air or on the ground, its gravity steps run alone.
class GravityProbe : public enemytest::KindProbe<CBasicEnemyObject> {
public:
    GravityProbe(enCharacterState state, bool bouncing, bool onGround) : KindProbe(engine::Vec2(300, 300), PATTERN_1) {
        Enter(state);
        m_bBounce = bouncing;
        m_bCollBottom = onGround;
    }
    using CBasicEnemyObject::m_fJumpSpeed;
    using CBasicEnemyObject::m_fMoveSpeed;
    using CBasicEnemyObject::m_ptJumpEndPosition;
    // The working y's drop in each of n frames of falling.
    std::vector<float> Drops(int n) {
        std::vector<float> drops;
        for (int i = 0; i < n; ++i) {
            const float y = m_ptCurPosition.y;
            // Called alone, this moves only the working position; no collision pass follows, so a
            // fall of 120 frames is not stopped by a floor.
            afterGravityOn(EnemyStageTest::kFrame);
            drops.push_back(y - m_ptCurPosition.y);
        }
        return drops;
    }
};

// A fall starts at a speed that depends on the state: 0 past the top of a jump, 150 off a ledge,
// 300 as a snowball. After 0.5 s the ledge fall has 150 + 25 + 122.5 = 297.5, and it reaches the
// cap after about 0.85 s.
TEST_F(EnemyBaseTest, AFallingEnemyGainsSpeedByItsStateUpTo550) {
    // The speed after t seconds of falling; a spawn drop and a press into the floor are steady.
    const auto plain = [](float t) { return 150 + 50 * t + 490 * t * t; };
    const auto rising = [](float t) { return 50 * t + 490 * t * t; };
    const auto snowball = [](float t) { return 300 + 50 * t + 490 * t * t; };
    const auto hop = [](float t) { return 50 * t + 980 * t * t; };
    struct Case {
        const char* what;
        enCharacterState state;
        bool bouncing;
        bool onGround;
        bool spawnDrop;
        std::function<float(float)> speed;
    };
    const Case cases[] = {
        {"walking off a ledge", CHAR_STATE_MOVE, false, false, false, plain},
        {"falling", CHAR_STATE_FALL, false, false, false, plain},
        {"past the top of a jump", CHAR_STATE_JUMP_UP, false, false, false, rising},
        {"a snowball", CHAR_STATE_SNOWBALL, false, false, false, snowball},
        {"a snowball in a hop", CHAR_STATE_SNOWBALL, true, false, false, hop},
        {"dropping in", CHAR_STATE_FALL, false, false, true, [](float) { return 500.0f; }},
        {"dropping in onto the ground", CHAR_STATE_FALL, false, true, true, [](float) { return 500.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* enemy = new GravityProbe(c.state, c.bouncing, c.onGround);
        // A spawn drop is told by its jump direction, not by its state, and it outranks the
        // ground: with m_bCollBottom set the speed is still 500.
        if (c.spawnDrop) enemy->m_eJumpDirection = JUMP_DIR_SPAWN_DROP;
        const float y = enemy->m_ptCurPosition.y;
        const std::vector<float> drops = enemy->Drops(120);
        // Every seventh frame is sampled. Index i stands for i + 1 frame times, so the first step
        // already has the speed reached at its end.
        for (int i = 0; i < 120; i += 7) {
            const float t = static_cast<float>(i + 1) * kFrame;
            EXPECT_NEAR(drops[i], std::min(c.speed(t), 550.0f) * kFrame, 1e-3f) << "frame " << i + 1;
        }
        EXPECT_NEAR(drops.back(), std::min(c.speed(2.0f), 550.0f) * kFrame, 1e-3f) << "after 2 s";
        // The fall distance sums the drops, except in a spawn drop, where it stays 0.
        EXPECT_NEAR(enemy->GetFallDistance(), c.spawnDrop ? 0.0f : y - enemy->m_ptCurPosition.y, 0.01f);
        enemy->release();
    }
    // Standing, it is pressed into the floor at twice its walk speed, so that the tile test
    // finds the floor again.
    auto* standing = new GravityProbe(CHAR_STATE_MOVE, false, true);
    ASSERT_GT(standing->m_fMoveSpeed, 0.0f);
    const std::vector<float> drops = standing->Drops(3);
    for (float drop : drops) EXPECT_NEAR(drop, 2 * standing->m_fMoveSpeed * kFrame, 1e-4f);
    EXPECT_FLOAT_EQ(standing->GetFallDistance(), 0.0f);
    standing->release();
}

TEST_F(EnemyBaseTest, ARisingEnemyClimbsAtItsJumpSpeedAndAStraightOrHighJumpTurnsAtTheLanding) {
    // A side or plain jump up keeps rising at the landing height: its rising hook turns it.
    struct Case {
        const char* what;
        enJumpDirection jump;
        bool bouncing;
        float speed;  // in jump speeds
        // False for the three jumps whose turn is made by preJpup, as an earlier test checks; here
        // the gravity step has to leave them rising.
        bool turnsAtTop;
    };
    const Case cases[] = {
        {"no jump planned", JUMP_DIR_NONE, false, 1, true},
        {"a high jump left", JUMP_DIR_HIGH_LEFT, false, 1, true},
        {"a high jump right", JUMP_DIR_HIGH_RIGHT, false, 1, true},
        {"a jump up", JUMP_DIR_UP, false, 1, false},
        {"a jump up left", JUMP_DIR_UP_LEFT, false, 1, false},
        {"a jump up right", JUMP_DIR_UP_RIGHT, false, 1, false},
        {"a full snowball's hop", JUMP_DIR_NONE, true, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* enemy = new GravityProbe(CHAR_STATE_JUMP_UP, c.bouncing, false);
        ASSERT_GT(enemy->m_fJumpSpeed, 0.0f);
        enemy->m_eJumpDirection = c.jump;
        enemy->m_nGravityType = GRAVITY_RISE;
        // Switched off so that the check below can tell that the turn, and only the turn, switches
        // it on again.
        enemy->SetTileCollision(false);
        // The landing a frame and a half of rising above the feet.
        const float step = c.speed * enemy->m_fJumpSpeed * kFrame;
        // After one step the feet are half a step short, after two half a step past. A landing at
        // a whole number of steps would leave the result to float rounding.
        enemy->m_ptJumpEndPosition.y = enemy->GetRect(false).origin.y + 1.5f * step;
        for (int frame = 1; frame <= 2; ++frame) {
            const float y = enemy->m_ptCurPosition.y;
            enemy->afterGravityReverse(kFrame);
            EXPECT_NEAR(enemy->m_ptCurPosition.y - y, step, 1e-4f) << "frame " << frame;
            EXPECT_EQ(enemy->m_nGravityType, GRAVITY_RISE) << "frame " << frame;
            // The test reads the rectangle, placed once the frame ends.
            enemy->SetPosition(enemy->m_ptCurPosition, false);
        }
        // The feet pass the landing in the second frame; the turn is seen in the third.
        enemy->afterGravityReverse(kFrame);
        EXPECT_EQ(enemy->m_nGravityType, c.turnsAtTop ? GRAVITY_ON : GRAVITY_RISE);
        EXPECT_EQ(enemy->GetTileCollision(), c.turnsAtTop);
        EXPECT_FLOAT_EQ(enemy->GetFallDistance(), 0.0f);
        enemy->release();
    }
}

// The picture an enemy of the base shows and how often it plays.
class PictureProbe : public enemytest::KindProbe<CBasicEnemyObject> {
public:
    explicit PictureProbe(enPatternType pattern = PATTERN_1) : KindProbe(engine::Vec2(300, 48), pattern) {}
    using CBasicEnemyObject::m_eSpriteType;
    using CBasicEnemyObject::m_nLoopMax;
    void Place(const engine::Vec2& corner) {
        SetPosition(corner, true);
        m_ptCurPosition = GetPosition();
    }
};

TEST_F(EnemyBaseTest, EachStateShowsItsPictureAndPlaysItItsNumberOfTimes) {
    constexpr int kEndless = -1;
    const struct {
        enCharacterState state;
        int sprite;
        int loops;
    } states[] = {
        {CHAR_STATE_IDLE, 1, kEndless},
        {CHAR_STATE_MOVE, 4, kEndless},
        {CHAR_STATE_ATTACK, 29, 1},
        {CHAR_STATE_KICK, 28, 1},
        {CHAR_STATE_TURN, 22, 1},
        {CHAR_STATE_PUSH, 6, kEndless},
        {CHAR_STATE_CLIMB, 1, kEndless},
        {CHAR_STATE_JUMP_UP, 8, 1},
        {CHAR_STATE_JUMP_DOWN, 17, 1},
        {CHAR_STATE_FALL, 17, 1},
        {CHAR_STATE_SNOW_RIDE, 38, kEndless},
        {CHAR_STATE_SNOWBALL, 43, kEndless},
        {CHAR_STATE_RECOVERY, 52, kEndless},
        {CHAR_STATE_DYING, 32, 3},
        {CHAR_STATE_DEAD, 35, 1},
        {CHAR_STATE_STAGE_MOVE, 42, kEndless},
        {CHAR_STATE_LEAVE, 1, kEndless},
    };
    for (const auto& c : states) {
        SCOPED_TRACE(c.state);
        auto* enemy = new PictureProbe();
        enemy->SpriteChangeOfType(c.state);
        EXPECT_EQ(enemy->GetSpriteType(), c.sprite);
        EXPECT_EQ(enemy->m_nLoopMax, c.loops);
        // State 0 keeps the picture.
        enemy->SpriteChangeOfType(CHAR_STATE_NONE);
        EXPECT_EQ(enemy->GetSpriteType(), c.sprite);
        enemy->release();
    }
    // Pictures the hooks and the kinds' sheets show: the second dying picture plays once
    // high up, three times below 448; the full snow layer is held.
    const struct {
        int sprite;
        // Matters here for picture 33: 448 is the first height at which it plays once, while 447
        // still plays it three times.
        float y;
        int loops;
    } pictures[] = {
        {2, 48, 1},   {95, 48, 1}, {105, 48, 1}, {106, 48, 1},      {107, 48, 1},       {33, 448, 1},
        {33, 447, 3}, {33, 48, 3}, {99, 48, 0},  {9, 48, kEndless}, {20, 48, kEndless},
    };
    for (const auto& c : pictures) {
        SCOPED_TRACE(::testing::Message() << c.sprite << " at " << c.y);
        auto* enemy = new PictureProbe();
        enemy->SetPosition(engine::Vec2(300, c.y), true);
        // Written directly, because none of these pictures belongs to a state in the table above;
        // UpdateLoopMax then works from the picture and the height.
        enemy->m_eSpriteType = static_cast<enSpriteType>(c.sprite);
        enemy->UpdateLoopMax();
        EXPECT_EQ(enemy->m_nLoopMax, c.loops);
        enemy->release();
    }
}

TEST_F(EnemyBaseTest, WalkingOnForgetsAPlannedJump) {
    auto* enemy = new PictureProbe();
    enemy->Enter(CHAR_STATE_MOVE);
    // A jump is refused while patrol turns remain, so they are cleared for the plan to be taken.
    enemy->m_nPatrolTurns = 0;
    enemy->SetJumpDirection(JUMP_DIR_UP_LEFT, engine::Vec2(260, 145));
    ASSERT_TRUE(enemy->GetJump());
    // Falling is part of a jump, so the plan survives it; walking means the jump is over.
    enemy->SpriteChangeOfType(CHAR_STATE_FALL);
    EXPECT_EQ(enemy->GetJumpDirection(), JUMP_DIR_UP_LEFT);
    enemy->SpriteChangeOfType(CHAR_STATE_MOVE);
    EXPECT_FALSE(enemy->GetJump());
    EXPECT_EQ(enemy->GetJumpDirection(), JUMP_DIR_NONE);
    enemy->release();
}

// The lists hold state numbers. 16, 18 and 19 are in all four and run fully, state 3 has only its
// gravity step, and 6, 10, 11 and 13 only their hook, so a state is frozen whole unless it is
// listed for each step it needs.
TEST_F(EnemyBaseTest, DuringTheSnowEventOrdinaryEnemiesFreezeOutsideTheirListedStates) {
    // The states in which each step still runs while the letters are out.
    const std::vector<int> frame = {16, 18, 19}, hook = {4, 6, 8, 10, 11, 13, 16, 17, 18, 19},
                           after = {8, 16, 17, 18, 19}, gravity = {3, 4, 8, 16, 17, 18, 19};
    const auto in = [](const std::vector<int>& states, int state) {
        return std::find(states.begin(), states.end(), state) != states.end();
    };
    for (const bool event : {false, true}) {
        game()->SetSnowEvent(event);
        for (int state = CHAR_STATE_NONE; state <= CHAR_STATE_ENDING; ++state) {
            SCOPED_TRACE(::testing::Message() << (event ? "event, state " : "state ") << state);
            auto* enemy = new ProbeEnemy();
            enemy->m_eCharacterState = static_cast<enCharacterState>(state);
            EXPECT_EQ(enemy->IsUpdateFrame(), !event || in(frame, state));
            EXPECT_EQ(enemy->IsPreProcess(), !event || in(hook, state));
            EXPECT_EQ(enemy->IsAfterProcess(), !event || in(after, state));
            EXPECT_EQ(enemy->IsAfterProcessGravity(), !event || in(gravity, state));
            enemy->release();
        }
    }
    // The loop ends with the event on, and it is a state of the game rather than of an enemy, so
    // it is switched off again.
    game()->SetSnowEvent(false);
}

TEST_F(EnemyBaseTest, EachPatternPatrolsFourTurnsButPatternThreeTwo) {
    for (const enPatternType pattern : {PATTERN_1, PATTERN_2, PATTERN_3, PATTERN_4, PATTERN_8}) {
        auto* enemy = new PictureProbe(pattern);
        EXPECT_EQ(enemy->GetPatrolTurns(), pattern == PATTERN_3 ? 2 : 4) << pattern;
        enemy->release();
    }
}

TEST_F(EnemyBaseTest, SnowOnATurningEnemyFinishesTheTurnOnTheSpot) {
    auto* enemy = new PictureProbe();
    enemy->Enter(CHAR_STATE_TURN);
    enemy->SetChangeDirection(true);
    ASSERT_EQ(enemy->GetDirectionState(), DIRECTION_LEFT);
    // Snow takes the enemy to the snowball state within one frame, before the turn could end by
    // itself. The flip is made at once and the pending flag cleared; otherwise it would be a
    // snowball facing left with a turn still open.
    enemy->m_fSnowGauge = 20;
    enemy->Frames(1);
    EXPECT_EQ(enemy->GetCharacterState(), CHAR_STATE_SNOWBALL);
    EXPECT_EQ(enemy->GetDirectionState(), DIRECTION_RIGHT);
    EXPECT_FALSE(enemy->GetChangeDirection());
    // A walker snowed keeps its facing.
    auto* walker = new PictureProbe();
    walker->Enter(CHAR_STATE_MOVE);
    walker->m_fSnowGauge = 20;
    walker->Frames(1);
    EXPECT_EQ(walker->GetCharacterState(), CHAR_STATE_SNOWBALL);
    EXPECT_EQ(walker->GetDirectionState(), DIRECTION_LEFT);
    enemy->release();
    walker->release();
}

// The climb steps the climbing kinds build their hooks from, on a kind whose sheet has the
// climb's pictures.
class ClimbProbe : public enemytest::KindProbe<CEnemyBeastObject> {
public:
    ClimbProbe() : KindProbe(engine::Vec2(300, 48), PATTERN_1) {
        Enter(CHAR_STATE_CLIMB);
        m_ptCurPosition = GetPosition();
    }
    using CBasicEnemyObject::ClimbHaul;
    using CBasicEnemyObject::ClimbLift;
    using CBasicEnemyObject::ClimbSideStep;
    using CBasicEnemyObject::ClimbStart;
    using CBasicEnemyObject::m_bAnimationEvent;
    using CBasicEnemyObject::m_fMoveSpeed;
    using CBasicEnemyObject::SpriteChange;
    float Feet() const { return m_ptCurPosition.y - 40; }
};

// Gravity passes the climb from step to step: ClimbStart sets it to rise after the wait, ClimbLift
// takes it off to hold the enemy, and ClimbHaul sets it to rise again once the feet are on the
// landing.
TEST_F(EnemyBaseTest, AClimbWaitsThenRisesIsHeldBelowTheLandingAndIsHauledOntoIt) {
    auto* enemy = new ClimbProbe();
    // The wait, then the rise.
    int frames = 0;
    while (frames < 60 && enemy->m_nGravityType != GRAVITY_RISE) {
        enemy->ClimbStart(kFrame);
        ++frames;
    }
    EXPECT_NEAR(frames * kFrame, 0.5f, 1.5f * kFrame);
    EXPECT_EQ(enemy->GetSpriteType(), 9);
    // Lifted until the feet are 24 below the landing: then shifted and held there.
    enemy->m_ptJumpEndPosition.y = 145;
    const float x = enemy->m_ptCurPosition.x;
    for (const float feet : {120.0f, 120.99f}) {
        enemy->m_ptCurPosition.y = feet + 40;
        // The landing is 145, so the hold begins at 145 - 24 = 121, and 120.99 still rises. The
        // arguments are that gap, the sideways shift and the picture for the hold.
        enemy->ClimbLift(24, 20, 10);
        EXPECT_EQ(enemy->m_nGravityType, GRAVITY_RISE) << feet;
        EXPECT_EQ(enemy->GetSpriteType(), 9) << feet;
    }
    enemy->m_ptCurPosition.y = 121 + 40;
    enemy->ClimbLift(24, 20, 10);
    EXPECT_EQ(enemy->m_nGravityType, GRAVITY_NONE);
    EXPECT_EQ(enemy->GetSpriteType(), 10);
    EXPECT_FLOAT_EQ(enemy->Feet(), 121);
    EXPECT_FLOAT_EQ(enemy->m_ptCurPosition.x, x + 20);
    // Hauled up when the picture ends: feet on the landing, rising again to end the climb.
    enemy->m_bAnimationEvent = false;
    enemy->ClimbHaul(11);
    EXPECT_FLOAT_EQ(enemy->Feet(), 121);
    enemy->m_bAnimationEvent = true;
    // This call moves the feet up by the gap of 24 but keeps picture 10; picture 11 comes with the
    // next call, which finds gravity rising.
    enemy->ClimbHaul(11);
    EXPECT_FLOAT_EQ(enemy->Feet(), 145);
    EXPECT_EQ(enemy->m_nGravityType, GRAVITY_RISE);
    EXPECT_EQ(enemy->GetSpriteType(), 10);
    enemy->ClimbHaul(11);
    EXPECT_EQ(enemy->GetSpriteType(), 11);
    enemy->release();
}

TEST_F(EnemyBaseTest, AtTheTopOfAHighSideJumpTheEnemyStepsOntoTheLedge) {
    struct Case {
        const char* what;
        enJumpDirection jump;
        int sprite;
        int gravity;
        // The step is made only with picture 11 up, gravity not rising and a high jump to a side;
        // then x moves by one frame of walking and the side distance shrinks by the same amount. A
        // jump straight up has no side and stays put.
        float dx;  // in walk steps
    };
    const Case cases[] = {
        {"high left", JUMP_DIR_HIGH_LEFT, 11, GRAVITY_NONE, -1},
        {"high right", JUMP_DIR_HIGH_RIGHT, 11, GRAVITY_ON, 1},
        {"still rising", JUMP_DIR_HIGH_RIGHT, 11, GRAVITY_RISE, 0},
        {"before the top picture", JUMP_DIR_HIGH_RIGHT, 10, GRAVITY_NONE, 0},
        {"straight up", JUMP_DIR_HIGH_UP, 11, GRAVITY_NONE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* enemy = new ClimbProbe();
        enemy->m_eJumpDirection = c.jump;
        enemy->SpriteChange(c.sprite);
        enemy->m_nGravityType = c.gravity;
        enemy->m_fSideDistance = 20;
        const float x = enemy->m_ptCurPosition.x, step = enemy->m_fMoveSpeed * kFrame;
        enemy->ClimbSideStep(kFrame);
        EXPECT_FLOAT_EQ(enemy->m_ptCurPosition.x, x + c.dx * step);
        EXPECT_FLOAT_EQ(enemy->m_fSideDistance, 20 - std::abs(c.dx) * step);
        enemy->release();
    }
}

// A knocked-out enemy of a kind in its death flight, each picture of which ends at once.
template <class Kind>
class DyingProbe : public enemytest::KindProbe<Kind> {
public:
    DyingProbe() : enemytest::KindProbe<Kind>(engine::Vec2(300, 200), PATTERN_1) {
        // The this-> is required because the base class depends on the template parameter, so a
        // bare name would not be looked up in it.
        this->Enter(CHAR_STATE_DYING);
        this->m_bCollBottom = false;
        this->SetHitSnowBall(true);
    }
    // The pictures shown over frames in the air.
    std::vector<int> Pictures(int frames) {
        std::vector<int> shown;
        for (int i = 0; i < frames; ++i) {
            // No animation runs here, so the end of a picture is signalled by hand before each
            // call.
            this->m_bAnimationEvent = true;
            this->preDying(EnemyStageTest::kFrame);
            shown.push_back(this->GetSpriteType());
        }
        return shown;
    }
    using CBasicEnemyObject::m_bAnimationEvent;
    using CBasicEnemyObject::m_nNextState;
};

TEST_F(EnemyBaseTest, AKnockedOutEnemyShowsItsDyingPicturesInTurnAndIsDeadOnLanding) {
    auto* base = new DyingProbe<CBasicEnemyObject>();
    // From picture 32 each ended picture leads to the next, 33 and then 34, which stays. The ninja
    // stops at 33. In the air the input remains FSM_IN_DIE even after the last picture has ended.
    EXPECT_EQ(base->Pictures(3), (std::vector<int>{33, 34, 34}));
    EXPECT_EQ(base->m_nStateInput, FSM_IN_DIE);
    // Some kinds have two dying pictures.
    auto* ninja = new DyingProbe<CEnemyNinjaObject>();
    EXPECT_EQ(ninja->Pictures(3), (std::vector<int>{33, 33, 33}));
    for (CBasicEnemyObject* enemy : {static_cast<CBasicEnemyObject*>(base), static_cast<CBasicEnemyObject*>(ninja)}) {
        // Landing is what ends the flight: the hook then takes gravity off, clears the struck flag
        // and asks for the dead state.
        enemy->SetCollBottom(true);
        enemy->preDying(kFrame);
        EXPECT_EQ(enemy->GetGravityType(), GRAVITY_NONE);
        EXPECT_FALSE(enemy->GetHitSnowBall());
    }
    EXPECT_EQ(base->m_nStateInput, FSM_IN_DEAD);
    EXPECT_EQ(base->m_nNextState, CHAR_STATE_DEAD);
    base->release();
    ninja->release();
}

TEST_F(EnemyBaseTest, AWalkerBelowThePlayerJumpsUpToThePlatformAbove) {
    LoadLevel(20);  // platforms stacked over x 500
    struct Case {
        const char* what;
        float playerY;  // no player below 0
        bool snowEvent;
        bool finding;
        int patrolTurns;
        // A jump needs all of this at once: a player higher than the enemy, the target search on,
        // no patrol turn left and no snow event. Each of the other cases breaks one of these.
        bool jumps;
    };
    const Case cases[] = {
        {"the player above", 200, false, true, 0, true},
        {"the player as high", 48, false, true, 0, false},
        {"the player lower", 20, false, true, 0, false},
        {"no player", -1, false, true, 0, false},
        {"during the snow event", 200, true, true, 0, false},
        {"not yet looking", 200, false, false, 0, false},
        {"on patrol", 200, false, true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.playerY >= 0) AddPlayer(engine::Vec2(500, c.playerY));
        game()->SetSnowEvent(c.snowEvent);
        auto* enemy = new PictureProbe();
        enemy->Place(engine::Vec2(500, 48));
        enemy->Enter(CHAR_STATE_MOVE);
        enemy->m_nPatrolTurns = c.patrolTurns;
        enemy->m_bFindTarget = c.finding;
        enemy->preMove(kFrame);
        EXPECT_EQ(enemy->GetJump(), c.jumps);
        // Without a jump the landing is no higher than the floor at 48, so a height above it shows
        // that a platform was picked.
        EXPECT_EQ(enemy->m_ptJumpEndPosition.y > 48.0f, c.jumps);
        enemy->release();
        game()->SetSnowEvent(false);
        // Takes the player out, or the next case would still have one, even the case meant to run
        // without a player. The enemy was not in the manager and is released separately.
        objects()->RemoveAllObject(REMOVE_ALL);
    }
}

TEST_F(EnemyBaseTest, AStruckGuardStaysDeadShowingItsDeadPictureUntilItHasPlayedOnce) {
    StartLevel(9);
    objects()->SpawnGud({500, 500}, MONSTER_GUD10, 2, TRANS_BOSS10_01, DIRECTION_LEFT);
    ASSERT_EQ(Count(objects()->GetEnemy()), 1);
    // The manager removes the guard once it is dead. A handle gives null from then on, where a
    // plain pointer would dangle.
    CObjectHandle<CBasicEnemyObject> guard(static_cast<CBasicEnemyObject*>(objects()->GetEnemy()->last()));
    ASSERT_GT(StepUntil([&] { return guard.Get()->GetCharacterState() == CHAR_STATE_MOVE; }, 600), 0);
    guard.Get()->SetHitSnowBall(true);
    guard.Get()->HitSnowBall(nullptr);
    int frames = 0;
    while (guard.Get() != nullptr && frames < 240) {
        Step();
        ++frames;
        // Step may have removed the guard, so it is tested again before use.
        if (guard.Get() == nullptr) break;
        EXPECT_EQ(guard.Get()->GetCharacterState(), CHAR_STATE_DEAD) << "frame " << frames;
        EXPECT_EQ(guard.Get()->GetSpriteType(), CBasicEnemyObject::SPRITE_ENEMY_SNOWED) << "frame " << frames;
    }
    EXPECT_EQ(guard.Get(), nullptr);
    // More than two frames shows that the guard is not removed at once but stays for its dead
    // picture.
    EXPECT_GT(frames, 2);
}

}  // namespace
