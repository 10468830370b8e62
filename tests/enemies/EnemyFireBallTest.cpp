// The FireBall kind: its random action and the fireball it carries.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "enemies/EnemyFireBallObject.h"
#include "tests/enemies/KindProbe.h"
#include "world/BasicEffectObject.h"

using enemytest::EnemyStageTest;
using enemytest::KindProbe;

namespace {

using EnemyFireBallTest = EnemyStageTest;
using FireBall = KindProbe<CEnemyFireBallObject>;

TEST_F(EnemyFireBallTest, WithEveryOptionRemovedTheRandomActionWalksOn) {
    // Level 0 has a platform in jump reach above x 420: after ten turns only the jump is
    // left, and at a platform end that goes too, so no option is left to draw from.
    StartLevel(0);
    auto* enemy = new FireBall(engine::Vec2(402, 48), PATTERN_5);
    enemy->Enter(CHAR_STATE_MOVE);
    enemy->m_nPatrolTurns = 0;
    enemy->m_nTurnCount = 10;
    enemy->m_bTileEnd = enemy->m_bPrevTileEnd = true;
    enemy->Frames(1);
    EXPECT_EQ(enemy->GetCharacterState(), CHAR_STATE_MOVE);
    EXPECT_FALSE(enemy->m_bJump);
    enemy->release();
}

TEST_F(EnemyFireBallTest, AfterTenTurnsAJumpUpInReachIsAlwaysTaken) {
    StartLevel(0);
    for (int seed = 0; seed < 5; ++seed) {
        std::srand(seed);
        auto* enemy = new FireBall(engine::Vec2(402, 48), PATTERN_5);
        enemy->Enter(CHAR_STATE_MOVE);
        enemy->m_nPatrolTurns = 0;
        enemy->m_nTurnCount = 10;
        enemy->Frames(1);
        EXPECT_TRUE(enemy->m_bJump) << seed;
        enemy->release();
    }
}

TEST_F(EnemyFireBallTest, TheHeldFireBallGoesWithItsEnemyAndIsNeverUsedAfterItIsFreed) {
    StartLevel(0);
    CBasicEnemyObject* enemy = AddEnemy(MONSTER_FIREBALL, engine::Vec2(300, 48), PATTERN_5);
    ASSERT_NE(enemy, nullptr);
    auto* fireball = static_cast<CEnemyFireBallObject*>(enemy);
    ASSERT_NE(fireball->GetHeldFireBall(), nullptr);
    ASSERT_NE(fireball->GetHeldFireBall()->GetDefaultSprite(), nullptr);
    EXPECT_FALSE(fireball->GetHeldFireBall()->GetDefaultSprite()->isVisible());
    const int effects = Count(objects()->GetEffect());

    // Leaving queues it with the snow layer, and the enemy forgets it at once.
    fireball->RemoveHeldEffects();
    EXPECT_EQ(fireball->GetHeldFireBall(), nullptr);
    Step();
    EXPECT_EQ(Count(objects()->GetEffect()), effects - 2);
}

// The fireball it carries sits 40 in front of it and 12 lower, on whichever side it faces,
// and faces the same way.
TEST_F(EnemyFireBallTest, ItCarriesItsFireBallInFrontOnEitherSide) {
    StartLevel(0);
    auto* enemy = static_cast<CEnemyFireBallObject*>(AddEnemy(MONSTER_FIREBALL, engine::Vec2(300, 48), PATTERN_5));
    ASSERT_NE(enemy, nullptr);
    for (const enDirectionState facing : {DIRECTION_LEFT, DIRECTION_RIGHT, DIRECTION_LEFT}) {
        SCOPED_TRACE(facing);
        enemy->SetDirectionState(facing);
        enemy->SetPosition(engine::Vec2(320, 100), false);
        CBasicEffectObject* ball = enemy->GetHeldFireBall();
        ASSERT_NE(ball, nullptr);
        const float ahead = facing == DIRECTION_RIGHT ? 40.0f : -40.0f;
        EXPECT_FLOAT_EQ(ball->GetPosition().x, enemy->GetPosition().x + ahead);
        EXPECT_FLOAT_EQ(ball->GetPosition().y, enemy->GetPosition().y - 12.0f);
        ASSERT_NE(ball->GetDefaultSprite(), nullptr);
        EXPECT_EQ(ball->GetDefaultSprite()->isFlipX(), facing == DIRECTION_RIGHT);
    }
}

TEST_F(EnemyFireBallTest, AKnockedOutFireBallTakesItsFireBallAlongWhenItIsRemoved) {
    StartLevel(0);
    CBasicEnemyObject* enemy = AddEnemy(MONSTER_FIREBALL, engine::Vec2(300, 48), PATTERN_5);
    ASSERT_NE(enemy, nullptr);
    ASSERT_GE(StepUntil([&] { return enemy->GetCharacterState() == CHAR_STATE_MOVE && enemy->GetCollBottom(); }, 600),
              0);
    const int effects = Count(objects()->GetEffect()), enemies = Count(objects()->GetEnemy());
    enemy->SetHitSnowBall(true);
    enemy->HitSnowBall(nullptr);
    ASSERT_GE(StepUntil([&] { return Count(objects()->GetEnemy()) < enemies; }, 1200), 0);
    // Its snow layer and its fireball are gone with it; only the item it left stays.
    EXPECT_EQ(Count(objects()->GetEffect()), effects - 2);
}

TEST_F(EnemyFireBallTest, PatrolTurnsByPattern) {
    struct Case {
        enPatternType pattern;
        int turns;
        bool firstAction;
    };
    for (const Case& c : {Case{PATTERN_1, 3, false}, Case{PATTERN_3, 3, true}, Case{PATTERN_4, 4, true},
                          Case{PATTERN_5, 0, false}, Case{PATTERN_NONE, 0, false}}) {
        auto* enemy = new FireBall(engine::Vec2(100, 48), c.pattern);
        EXPECT_EQ(enemy->m_nPatrolTurns, c.turns) << c.pattern;
        EXPECT_EQ(enemy->GetBulletType(), BULLET_FIREBALL);
        enemy->release();
    }
}

TEST_F(EnemyFireBallTest, ThrowingTurnsOthersAsTurningAndRecoveringDo) {
    auto* enemy = new FireBall(engine::Vec2(100, 48), PATTERN_5);
    for (enCharacterState state : {CHAR_STATE_TURN, CHAR_STATE_RECOVERY, CHAR_STATE_ATTACK}) {
        enemy->m_eCharacterState = state;
        EXPECT_TRUE(enemy->IsCoercionTurn()) << state;
    }
    enemy->m_eCharacterState = CHAR_STATE_MOVE;
    EXPECT_FALSE(enemy->IsCoercionTurn());
    enemy->release();
}

// The first chase action of patterns 3 and 4: pattern 3 takes a jump up in reach at once and
// never opens by jumping down; pattern 4 opens by jumping down when it can. Level 0: from the
// floor at x 402 a platform is in reach above; from the platform end at x 600 only a drop is.
TEST_F(EnemyFireBallTest, PatternsThreeAndFourOpenWithAJump) {
    enum Opening { JUMP_UP, JUMP_DOWN, OTHER };
    struct Case {
        enPatternType pattern;
        engine::Vec2 at;
        Opening opening;
    };
    const Case cases[] = {
        {PATTERN_3, {402, 48}, JUMP_UP},
        {PATTERN_3, {630, 144}, OTHER},
        {PATTERN_4, {630, 144}, JUMP_DOWN},
    };
    StartLevel(0);
    for (const Case& c : cases) {
        for (int seed = 0; seed < 8; ++seed) {
            SCOPED_TRACE(::testing::Message() << "pattern " << c.pattern << " seed " << seed);
            std::srand(seed);
            auto* enemy = new FireBall(c.at, c.pattern);
            enemy->Enter(CHAR_STATE_MOVE);
            enemy->m_nPatrolTurns = 0;
            // The first action comes after the 0.5 s interval; it stands where it was put.
            const engine::Vec2 standing = enemy->GetPosition();
            Opening opening = OTHER;
            for (int i = 0; i < 32 && opening == OTHER; ++i) {
                enemy->SetPosition(standing, false);
                enemy->Frames(1);
                if (enemy->m_bJump) opening = JUMP_UP;
                if (enemy->GetCharacterState() == CHAR_STATE_JUMP_DOWN) opening = JUMP_DOWN;
            }
            EXPECT_EQ(opening, c.opening);
            enemy->release();
        }
    }
}

// After its opening, pattern 3 counts the stack of platforms above it once before it climbs.
TEST_F(EnemyFireBallTest, PatternThreeMeasuresItsClimbAfterItsOpening) {
    StartLevel(0);
    auto* enemy = new FireBall(engine::Vec2(402, 48), PATTERN_3);
    enemy->Enter(CHAR_STATE_MOVE);
    enemy->m_nPatrolTurns = 0;
    const engine::Vec2 standing = enemy->GetPosition();
    const auto frame = [&] {
        enemy->SetPosition(standing, false);
        enemy->Frames(1);
    };
    for (int i = 0; i < 32 && !enemy->m_bJump; ++i) frame();
    ASSERT_TRUE(enemy->m_bJump);
    EXPECT_FALSE(enemy->m_bMeasured);
    // Back on the floor with the jump forgotten, its next action measures.
    enemy->Enter(CHAR_STATE_MOVE);
    enemy->m_bJump = false;
    for (int i = 0; i < 32 && !enemy->m_bMeasured; ++i) frame();
    EXPECT_TRUE(enemy->m_bMeasured);
    EXPECT_GE(enemy->m_nJumpMax, 1);
    enemy->release();
}

// A measured climb goes on jumping up while its allowed jumps last, or for ever when the
// count allowed none (-1); at a platform end no random action jumps in between.
TEST_F(EnemyFireBallTest, AMeasuredClimbJumpsUpOnlyWhileItsJumpsLast) {
    StartLevel(0);  // a platform in jump reach above x 402
    struct Case {
        int allowed;
        int done;
        bool jump;
    };
    for (const Case& c : {Case{3, 1, true}, Case{3, 3, false}, Case{-1, 5, true}}) {
        SCOPED_TRACE(::testing::Message() << c.done << " of " << c.allowed);
        auto* enemy = new FireBall(engine::Vec2(402, 48), PATTERN_5);
        enemy->Enter(CHAR_STATE_MOVE);
        enemy->m_nPatrolTurns = 0;
        enemy->m_bTileEnd = enemy->m_bPrevTileEnd = true;
        enemy->m_bMeasured = true;
        enemy->m_nJumpMax = c.allowed;
        enemy->m_nJumpCount = c.done;
        enemy->Frames(1);
        EXPECT_EQ(enemy->m_bJump, c.jump);
        enemy->release();
    }
}

// A climb from the idle picture: a 0.5 s wait, the lift to 60 below the top (48 for a high
// side jump), the haul up in two loops, the side step over the side distance, standing up
// with another 0.5 s wait, then walking.
TEST_F(EnemyFireBallTest, AClimbGoesThroughItsStagesOntoTheTop) {
    struct Case {
        enJumpDirection direction;
        float side;
        float lift;
    };
    for (const Case& c :
         {Case{JUMP_DIR_HIGH_RIGHT, 20, 48}, Case{JUMP_DIR_HIGH_LEFT, 20, 48}, Case{JUMP_DIR_HIGH_UP, 0, 60}}) {
        SCOPED_TRACE(c.direction);
        auto* enemy = new FireBall(engine::Vec2(300, 48), PATTERN_5,
                                   c.direction == JUMP_DIR_HIGH_LEFT ? DIRECTION_LEFT : DIRECTION_RIGHT);
        enemy->Enter(CHAR_STATE_MOVE);
        const engine::Vec2 start = enemy->GetPosition();
        const float top = 48 + 120;
        enemy->m_eJumpDirection = c.direction;
        enemy->SetJumpEndPostion(engine::Vec2(start.x, top));
        enemy->m_fSideDistance = c.side;
        enemy->m_eCharacterState = CHAR_STATE_CLIMB;
        enemy->m_pFSM->SetCurrentState(CHAR_STATE_CLIMB);
        enemy->SpriteChangeOfType(CHAR_STATE_CLIMB);
        std::vector<int> pictures{enemy->GetSpriteType()};
        int frames = 0, startWait = 0;
        float liftedX = 0;
        for (; frames < 60 * 10 && enemy->GetCharacterState() == CHAR_STATE_CLIMB; ++frames) {
            enemy->Frames(1);
            const int sprite = enemy->GetSpriteType();
            if (sprite == pictures.back()) continue;
            pictures.push_back(sprite);
            if (sprite == 9) startWait = frames + 1;
            if (sprite == 10) {
                EXPECT_FLOAT_EQ(enemy->GetRect(false).origin.y, top - c.lift);
                liftedX = enemy->GetPosition().x;
            }
            if (sprite == 12) {
                const float way = c.direction == JUMP_DIR_HIGH_LEFT ? -c.side : c.side;
                EXPECT_NEAR(enemy->GetPosition().x, liftedX + way, 3.0f);
            }
        }
        EXPECT_EQ(pictures, (std::vector<int>{1, 9, 10, 11, 12, 4}));
        EXPECT_NEAR(startWait * kFrame, 0.5f, 2 * kFrame);
        EXPECT_EQ(enemy->GetCharacterState(), CHAR_STATE_MOVE);
        enemy->release();
    }
}

// Once the patrol is over the time spent turning counts toward the next random action: a
// pattern 3 turning before its opening jump takes it 0.5 s after the turn began, or as soon
// as a longer turn ends.
TEST_F(EnemyFireBallTest, InTheChaseTurningTimeCountsTowardTheNextAction) {
    StartLevel(0);  // a platform in jump reach above x 402
    auto* enemy = new FireBall(engine::Vec2(402, 48), PATTERN_3);
    enemy->Enter(CHAR_STATE_TURN);
    enemy->m_nPatrolTurns = 0;
    enemy->SetChangeDirection(true);
    const engine::Vec2 standing = enemy->GetPosition();
    int turning = 0, frames = 0;
    for (; frames < 120 && !enemy->m_bJump; ++frames) {
        if (enemy->GetCharacterState() == CHAR_STATE_TURN) ++turning;
        enemy->SetPosition(standing, false);
        enemy->Frames(1);
    }
    ASSERT_TRUE(enemy->m_bJump);
    ASSERT_GT(turning, 5);
    EXPECT_NEAR(frames, std::max(turning, 30), 2) << turning << " frames turning";
    enemy->release();
}

}  // namespace
