#include <gtest/gtest.h>

#include <vector>

#include "enemies/EnemyGud10Object.h"
#include "tests/support/EnemyStageFixture.h"
#include "world/BasicBulletObject.h"

namespace {

class EnemyGud10Test : public enemytest::EnemyStageTest {
protected:
    // A guard of the stage-10 boss thrown left from (500, 500) along its first record.
    CBasicEnemyObject* Throw(int floor) {
        StartLevel(9);
        objects()->SpawnGud({500, 500}, MONSTER_GUD10, floor, TRANS_BOSS10_01, DIRECTION_LEFT);
        return Count(objects()->GetEnemy()) ? static_cast<CBasicEnemyObject*>(objects()->GetEnemy()->last()) : nullptr;
    }
};

// Thrown at floor 2 it ignores every platform (the one at 432 lies in its path) until its
// box is down to y 120, then lands on the floor below, shows its landing and walks. Its x
// stops once it is fXEnd (144) left of the start, while it goes on falling.
TEST_F(EnemyGud10Test, FliesItsThrowAndLandsOnItsFloor) {
    CBasicEnemyObject* guard = Throw(2);
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->GetCharacterState(), CHAR_STATE_SHOW);
    EXPECT_FALSE(guard->GetTileCollision());
    bool tilesEarly = false;
    const int frames = StepUntil(
        [&] {
            if (guard->GetRect(false).origin.y > 120.0f + 1.0f && guard->GetTileCollision()) tilesEarly = true;
            return guard->GetCharacterState() == CHAR_STATE_CREATE;
        },
        600);
    ASSERT_GT(frames, 0);
    EXPECT_FALSE(tilesEarly);
    EXPECT_NEAR(guard->GetRect(false).origin.y, 48.0f, 1.0f);
    EXPECT_LE(guard->GetPosition().x, 500.0f - 144.0f);  // the flight starts at the throw point
    EXPECT_GT(guard->GetPosition().x, 500.0f - 144.0f - 10.0f);
    ASSERT_GT(StepUntil([&] { return guard->GetCharacterState() == CHAR_STATE_MOVE; }, 120), 0);
    const float x = guard->GetPosition().x;
    Step(10);
    EXPECT_NE(guard->GetPosition().x, x);
}

// Its flight at the throw, stepped n frames on by the pure step, names the very points the
// flight then takes, through the record's switch, and stepping moves nothing.
TEST_F(EnemyGud10Test, ItsFlightAheadIsTheFlightItFlies) {
    CBasicEnemyObject* guard = Throw(2);
    ASSERT_NE(guard, nullptr);
    const engine::Vec2 start = guard->GetPosition();
    CBasicEnemyObject::sGudFlight flight;
    ASSERT_TRUE(guard->GetGudFlight(flight));
    std::vector<engine::Vec2> ahead;
    for (int n = 1; n <= 120; ++n) {
        flight = guard->GudFlightStep(flight, kFrame);
        ahead.push_back(flight.position);
    }
    EXPECT_EQ(guard->GetPosition(), start);
    int checked = 0;
    for (const engine::Vec2& at : ahead) {
        Step();
        if (guard->GetTileCollision()) break;  // landed from here on: its tiles take over
        EXPECT_NEAR(guard->GetPosition().x, at.x, 0.01f) << checked;
        EXPECT_NEAR(guard->GetPosition().y, at.y, 0.01f) << checked;
        ++checked;
    }
    EXPECT_GT(checked, 20);
    EXPECT_LT(guard->GetPosition().x, start.x - 100.0f);  // the check reached past the switch
    ASSERT_GT(StepUntil([&] { return guard->GetCharacterState() == CHAR_STATE_MOVE; }, 600), 0);
    EXPECT_FALSE(guard->GetGudFlight(flight));
}

// A snow shot in flight turns its tiles on at once and makes it a falling snowball.
TEST_F(EnemyGud10Test, ASnowShotInFlightMakesItAFallingSnowball) {
    CBasicEnemyObject* guard = Throw(2);
    ASSERT_NE(guard, nullptr);
    Step(5);
    auto* shot = new CBasicBulletObject();
    shot->SetDamage(30);
    guard->HitDamage(shot);
    shot->release();
    EXPECT_TRUE(guard->GetTileCollision());
    Step();
    EXPECT_EQ(guard->GetCharacterState(), CHAR_STATE_SNOWBALL);
    EXPECT_EQ(guard->GetGravityType(), GRAVITY_ON);
}

// Struck by a rolling snowball while partly snowed, it stops dead where it was struck,
// without a death flight, and is gone after one loop of its dead picture.
TEST_F(EnemyGud10Test, StruckByARollingSnowballItStopsDeadInPlace) {
    CBasicEnemyObject* guard = Throw(2);
    ASSERT_NE(guard, nullptr);
    ASSERT_GT(StepUntil([&] { return guard->GetCharacterState() == CHAR_STATE_MOVE; }, 600), 0);
    guard->SetHitSnowBall(true);
    guard->HitSnowBall(nullptr);
    Step();
    EXPECT_EQ(guard->GetCharacterState(), CHAR_STATE_DEAD);
    const engine::Vec2 at = guard->GetPosition();
    Step(3);
    EXPECT_FLOAT_EQ(guard->GetPosition().y, at.y);
    ASSERT_GT(StepUntil([] { return Count(objects()->GetEnemy()) == 0; }, 240), 0);
}

}  // namespace
