// The Beast kind: its pattern start, its random action and its rush.
#include <gtest/gtest.h>

#include <vector>

#include "data/SpritePListInfo.h"
#include "enemies/EnemyBeastObject.h"
#include "tests/enemies/KindProbe.h"

using enemytest::EnemyStageTest;
using enemytest::KindProbe;

namespace {

using EnemyBeastTest = EnemyStageTest;
using Beast = KindProbe<CEnemyBeastObject>;

TEST_F(EnemyBeastTest, PatternStart) {
    struct Case {
        enPatternType pattern;
        int patrol;
        bool chase;
    };
    for (const Case& c : {Case{PATTERN_1, 2, true}, Case{PATTERN_2, 2, false}, Case{PATTERN_7, 3, true},
                          Case{PATTERN_8, 3, true}, Case{PATTERN_12, 2, true}, Case{PATTERN_NONE, 2, true}}) {
        auto* enemy = new Beast(engine::Vec2(300, 48), c.pattern);
        EXPECT_EQ(enemy->m_nPatrolTurns, c.patrol) << c.pattern;
        EXPECT_EQ(enemy->m_bChase, c.chase) << c.pattern;
        enemy->release();
    }
}

TEST_F(EnemyBeastTest, OnlyPatternsUpToFourLookForAPlayerAbove) {
    for (enPatternType pattern : {PATTERN_4, PATTERN_5}) {
        auto* enemy = new Beast(engine::Vec2(300, 48), pattern);
        enemy->Frames(1);
        EXPECT_EQ(enemy->m_bFindTarget, pattern == PATTERN_4) << pattern;
        enemy->release();
    }
}

TEST_F(EnemyBeastTest, AfterTenTurnsItJumpsUpWheneverAPlatformIsInReach) {
    // Level 0, x 420: a jump up is in reach. With nine turns its first walking frame is
    // still inside the random action's 0.3 s.
    StartLevel(0);
    for (int turns : {9, 10}) {
        int jumps = 0;
        for (int seed = 0; seed < 20; ++seed) {
            std::srand(seed);
            auto* enemy = new Beast(engine::Vec2(402, 48), PATTERN_5);
            enemy->Enter(CHAR_STATE_MOVE);
            enemy->m_nPatrolTurns = 0;
            enemy->m_nTurnCount = turns;
            enemy->preCharacterProcess(EnemyStageTest::kFrame);
            if (enemy->m_bJump) ++jumps;
            enemy->release();
        }
        EXPECT_EQ(jumps, turns == 10 ? 20 : 0) << turns << " turns";
    }
}

// Patterns 5 and above draw a random action every 0.3 s of the chase, at once from the
// tenth turn on; patterns up to 4 never do. Level 0, the platform end at x 630: the only
// action there is a drop.
TEST_F(EnemyBeastTest, FromPatternFiveItDrawsARandomActionEveryThirdOfASecond) {
    struct Case {
        enPatternType pattern;
        int turns;
        int frames;
        bool someDrop;  // in one of the eight draws at least
    };
    const Case cases[] = {
        {PATTERN_5, 10, 1, true},  {PATTERN_5, 9, 16, false},  {PATTERN_5, 9, 20, true},
        {PATTERN_12, 0, 60, true}, {PATTERN_4, 9, 120, false}, {PATTERN_4, 10, 120, false},
    };
    StartLevel(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "pattern " << c.pattern << ", " << c.turns << " turns, " << c.frames << " frames");
        int drops = 0;
        for (int seed = 0; seed < 8; ++seed) {
            std::srand(seed);
            auto* enemy = new Beast(engine::Vec2(630, 144), c.pattern);
            enemy->Enter(CHAR_STATE_MOVE);
            enemy->m_nPatrolTurns = 0;
            enemy->m_nTurnCount = c.turns;
            const engine::Vec2 standing = enemy->GetPosition();
            for (int i = 0; i < c.frames && enemy->GetCharacterState() == CHAR_STATE_MOVE; ++i) {
                enemy->SetPosition(standing, false);
                enemy->Frames(1);
            }
            if (enemy->GetCharacterState() == CHAR_STATE_JUMP_DOWN) ++drops;
            enemy->release();
        }
        EXPECT_EQ(drops > 0, c.someDrop) << drops << " drops";
    }
}

TEST_F(EnemyBeastTest, ASnowedBeastNeverStartsARush) {
    StartLevel(0);
    CBasicCharObject* player = AddPlayer(engine::Vec2(100, 48));
    ASSERT_NE(player, nullptr);
    auto* enemy = new Beast(engine::Vec2(300, 48), PATTERN_5);
    for (enCharacterState state : {CHAR_STATE_SNOWBALL, CHAR_STATE_RECOVERY}) {
        enemy->Enter(state);
        enemy->rushTarget(player);
        EXPECT_FALSE(enemy->GetRush()) << state;
    }
    // Walking with snow still on it.
    enemy->Enter(CHAR_STATE_MOVE);
    enemy->m_eSnowBallLevel = SNOWBALL_LEVEL_1;
    enemy->rushTarget(player);
    EXPECT_FALSE(enemy->GetRush());
    enemy->m_eSnowBallLevel = SNOWBALL_LEVEL_NONE;
    enemy->rushTarget(player);
    EXPECT_TRUE(enemy->GetRush());
    EXPECT_EQ(enemy->GetDirectionState(), DIRECTION_LEFT);
    enemy->release();
}

// The rush heads for the player's side; a player exactly above or below it (the same x)
// sends it left. Each case starts facing the other way, so the turn is the rush's own.
TEST_F(EnemyBeastTest, ARushHeadsRightOnlyForAPlayerStrictlyToItsRight) {
    StartLevel(0);
    CBasicCharObject* player = AddPlayer(engine::Vec2(100, 48));
    ASSERT_NE(player, nullptr);
    struct Case {
        float dx;  // player's x less the beast's
        enDirectionState heading;
    };
    for (const Case& c :
         {Case{-40, DIRECTION_LEFT}, Case{0, DIRECTION_LEFT}, Case{0.5f, DIRECTION_RIGHT}, Case{40, DIRECTION_RIGHT}}) {
        SCOPED_TRACE(c.dx);
        auto* enemy =
            new Beast(engine::Vec2(300, 48), PATTERN_5, c.heading == DIRECTION_LEFT ? DIRECTION_RIGHT : DIRECTION_LEFT);
        enemy->Enter(CHAR_STATE_MOVE);
        player->SetPosition(engine::Vec2(enemy->GetPosition().x + c.dx, player->GetPosition().y), false);
        ASSERT_EQ(player->GetPosition().x - enemy->GetPosition().x, c.dx);
        enemy->rushTarget(player);
        EXPECT_TRUE(enemy->GetRush());
        EXPECT_EQ(enemy->GetDirectionState(), c.heading);
        enemy->release();
    }
}

// A high side jump is climbed in stages: ready (20), lift to 36 below the ledge and 20 toward
// it (9), haul up (10), step sideways over the side distance (11), stand up (12, 13), walk.
TEST_F(EnemyBeastTest, AHighSideJumpIsClimbedInStages) {
    auto* enemy = new Beast(engine::Vec2(300, 48), PATTERN_5, DIRECTION_RIGHT);
    enemy->Enter(CHAR_STATE_MOVE);
    const engine::Vec2 start = enemy->GetPosition();
    const float ledge = 48 + 120;  // the top it climbs onto
    enemy->m_eJumpDirection = JUMP_DIR_HIGH_RIGHT;
    enemy->SetJumpEndPostion(engine::Vec2(start.x + 60, ledge));
    enemy->m_fSideDistance = 20;
    enemy->m_eCharacterState = CHAR_STATE_CLIMB;
    enemy->m_pFSM->SetCurrentState(CHAR_STATE_CLIMB);
    enemy->SpriteChangeOfType(CHAR_STATE_CLIMB);
    std::vector<int> pictures{enemy->GetSpriteType()};
    std::vector<int> since{0};  // the frame each picture came
    float liftedX = 0;
    for (int i = 0; i < 60 * 10 && enemy->GetCharacterState() == CHAR_STATE_CLIMB; ++i) {
        enemy->Frames(1);
        const int sprite = enemy->GetSpriteType();
        if (sprite == pictures.back()) continue;
        pictures.push_back(sprite);
        since.push_back(i + 1);
        if (sprite == 10) {
            // Hung 36 below the ledge, 20 toward it.
            EXPECT_FLOAT_EQ(enemy->GetRect(false).origin.y, ledge - 36);
            liftedX = enemy->GetPosition().x;
            EXPECT_FLOAT_EQ(liftedX, start.x + 20);
        }
        if (sprite == 12) {
            EXPECT_NEAR(enemy->GetPosition().x, liftedX + 20, 1.0f);
        }
    }
    EXPECT_EQ(pictures, (std::vector<int>{20, 9, 10, 11, 12, 13, 4}));
    EXPECT_EQ(enemy->GetCharacterState(), CHAR_STATE_MOVE);
    // Standing up plays 12 once and 13 three times.
    ASSERT_EQ(since.size(), 7u);
    const SpritePListInfo* sheet = enemy->GetPlistInfo();
    const auto play = [&](int sprite, int loops) {
        int frames = 0;
        for (float t = 0.0f; t < sheet->GetSpriteFrameDelay(sprite); t += EnemyStageTest::kFrame) ++frames;
        return loops * sheet->GetSpriteFrameCount(sprite) * frames;
    };
    EXPECT_NEAR(since[5] - since[4], play(12, 1), 2);
    EXPECT_NEAR(since[6] - since[5], play(13, 3), 2);
    enemy->release();
}

// Landing off the player's level after its patrol, it looks round on the spot: three more
// turns, then it walks on; a player who comes level meanwhile starts a rush at once.
TEST_F(EnemyBeastTest, AfterALandingOffThePlayersLevelItLooksRound) {
    StartLevel(0);
    CBasicCharObject* player = AddPlayer(engine::Vec2(100, 48));
    ASSERT_NE(player, nullptr);
    for (const bool playerComes : {false, true}) {
        SCOPED_TRACE(playerComes ? "the player comes level" : "alone");
        auto* enemy = new Beast(engine::Vec2(300, 300), PATTERN_5, DIRECTION_LEFT);
        enemy->Enter(CHAR_STATE_FALL);
        enemy->m_nPatrolTurns = 0;
        const engine::Vec2 standing = enemy->GetPosition();
        int flips = 0;
        enDirectionState facing = enemy->GetDirectionState();
        bool turned = false;
        for (int i = 0; i < 60 * 10; ++i) {
            enemy->SetPosition(standing, false);
            enemy->Frames(1);
            if (enemy->GetDirectionState() != facing) ++flips;
            facing = enemy->GetDirectionState();
            turned = turned || enemy->GetCharacterState() == CHAR_STATE_TURN;
            // Level: the same bottom as the one its pre-step sees.
            if (playerComes && flips == 1) player->SetPosition(engine::Vec2(100, 300), true);
            if (turned && enemy->GetCharacterState() == CHAR_STATE_MOVE) break;
        }
        ASSERT_TRUE(turned);
        EXPECT_EQ(enemy->GetCharacterState(), CHAR_STATE_MOVE);
        if (playerComes) {
            EXPECT_TRUE(enemy->GetRush());
            EXPECT_EQ(enemy->GetDirectionState(), DIRECTION_LEFT) << "faces the player";
        } else {
            EXPECT_EQ(flips, 4) << "three turns on the spot and the turn itself";
            EXPECT_FALSE(enemy->GetRush());
        }
        enemy->release();
        player->SetPosition(engine::Vec2(100, 48), true);
    }
}

}  // namespace
