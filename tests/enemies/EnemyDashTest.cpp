// The Dash kind: its dash series and its dash across gaps.
#include <gtest/gtest.h>

#include <vector>

#include "enemies/EnemyDashObject.h"
#include "tests/enemies/KindProbe.h"

using enemytest::EnemyStageTest;
using enemytest::KindProbe;

namespace {

using EnemyDashTest = EnemyStageTest;
using Dash = KindProbe<CEnemyDashObject>;

// Level 20 has a platform in jump reach above x 500.
TEST_F(EnemyDashTest, DashesAtAPlayerLevelWithinFiveUnitsAndJumpsUpToAHigherOne) {
    // The level is started before the player is added and before any enemy decides, because the
    // jump rows depend on its platforms.
    StartLevel(20);
    CBasicCharObject* player = AddPlayer(engine::Vec2(100, 48));
    ASSERT_NE(player, nullptr);
    struct Case {
        // Height of the player's lower edge over the enemy's. From -5 to 5, both included, the
        // enemy dashes; above that it plans a jump; below -5 it does neither.
        float above;
        bool dash;
        bool jump;
    };
    for (const Case& c : {Case{0, true, false}, Case{5, true, false}, Case{-5, true, false}, Case{6, false, true},
                          Case{150, false, true}, Case{-6, false, false}}) {
        auto* enemy = new Dash(engine::Vec2(500, 48), PATTERN_5);
        enemy->Enter(CHAR_STATE_MOVE);
        // The player is placed from the enemy's rectangle after Enter, so the difference is
        // exactly the row's value whatever height the enemy stands at.
        player->SetPosition(engine::Vec2(100, enemy->GetRect(false).origin.y + c.above), true);
        // Only the decision step runs, not a whole frame, so no movement can change the height
        // difference first.
        enemy->preCharacterProcess(EnemyStageTest::kFrame);
        EXPECT_EQ(enemy->GetCharacterState() == CHAR_STATE_ATTACK, c.dash) << c.above;
        EXPECT_EQ(enemy->m_bJump, c.jump) << c.above;
        enemy->release();
    }
}

TEST_F(EnemyDashTest, ADashCrossesAGapAtItsHeightUntilAWallStopsIt) {
    auto* enemy = new Dash(engine::Vec2(300, 300), PATTERN_5, DIRECTION_LEFT);
    enemy->Enter(CHAR_STATE_ATTACK);
    // Sprite 29 comes before the dash itself, which is sprite 23. The cap of 120 frames ends the
    // loop if the change never comes, and the assertion after it then fails.
    for (int i = 0; i < 120 && enemy->GetSpriteType() == 29; ++i) enemy->Frames(1);
    ASSERT_EQ(enemy->GetSpriteType(), 23);
    EXPECT_EQ(enemy->GetGravityType(), GRAVITY_NONE);
    const engine::Vec2 start = enemy->GetPosition();
    // Without ground under it, an enemy with gravity would start to fall here. The dash has to
    // keep its height over the 30 frames.
    enemy->m_bCollBottom = false;
    enemy->Frames(30);
    EXPECT_EQ(enemy->GetPosition().y, start.y);
    EXPECT_LT(enemy->GetPosition().x, start.x);
    // The wall is met on one frame, the crash starts on the next, in mid-air it hangs.
    enemy->m_bCollLeft = true;
    enemy->Frames(2);
    EXPECT_EQ(enemy->GetSpriteType(), 30);
    enemy->release();
}

// The screen's side stops a dash as a wall does: it keeps its facing and crashes.
TEST_F(EnemyDashTest, ADashIntoTheScreensSideCrashesFacingOn) {
    const engine::Rect screen(2, 0, 670, 672);
    struct Case {
        enDirectionState facing;
        // Used after the dash has begun, so the frames before it are spent well inside the screen.
        float x;  // past the side it runs at
    };
    for (const Case& c : {Case{DIRECTION_LEFT, -10}, Case{DIRECTION_RIGHT, 650}}) {
        SCOPED_TRACE(c.facing);
        auto* enemy = new Dash(engine::Vec2(300, 48), PATTERN_5, c.facing);
        enemy->Enter(CHAR_STATE_ATTACK);
        for (int i = 0; i < 120 && enemy->GetSpriteType() == 29; ++i) enemy->Frames(1);
        ASSERT_EQ(enemy->GetSpriteType(), 23);
        enemy->SetPosition(engine::Vec2(c.x, 48), true);
        enemy->CollisionObjectAndWall(screen);
        const engine::Rect r = enemy->GetRect(false);
        // Checks the edge that ran out: the left one must be back at 2, or the right one, corner
        // plus width, at 672. Using the rectangle's own width keeps this free of the kind's size.
        EXPECT_FLOAT_EQ(c.facing == DIRECTION_LEFT ? r.origin.x : r.origin.x + r.size.width,
                        c.facing == DIRECTION_LEFT ? 2.0f : 672.0f);
        EXPECT_FALSE(enemy->GetChangeDirection());
        // No turn is asked for, but the side is reported as a collision, which is what makes the
        // next frames start the crash.
        EXPECT_TRUE(c.facing == DIRECTION_LEFT ? enemy->GetCollLeft() : enemy->GetCollRight());
        enemy->Frames(2);
        EXPECT_EQ(enemy->GetSpriteType(), 30);
        EXPECT_EQ(enemy->GetDirectionState(), c.facing);
        enemy->release();
    }
}

TEST_F(EnemyDashTest, ASeriesIsTwoOrThreeDashesThenARest) {
    for (int seed = 0; seed < 10; ++seed) {
        // The seed makes a failing series repeatable. Ten fresh enemies sample the random length,
        // and either length is accepted for any seed.
        std::srand(seed);
        auto* enemy = new Dash(engine::Vec2(300, 48), PATTERN_4);
        int dashes = 0;
        float rest = 0;
        // Entering the attack again stands for the next dash. The delay stays at 0 while the
        // series goes on, and the first value above 0 ends it. The limit of 5 stops a series that
        // never rests, which then fails the count.
        while (dashes < 5) {
            enemy->SpriteChangeOfType(CHAR_STATE_ATTACK);
            ++dashes;
            rest = enemy->GetDashDelay();
            if (rest > 0) break;
        }
        EXPECT_TRUE(dashes == 2 || dashes == 3) << seed;
        EXPECT_FLOAT_EQ(rest, 1.0f);
        enemy->release();
    }
}

// A dash that meets a wall on the ground crashes (sprite 30, two loops), gets up (31, two
// loops) and walks again; one that crashes in mid-air hangs until the crash frames end, then
// falls.
TEST_F(EnemyDashTest, ACrashOnTheGroundGetsUpAndWalksInTheAirItFalls) {
    for (const bool onGround : {true, false}) {
        SCOPED_TRACE(onGround ? "on the ground" : "in mid-air");
        auto* enemy = new Dash(engine::Vec2(300, 300), PATTERN_5, DIRECTION_LEFT);
        enemy->Enter(CHAR_STATE_ATTACK);
        for (int i = 0; i < 120 && enemy->GetSpriteType() == 29; ++i) enemy->Frames(1);
        ASSERT_EQ(enemy->GetSpriteType(), 23);
        // The two flags set up the crash: ground or none below, and a wall on the left, the side
        // the dash runs at.
        enemy->m_bCollBottom = onGround;
        enemy->m_bCollLeft = true;
        enemy->Frames(2);
        ASSERT_EQ(enemy->GetSpriteType(), 30);
        EXPECT_EQ(enemy->GetGravityType(), onGround ? GRAVITY_ON : GRAVITY_NONE);
        const float y = enemy->GetPosition().y;
        std::vector<int> pictures{30};
        for (int i = 0; i < 600 && enemy->GetCharacterState() == CHAR_STATE_ATTACK; ++i) {
            enemy->Frames(1);
            // A sprite is noted only when it changes, so the list holds the order of the pictures
            // and not their length. It is read after the frame, so the walking sprite 4 is still
            // noted on the frame that ends the attack.
            if (enemy->GetSpriteType() != pictures.back()) pictures.push_back(enemy->GetSpriteType());
            if (!onGround && enemy->GetSpriteType() == 30) {
                EXPECT_FLOAT_EQ(enemy->GetPosition().y, y) << "fell while crashing";
            }
        }
        if (onGround) {
            EXPECT_EQ(pictures, (std::vector<int>{30, 31, 4}));
            EXPECT_EQ(enemy->GetCharacterState(), CHAR_STATE_MOVE);
        } else {
            EXPECT_EQ(enemy->GetCharacterState(), CHAR_STATE_FALL);
            EXPECT_EQ(enemy->GetGravityType(), GRAVITY_ON);
        }
        enemy->release();
    }
}

}  // namespace
