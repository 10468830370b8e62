// The ninja: its attack scripts, its flying spin and its side jumps.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "enemies/EnemyNinjaObject.h"
#include "tests/enemies/KindProbe.h"

using enemytest::EnemyStageTest;
using enemytest::KindProbe;

namespace {

using EnemyNinjaTest = EnemyStageTest;
using Ninja = KindProbe<CEnemyNinjaObject>;
using AtkStep = std::pair<float, enNinjaAtkType>;

TEST_F(EnemyNinjaTest, ScriptStepsByPatternThenTheRandomChoiceForGood) {
    struct Case {
        enPatternType pattern;
        float jumpChance;
        std::vector<AtkStep> steps;
    };
    const Case cases[] = {
        {PATTERN_1, 10, {{0, NINJA_ATK_TURN}}},
        {PATTERN_2, 25, {{0, NINJA_ATK_TURN}, {0.5f, NINJA_ATK_SPIN}}},
        {PATTERN_3,
         25,
         {{0, NINJA_ATK_TURN},
          {0.5f, NINJA_ATK_THROW},
          {0, NINJA_ATK_TURN},
          {0.5f, NINJA_ATK_THROW},
          {2, NINJA_ATK_THROW}}},
        {PATTERN_4, 25, {{0, NINJA_ATK_TURN}, {0.5f, NINJA_ATK_TURN}, {0.5f, NINJA_ATK_THROW}}},
        {PATTERN_5,
         25,
         {{0, NINJA_ATK_TURN},
          {2, NINJA_ATK_THROW},
          {0, NINJA_ATK_TURN},
          {0.5f, NINJA_ATK_THROW},
          {0, NINJA_ATK_TURN},
          {2, NINJA_ATK_THROW}}},
        {PATTERN_7, 25, {{0, NINJA_ATK_TURN}, {2, NINJA_ATK_SPIN}}},
        {PATTERN_8, 10, {{0, NINJA_ATK_TURN}, {2, NINJA_ATK_TURN}, {0, NINJA_ATK_THROW}}},
        {PATTERN_9, 25, {{0, NINJA_ATK_TURN}, {0.5f, NINJA_ATK_THROW}, {2, NINJA_ATK_THROW}, {0, NINJA_ATK_SPIN}}},
        {PATTERN_10,
         25,
         {{0, NINJA_ATK_TURN},
          {0.5f, NINJA_ATK_TURN},
          {2, NINJA_ATK_THROW},
          {0, NINJA_ATK_THROW},
          {0, NINJA_ATK_TURN},
          {0.5f, NINJA_ATK_SPIN}}},
        {PATTERN_12, 25, {{0, NINJA_ATK_TURN}, {0.5f, NINJA_ATK_THROW}, {0, NINJA_ATK_TURN}, {2, NINJA_ATK_THROW}}},
        {PATTERN_11,
         25,
         {{0, NINJA_ATK_TURN},
          {6, NINJA_ATK_THROW},
          {0.5f, NINJA_ATK_TURN},
          {1, NINJA_ATK_THROW},
          {0, NINJA_ATK_TURN},
          {0.5f, NINJA_ATK_THROW}}},
        {PATTERN_6, 100, {}},
        {PATTERN_NONE, 10, {}},
    };
    for (const Case& c : cases) {
        auto* ninja = new Ninja(engine::Vec2(100, 48), c.pattern);
        EXPECT_EQ(ninja->GetJumpChance(), c.jumpChance) << c.pattern;
        EXPECT_EQ(ninja->GetBulletType(), BULLET_SURIKEN);
        EXPECT_EQ(ninja->m_nPatrolTurns, 3);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_EQ(AtkStep(ninja->GetStepDelay(), ninja->GetStepAction()), c.steps[i]) << c.pattern << " step " << i;
            ninja->NextPattern(0);
        }
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(AtkStep(ninja->GetStepDelay(), ninja->GetStepAction()), AtkStep(2.0f, NINJA_ATK_NONE))
                << c.pattern;
            ninja->NextPattern(0);
        }
        ninja->release();
    }
}

TEST_F(EnemyNinjaTest, AfterASnowHitAZeroDelayStepPicksAnActionEveryWalkingFrame) {
    // Pattern 1 has loaded its (0 s, turn) step; the snowball drops its action, not its delay.
    auto* ninja = new Ninja(engine::Vec2(300, 48), PATTERN_1);
    ninja->SpriteChangeOfType(CHAR_STATE_SNOWBALL);
    EXPECT_EQ(ninja->GetStepAction(), NINJA_ATK_NONE);
    EXPECT_EQ(ninja->GetStepDelay(), 0.0f);
    int acted = 0;
    for (int i = 0; i < 20; ++i) {
        ninja->Enter(CHAR_STATE_MOVE);
        ninja->m_nPatrolTurns = 0;
        ninja->Frames(1);
        if (ninja->GetCharacterState() == CHAR_STATE_ATTACK || ninja->GetCharacterState() == CHAR_STATE_SPIN) ++acted;
    }
    // 70 of 100 draws throw or spin.
    EXPECT_GE(acted, 8);
    ninja->release();
}

TEST_F(EnemyNinjaTest, PatternSixMakesItsFirstSideJumpForCertainThenOneInFour) {
    auto* ninja = new Ninja(engine::Vec2(100, 48), PATTERN_6);
    EXPECT_TRUE(ninja->TileJumpLeft());
    EXPECT_EQ(ninja->GetJumpChance(), 25.0f);
    int jumps = 0;
    for (int i = 0; i < 400; ++i) jumps += ninja->TileJumpRight() ? 1 : 0;
    EXPECT_GT(jumps, 60);
    EXPECT_LT(jumps, 140);
    ninja->release();
}

TEST_F(EnemyNinjaTest, TheSpinWindsUpLiftsOffAwayFromThePlayerAndLetsShotsPassWhileFlying) {
    StartLevel(0);
    ASSERT_NE(AddPlayer(engine::Vec2(500, 48)), nullptr);
    auto* ninja = new Ninja(engine::Vec2(300, 48), PATTERN_6);
    ninja->Enter(CHAR_STATE_SPIN);
    EXPECT_EQ(ninja->GetSpriteType(), 25);
    EXPECT_FALSE(ninja->IsBulletCollstion());
    EXPECT_TRUE(ninja->IsCoercionTurn());
    // 2 s to the second wind-up picture, 1 s more to lift-off.
    int frames = 0;
    while (frames < 400 && ninja->GetSpriteType() != 27) {
        ninja->m_bCollBottom = true;
        ninja->Frames(1);
        ++frames;
    }
    ASSERT_EQ(ninja->GetSpriteType(), 27);
    EXPECT_NEAR(frames / 60.0f, 3.0f, 0.1f);
    EXPECT_TRUE(ninja->IsBulletCollstion());
    EXPECT_TRUE(ninja->IsBallCollstion());
    EXPECT_FALSE(ninja->GetTileCollision());
    EXPECT_EQ(ninja->GetGravityType(), GRAVITY_NONE);
    const float y0 = ninja->GetPosition().y, x0 = ninja->GetPosition().x;
    ninja->Frames(10);
    // The player is to the right: it lifts off up and to the left.
    EXPECT_GT(ninja->GetPosition().y, y0);
    EXPECT_LT(ninja->GetPosition().x, x0);
    ninja->release();
}

// The whole spin: wind-up 2 s and 1 s, a flight of 4 s homing on the player, then it hangs
// winding down 1 s and 2 s with shots hitting it again, and drops. Frames of 1/64 s add up
// to the 4 s of flight exactly.
TEST_F(EnemyNinjaTest, TheSpinFliesFourSecondsTowardThePlayerThenHangsWindsDownAndDrops) {
    constexpr float kExactFrame = 1.0f / 64.0f;
    StartLevel(0);
    CBasicCharObject* player = AddPlayer(engine::Vec2(500, 48));
    ASSERT_NE(player, nullptr);
    auto* ninja = new Ninja(engine::Vec2(300, 48), PATTERN_6);
    ninja->Enter(CHAR_STATE_SPIN);
    struct Phase {
        int sprite;
        float at;  // seconds into the spin
        engine::Vec2 point;
        bool shotsPass;
        bool tiles;
    };
    std::vector<Phase> phases{
        {ninja->GetSpriteType(), 0.0f, ninja->GetPosition(), ninja->IsBulletCollstion(), ninja->GetTileCollision()}};
    int frames = 0;
    while (frames < 64 * 12 && ninja->GetCharacterState() == CHAR_STATE_SPIN) {
        if (ninja->GetGravityType() == GRAVITY_ON) ninja->m_bCollBottom = true;
        ninja->preCharacterProcess(kExactFrame);
        ninja->afterCharacterProcess(kExactFrame);
        ++frames;
        if (ninja->GetCharacterState() == CHAR_STATE_SPIN && ninja->GetSpriteType() != phases.back().sprite)
            phases.push_back({ninja->GetSpriteType(), frames * kExactFrame, ninja->GetPosition(),
                              ninja->IsBulletCollstion(), ninja->GetTileCollision()});
    }
    const std::vector<std::pair<int, float>> expected{{25, 0}, {26, 2}, {27, 3}, {26, 7}, {25, 8}};
    ASSERT_EQ(phases.size(), expected.size());
    for (std::size_t i = 0; i < phases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(phases[i].sprite, expected[i].first);
        EXPECT_NEAR(phases[i].at, expected[i].second, 0.1f);
        EXPECT_EQ(phases[i].shotsPass, phases[i].sprite == 27);
        EXPECT_EQ(phases[i].tiles, phases[i].sprite != 27);
    }
    EXPECT_FLOAT_EQ(phases[3].at - phases[2].at, 4.0f);  // on the frame the flight reaches 4 s
    EXPECT_EQ(ninja->GetCharacterState(), CHAR_STATE_FALL);
    EXPECT_NEAR(frames * kExactFrame, 10.0f, 0.1f);
    EXPECT_EQ(ninja->GetGravityType(), GRAVITY_ON);
    EXPECT_TRUE(ninja->m_bFindTarget);  // for good
    // It flew toward the player (lifting off away from it), then hung where the flight ended.
    const engine::Vec2 target = player->GetPosition();
    EXPECT_LT(phases[3].point.distance(target), phases[2].point.distance(target) - 50.0f);
    EXPECT_EQ(phases[4].point.x, phases[3].point.x);
    EXPECT_EQ(phases[4].point.y, phases[3].point.y);
    ninja->release();
}

// Enemies that walk into it turn while it turns, recovers, throws or winds a spin up or down
// on the spot; not while it walks, falls, flies or is a snowball.
TEST_F(EnemyNinjaTest, OthersTurnAtItWhileItTurnsThrowsOrSpinsOnTheSpot) {
    struct Case {
        enCharacterState state;
        int sprite;  // 0: the state's own
        bool turnsOthers;
    };
    const Case cases[] = {
        {CHAR_STATE_TURN, 0, true},  {CHAR_STATE_RECOVERY, 0, true}, {CHAR_STATE_ATTACK, 0, true},
        {CHAR_STATE_SPIN, 25, true}, {CHAR_STATE_SPIN, 26, true},    {CHAR_STATE_SPIN, 27, false},
        {CHAR_STATE_MOVE, 0, false}, {CHAR_STATE_FALL, 0, false},    {CHAR_STATE_SNOWBALL, 0, false},
    };
    for (const Case& c : cases) {
        auto* ninja = new Ninja(engine::Vec2(300, 48), PATTERN_1);
        ninja->Enter(c.state);
        if (c.sprite != 0) ninja->SpriteChange(c.sprite);
        EXPECT_EQ(ninja->IsCoercionTurn(), c.turnsOthers) << "state " << c.state << " sprite " << c.sprite;
        ninja->release();
    }
}

// At each patrol bound but the last it turns; the last hands over to its script instead.
TEST_F(EnemyNinjaTest, TheLastPatrolBoundHandsOverToTheScriptWithoutATurn) {
    struct Case {
        int turnsLeft;
        bool turn;
        int turnsAfter;
    };
    for (const Case& c : {Case{3, true, 3}, Case{2, true, 2}, Case{1, false, 0}}) {
        SCOPED_TRACE(c.turnsLeft);
        auto* ninja = new Ninja(engine::Vec2(300, 48), PATTERN_1);
        ninja->Enter(CHAR_STATE_MOVE);
        ninja->m_nPatrolTurns = c.turnsLeft;
        ninja->m_bTileEnd = ninja->m_bPrevTileEnd = true;
        ninja->preCharacterProcess(EnemyStageTest::kFrame);
        EXPECT_EQ(ninja->GetChangeDirection(), c.turn);
        EXPECT_EQ(ninja->m_nPatrolTurns, c.turnsAfter);
        ninja->release();
    }
}

}  // namespace
