// The pumpkin's ghosts: nothing harms them, they slide out of the pumpkin, then fly
// through walls toward the player.
#include <gtest/gtest.h>

#include "enemies/EnemyGhostObject.h"
#include "tests/enemies/KindProbe.h"

using enemytest::EnemyStageTest;
using enemytest::KindProbe;

namespace {

using EnemyGhostTest = EnemyStageTest;
using Ghost = KindProbe<CEnemyGhostObject>;

// The ghost runs no frame here, so these checks see it as its constructor leaves it, still in the
// show state. The gauge, state and snow effect are read after HitDamage to prove the hit left no
// trace.
TEST_F(EnemyGhostTest, NothingHarmsIt) {
    auto* ghost = new Ghost(engine::Vec2(300, 300), PATTERN_1);
    EXPECT_TRUE(ghost->IsBulletCollstion());
    EXPECT_FALSE(ghost->IsDying());
    EXPECT_FALSE(ghost->IsBallCollstion());  // a rolling snowball touches it ...
    ghost->HitDamage(nullptr);               // ... and that does nothing
    EXPECT_EQ(ghost->m_fSnowGauge, 0.0f);
    EXPECT_EQ(ghost->GetCharacterState(), CHAR_STATE_SHOW);
    EXPECT_EQ(ghost->GetSnowEffect(), nullptr);
    ghost->release();
}

TEST_F(EnemyGhostTest, SlidesOutOfThePumpkinThenFlies) {
    struct Case {
        enDirectionState facing;
        float slide;  // from the call point
    };
    // The slide is not symmetric: from x 300 it ends at 450 facing right but at 186 facing left.
    // Both end at y 340, 40 above the call point.
    for (const Case& c : {Case{DIRECTION_RIGHT, 150.0f}, Case{DIRECTION_LEFT, -114.0f}}) {
        auto* ghost = new Ghost(engine::Vec2(300, 300), PATTERN_1, c.facing);
        EXPECT_EQ(ghost->GetSpriteType(), 2);
        // The slide stops exactly at its end, whatever the frame time; it flies the frame after.
        engine::Vec2 slid = ghost->GetPosition();
        // The position is saved before each frame, so when the state changes slid still holds the
        // last point of the slide and not the first point of the flight. The limit of 120 frames
        // keeps a ghost that never leaves the show state from hanging the test.
        for (int i = 0; i < 120 && ghost->GetCharacterState() == CHAR_STATE_SHOW; ++i) {
            slid = ghost->GetPosition();
            ghost->Frames(1);
        }
        EXPECT_EQ(ghost->GetCharacterState(), CHAR_STATE_MOVE) << c.facing;
        EXPECT_EQ(ghost->GetSpriteType(), 1);
        EXPECT_FLOAT_EQ(slid.x, 300.0f + c.slide) << c.facing;
        EXPECT_FLOAT_EQ(slid.y, 340.0f) << c.facing;
        ghost->release();
    }
}

TEST_F(EnemyGhostTest, FlyingItCrossesTheScreenEdgesAndNeverTouchesTiles) {
    auto* ghost = new Ghost(engine::Vec2(-60, 300), PATTERN_1);
    // Setting both the state field and the state machine starts the flight at once, without the
    // slide, which would move the ghost away from x -60.
    ghost->m_eCharacterState = CHAR_STATE_MOVE;
    ghost->m_pFSM->SetCurrentState(CHAR_STATE_MOVE);
    const engine::Vec2 before = ghost->GetPosition();
    // The ghost at x -60 is left of this area, which begins at x 2, so a wall check that held it
    // inside would change its x or ask for a turn.
    ghost->CollisionObjectAndWall(engine::Rect(2, 0, 670, 672));
    EXPECT_EQ(ghost->GetPosition().x, before.x);
    EXPECT_FALSE(ghost->GetChangeDirection());
    EXPECT_FALSE(ghost->GetTileCollision());
    ghost->Frames(30);
    EXPECT_FALSE(ghost->GetTileCollision());
    ghost->release();
}

TEST_F(EnemyGhostTest, FliesTowardThePlayerAndFlickers) {
    StartLevel(0);
    CBasicCharObject* player = AddPlayer(engine::Vec2(500, 48));
    ASSERT_NE(player, nullptr);
    auto* ghost = new Ghost(engine::Vec2(100, 400), PATTERN_1, DIRECTION_RIGHT);
    ghost->m_eCharacterState = CHAR_STATE_MOVE;
    ghost->m_pFSM->SetCurrentState(CHAR_STATE_MOVE);
    const float start = (ghost->GetPosition() - player->GetPosition()).length();
    ASSERT_NE(ghost->GetDefaultSprite(), nullptr);
    // Visibility is compared with its value before the frame, so the test holds whichever way the
    // flicker starts.
    const bool shown = ghost->GetDefaultSprite()->isVisible();
    ghost->Frames(1);
    EXPECT_NE(ghost->GetDefaultSprite()->isVisible(), shown);
    // With the frame above this makes 120 frames of flight before the distance is compared.
    ghost->Frames(119);
    EXPECT_LT((ghost->GetPosition() - player->GetPosition()).length(), start);
    ghost->release();
}

// Called facing away from the player, it turns round in the air and faces the way it flies.
TEST_F(EnemyGhostTest, InFlightItFacesTheWayItGoes) {
    StartLevel(0);
    CBasicCharObject* player = AddPlayer(engine::Vec2(300, 48));
    ASSERT_NE(player, nullptr);
    struct Case {
        float x;
        enDirectionState called;
        enDirectionState flying;
    };
    // The player stands at x 300, between the two starts, so each ghost is called facing away and
    // must reverse.
    for (const Case& c : {Case{100, DIRECTION_LEFT, DIRECTION_RIGHT}, Case{500, DIRECTION_RIGHT, DIRECTION_LEFT}}) {
        auto* ghost = new Ghost(engine::Vec2(c.x, 400), PATTERN_1, c.called);
        ghost->m_eCharacterState = CHAR_STATE_MOVE;
        ghost->m_pFSM->SetCurrentState(CHAR_STATE_MOVE);
        ghost->Frames(120);
        EXPECT_EQ(ghost->GetDirectionState(), c.flying) << c.x;
        ghost->release();
    }
}

}  // namespace
