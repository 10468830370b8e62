// The Firebreath kind: its breath script, the hunters' downward breath, its side jumps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "data/SpritePListInfo.h"
#include "enemies/EnemyFirebreathObject.h"
#include "tests/enemies/KindProbe.h"
#include "world/FireBulletObject.h"

using enemytest::EnemyStageTest;
using enemytest::KindProbe;

namespace {

using EnemyFirebreathTest = EnemyStageTest;
using Firebreath = KindProbe<CEnemyFirebreathObject>;

TEST(FirebreathScript, BreathsAfterEachChaseTurn) {
    struct Case {
        int pattern;
        std::vector<int> breaths;  // after chase turns 0, 1, 2, ...
    };
    const Case cases[] = {
        {9, {6, 1, 1, 1}},
        {5, {1, 1, 1, 4, 1}},
        {1, {3, 2, 1}},
        {13, {3, 1, 1, 1, 2, 1}},
        {4, {1, 1}},
        // Off the script, hunters and odd map data breathe once.
        {15, {1, 1}},
        {0, {1, 1}},
        {-2, {1}},
    };
    for (const Case& c : cases) {
        for (std::size_t t = 0; t < c.breaths.size(); ++t)
            EXPECT_EQ(CEnemyFirebreathObject::GetBreathCount(c.pattern, static_cast<int>(t)), c.breaths[t])
                << "pattern " << c.pattern << " turn " << t;
    }
}

TEST_F(EnemyFirebreathTest, HuntersBreatheDownAndLookForThePlayerFromTheStart) {
    struct Case {
        enPatternType pattern;
        enBulletType bullet;
        bool hunter;
    };
    for (const Case& c : {Case{PATTERN_1, BULLET_FIRE_FRONT, false}, Case{PATTERN_14, BULLET_FIRE_FRONT, false},
                          Case{PATTERN_15, BULLET_FIRE_DOWN, true}, Case{PATTERN_17, BULLET_FIRE_DOWN, true}}) {
        auto* enemy = new Firebreath(engine::Vec2(100, 48), c.pattern);
        EXPECT_EQ(enemy->GetBulletType(), c.bullet) << c.pattern;
        EXPECT_EQ(enemy->m_bFindTarget, c.hunter) << c.pattern;
        EXPECT_EQ(enemy->m_nPatrolTurns, 1) << c.pattern;
        // Time alone never sets the target flag.
        enemy->Enter(CHAR_STATE_MOVE);
        enemy->Frames(2);
        EXPECT_EQ(enemy->m_bFindTarget, c.hunter) << c.pattern;
        enemy->release();
    }
}

TEST_F(EnemyFirebreathTest, OnlyPatternSixteenTakesSideJumpsOntoBlocks) {
    for (enPatternType pattern : {PATTERN_1, PATTERN_15, PATTERN_16, PATTERN_17}) {
        auto* enemy = new Firebreath(engine::Vec2(100, 48), pattern);
        EXPECT_EQ(enemy->TileJumpLeft(), pattern == PATTERN_16) << pattern;
        EXPECT_EQ(enemy->TileJumpRight(), pattern == PATTERN_16) << pattern;
        enemy->release();
    }
}

TEST_F(EnemyFirebreathTest, TheTurnAfterThePatrolFlowsIntoBreathing) {
    // Pattern 9 breathes six times after its first chase turn.
    auto* enemy = new Firebreath(engine::Vec2(300, 48), PATTERN_9);
    enemy->m_nPatrolTurns = 0;
    enemy->Enter(CHAR_STATE_TURN);
    enemy->SetChangeDirection(true);
    for (int i = 0; i < 120 && enemy->GetCharacterState() == CHAR_STATE_TURN; ++i) enemy->Frames(1);
    EXPECT_EQ(enemy->GetCharacterState(), CHAR_STATE_ATTACK);
    EXPECT_EQ(enemy->GetSpriteType(), 23);
    enemy->release();
}

// Enemies that walk into it turn while it turns, recovers or breathes.
TEST_F(EnemyFirebreathTest, OthersTurnAtItWhileItTurnsRecoversOrBreathes) {
    for (enCharacterState state : {CHAR_STATE_TURN, CHAR_STATE_RECOVERY, CHAR_STATE_ATTACK, CHAR_STATE_MOVE,
                                   CHAR_STATE_FALL, CHAR_STATE_SNOWBALL, CHAR_STATE_JUMP_UP}) {
        auto* enemy = new Firebreath(engine::Vec2(300, 48), PATTERN_1);
        enemy->Enter(state);
        const bool turnsOthers = state == CHAR_STATE_TURN || state == CHAR_STATE_RECOVERY || state == CHAR_STATE_ATTACK;
        EXPECT_EQ(enemy->IsCoercionTurn(), turnsOthers) << state;
        enemy->release();
    }
}

// Game frames an animation frame of this delay lasts (the frame time adds up to the delay).
int FramesOfDelay(float delay) {
    int frames = 0;
    for (float t = 0.0f; t < delay; t += EnemyStageTest::kFrame) ++frames;
    return frames;
}

// Two or more breaths after a turn pause between them on one pass of the idle picture:
// 0.1 s a frame when the draw at the turn's end is above 3 (60 of 100), else 0.5 s a frame.
TEST_F(EnemyFirebreathTest, BreathsOfOneTurnPauseByTheDrawAtItsEnd) {
    StartLevel(0);
    int shortPauses = 0, longPauses = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        const bool shortPause = std::rand() % 10 > 3;
        (shortPause ? shortPauses : longPauses) += 1;
        // Pattern 9 breathes six times after its first chase turn.
        auto* enemy = new Firebreath(engine::Vec2(300, 48), PATTERN_9);
        enemy->m_nPatrolTurns = 0;
        enemy->Enter(CHAR_STATE_TURN);
        enemy->SetChangeDirection(true);
        std::srand(seed);  // the turn's end draws first
        std::vector<int> shotFrames;
        int shots = Count(objects()->GetEnemyBullet());
        bool breathing = false;
        for (int frame = 0; frame < 1200; ++frame) {
            enemy->m_bCollBottom = true;
            enemy->Frames(1);
            if (enemy->GetCharacterState() == CHAR_STATE_ATTACK) breathing = true;
            else if (breathing) break;
            if (Count(objects()->GetEnemyBullet()) > shots) shotFrames.push_back(frame);
            shots = Count(objects()->GetEnemyBullet());
        }
        EXPECT_EQ(enemy->GetCharacterState(), CHAR_STATE_MOVE);  // walks on when spent
        ASSERT_EQ(shotFrames.size(), 6u);
        const SpritePListInfo* sheet = enemy->GetPlistInfo();
        const int breath = sheet->GetSpriteFrameCount(23) * FramesOfDelay(sheet->GetSpriteFrameDelay(23));
        const int pause = sheet->GetSpriteFrameCount(1) * FramesOfDelay(shortPause ? 0.1f : 0.5f);
        for (std::size_t i = 1; i < shotFrames.size(); ++i)
            EXPECT_NEAR(shotFrames[i] - shotFrames[i - 1], breath + pause, 2) << "breath " << i;
        enemy->release();
    }
    // Both pauses were drawn.
    EXPECT_GT(shortPauses, 0);
    EXPECT_GT(longPauses, 0);
}

// Level 20 has a platform in jump reach above x 500 and none above x 300.
TEST_F(EnemyFirebreathTest, AHunterJumpsUpTowardAPlayerLevelWithItOrHigher) {
    LoadLevel(20);
    CBasicCharObject* player = AddPlayer(engine::Vec2(100, 48));
    ASSERT_NE(player, nullptr);
    struct Case {
        enPatternType pattern;
        float above;  // the player's feet over the enemy's
        bool jump;
    };
    for (const Case& c : {Case{PATTERN_15, 150, true}, Case{PATTERN_17, 0, true}, Case{PATTERN_15, -10, false},
                          Case{PATTERN_1, 150, false}}) {
        SCOPED_TRACE(::testing::Message() << "pattern " << c.pattern << ", player " << c.above << " above");
        auto* enemy = new Firebreath(engine::Vec2(500, 48), c.pattern);
        enemy->Enter(CHAR_STATE_MOVE);
        enemy->m_nPatrolTurns = 0;
        player->SetPosition(engine::Vec2(100, enemy->GetRect(false).origin.y + c.above), true);
        enemy->Frames(1);
        EXPECT_EQ(enemy->m_bJump, c.jump);
        EXPECT_EQ(enemy->GetCharacterState(), CHAR_STATE_MOVE);
        enemy->release();
    }
}

// Blocked at a side: a pacing one jumps up to a platform in reach, a hunter neither jumps
// nor turns there; with no platform in reach either turns.
TEST_F(EnemyFirebreathTest, BlockedAtASideAPacerJumpsUpAndAHunterStandsUnlessThereIsNoWayUp) {
    LoadLevel(20);
    struct Case {
        enPatternType pattern;
        float x;
        bool jump;
        bool turn;
    };
    for (const Case& c : {Case{PATTERN_1, 500, true, false}, Case{PATTERN_15, 500, false, false},
                          Case{PATTERN_1, 300, false, true}, Case{PATTERN_16, 300, false, true}}) {
        SCOPED_TRACE(::testing::Message() << "pattern " << c.pattern << " at " << c.x);
        auto* enemy = new Firebreath(engine::Vec2(c.x, 48), c.pattern);
        enemy->Enter(CHAR_STATE_MOVE);
        enemy->m_nPatrolTurns = 0;
        enemy->m_bCollLeft = true;
        enemy->preCharacterProcess(EnemyStageTest::kFrame);
        EXPECT_EQ(enemy->m_bJump, c.jump);
        EXPECT_EQ(enemy->GetChangeDirection(), c.turn);
        enemy->release();
    }
}

// A hunter above the player breathes down once (sprite 24, one downward shot), then turns
// when the player has got behind it and walks on otherwise; at a platform end it does not
// breathe.
TEST_F(EnemyFirebreathTest, AHunterAboveThePlayerBreathesDownOnce) {
    struct Case {
        float playerDx;  // from the hunter's box left edge
        bool atEnd;
        bool breathes;
        bool turns;
    };
    const Case cases[] = {
        {30, false, true, false},   // under it, ahead of its middle: it walks on
        {2, false, true, true},     // under it, behind its middle: it turns
        {30, true, false, false},   // at a platform end: no breath
        {80, false, false, false},  // not under it
    };
    StartLevel(0);
    CBasicCharObject* player = AddPlayer(engine::Vec2(100, 48));
    ASSERT_NE(player, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerDx);
        auto* enemy = new Firebreath(engine::Vec2(300, 300), PATTERN_15, DIRECTION_RIGHT);
        enemy->Enter(CHAR_STATE_MOVE);
        enemy->m_nPatrolTurns = 0;
        enemy->m_bTileEnd = enemy->m_bPrevTileEnd = c.atEnd;
        player->SetPosition(engine::Vec2(enemy->GetRect(false).origin.x + c.playerDx, 48), false);
        const int shots = Count(objects()->GetEnemyBullet());
        enemy->Frames(1);
        ASSERT_EQ(enemy->GetCharacterState() == CHAR_STATE_ATTACK, c.breathes);
        if (!c.breathes) {
            enemy->release();
            continue;
        }
        EXPECT_EQ(enemy->GetSpriteType(), 24);
        for (int i = 0; i < 240 && enemy->GetCharacterState() == CHAR_STATE_ATTACK; ++i) enemy->Frames(1);
        ASSERT_EQ(Count(objects()->GetEnemyBullet()), shots + 1);
        auto* shot = dynamic_cast<CFireBulletObject*>(objects()->GetEnemyBullet()->last());
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->GetFireBulletType(), FIRE_BULLET_DOWN);
        EXPECT_EQ(enemy->GetCharacterState(), c.turns ? CHAR_STATE_TURN : CHAR_STATE_MOVE);
        enemy->release();
    }
}

}  // namespace
