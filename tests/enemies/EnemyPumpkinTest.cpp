// The hurry-up pumpkin: its ghost calls by pattern and its hit reaction.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "enemies/EnemyPumpkinObject.h"
#include "tests/enemies/KindProbe.h"

using enemytest::EnemyStageTest;
using enemytest::KindProbe;

namespace {

using EnemyPumpkinTest = EnemyStageTest;
using Pumpkin = KindProbe<CEnemyPumpkinObject>;

// A pumpkin whose shown frame a test reads.
class FramePumpkin : public Pumpkin {
public:
    using CEnemyPumpkinObject::m_nFrameIndex;
    using Pumpkin::Pumpkin;
};

TEST_F(EnemyPumpkinTest, GhostLimitAndCallWaitsByPattern) {
    struct Case {
        int pattern;
        int limit;
        std::vector<float> waits;  // after calls 1, 2, ...; 0: a random wait of 3 s or more
    };
    const Case cases[] = {
        {1, 4, {3, 3, 3, 3}},
        {4, 6, {3, 3, 10, 3, 3, 3}},
        {2, 6, {3, 0, 0, 0, 0}},
        // A map record may give any pattern: it acts as pattern 1.
        {0, 4, {3, 3, 3, 3}},
        {7, 4, {3, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        auto* pumpkin = new Pumpkin(engine::Vec2(300, 300), static_cast<enPatternType>(c.pattern));
        EXPECT_EQ(pumpkin->GetGhostMax(), c.limit) << c.pattern;
        EXPECT_FLOAT_EQ(pumpkin->GetCallInterval(), 10.0f) << c.pattern;
        for (std::size_t n = 0; n < c.waits.size(); ++n) {
            pumpkin->SpawnGhost();
            EXPECT_EQ(pumpkin->GetGhostCnt(), static_cast<int>(n) + 1);
            if (c.waits[n] > 0) {
                EXPECT_FLOAT_EQ(pumpkin->GetCallInterval(), c.waits[n]) << c.pattern << " call " << n + 1;
            } else {
                EXPECT_GE(pumpkin->GetCallInterval(), 3.0f) << c.pattern << " call " << n + 1;
                EXPECT_LT(pumpkin->GetCallInterval(), 20.0f) << c.pattern << " call " << n + 1;
            }
        }
        pumpkin->release();
    }
}

TEST_F(EnemyPumpkinTest, AHitMakesItBlinkTeleportHalfwayAndWalkOn) {
    StartLevel(0);
    auto* pumpkin = new FramePumpkin(engine::Vec2(300, 300), PATTERN_1);
    pumpkin->Enter(CHAR_STATE_MOVE);
    const engine::Vec2 before = pumpkin->GetPosition();
    pumpkin->HitDamage(nullptr);
    EXPECT_EQ(pumpkin->GetCharacterState(), CHAR_STATE_HIT);
    EXPECT_TRUE(pumpkin->IsBulletCollstion());
    EXPECT_TRUE(pumpkin->IsDying());  // touching it does not kill during the reaction
    EXPECT_EQ(pumpkin->GetGravityType(), GRAVITY_NONE);

    // A second hit during the reaction changes nothing; the jump comes after 0.75 s.
    // Its picture stands still meanwhile.
    const int shown = pumpkin->m_nFrameIndex;
    for (int i = 0; i < 10; ++i) {
        pumpkin->Frames(1);
        EXPECT_EQ(pumpkin->m_nFrameIndex, shown);
    }
    pumpkin->HitDamage(nullptr);
    int frames = 10;
    for (; frames < 100 && pumpkin->GetPosition() == before; ++frames) pumpkin->Frames(1);
    EXPECT_NEAR(frames / 60.0f, 0.75f, 0.02f);
    EXPECT_EQ(pumpkin->GetCharacterState(), CHAR_STATE_HIT);
    for (; frames < 200 && pumpkin->GetCharacterState() == CHAR_STATE_HIT; ++frames) pumpkin->Frames(1);
    EXPECT_NEAR(frames / 60.0f, 1.5f, 0.04f);
    EXPECT_EQ(pumpkin->GetCharacterState(), CHAR_STATE_MOVE);
    EXPECT_FALSE(pumpkin->IsBulletCollstion());
    EXPECT_EQ(pumpkin->GetGravityType(), GRAVITY_ON);
    ASSERT_NE(pumpkin->GetDefaultSprite(), nullptr);
    EXPECT_TRUE(pumpkin->GetDefaultSprite()->isVisible());
    pumpkin->release();
}

// Hit while blinking (as it is created) it may be hidden when the hit comes; it always
// walks on shown, whatever the count of blinks.
TEST_F(EnemyPumpkinTest, AfterTheJumpItWalksOnShownHowEverTheHitFoundIt) {
    StartLevel(0);
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown when hit" : "hidden when hit");
        auto* pumpkin = new Pumpkin(engine::Vec2(300, 300), PATTERN_1);
        pumpkin->Enter(CHAR_STATE_CREATE);
        ASSERT_NE(pumpkin->GetDefaultSprite(), nullptr);
        pumpkin->GetDefaultSprite()->setVisible(shown);
        pumpkin->HitDamage(nullptr);
        for (int i = 0; i < 200 && pumpkin->GetCharacterState() == CHAR_STATE_HIT; ++i) pumpkin->Frames(1);
        EXPECT_EQ(pumpkin->GetCharacterState(), CHAR_STATE_MOVE);
        EXPECT_TRUE(pumpkin->GetDefaultSprite()->isVisible());
        pumpkin->release();
    }
}

// Arriving at a platform end it turns when the way ahead is blocked, and 30 in 100 times
// when it is free.
TEST_F(EnemyPumpkinTest, AtAPlatformEndItTurnsWhenBlockedElseNowAndThen) {
    for (const bool free : {false, true}) {
        SCOPED_TRACE(free ? "way free" : "way blocked");
        int turns = 0;
        for (int seed = 0; seed < 20; ++seed) {
            std::srand(seed);
            auto* pumpkin = new Pumpkin(engine::Vec2(300, 48), PATTERN_1, DIRECTION_LEFT);
            pumpkin->Enter(CHAR_STATE_MOVE);
            pumpkin->SetMoveLeft(free);
            pumpkin->m_bTileEnd = true;
            pumpkin->m_bPrevTileEnd = false;
            pumpkin->preCharacterProcess(kFrame);
            if (pumpkin->GetChangeDirection()) ++turns;
            pumpkin->release();
        }
        if (free) {
            EXPECT_GT(turns, 0);
            EXPECT_LT(turns, 12);
        } else {
            EXPECT_EQ(turns, 20);
        }
    }
}

TEST_F(EnemyPumpkinTest, HitsAreIgnoredDuringTheSnowEvent) {
    auto* pumpkin = new Pumpkin(engine::Vec2(300, 300), PATTERN_1);
    pumpkin->Enter(CHAR_STATE_MOVE);
    game()->SetSnowEvent(true);
    pumpkin->HitDamage(nullptr);
    EXPECT_EQ(pumpkin->GetCharacterState(), CHAR_STATE_MOVE);
    game()->SetSnowEvent(false);
    pumpkin->release();
}

TEST_F(EnemyPumpkinTest, CallsOneGhostOnTheThirdLoopOfEachCall) {
    auto* pumpkin = new Pumpkin(engine::Vec2(300, 48), PATTERN_1);
    pumpkin->Enter(CHAR_STATE_MOVE);
    // Its first call is due 10 s after it came, the next 3 s after the first (pattern 1).
    pumpkin->Frames(1);
    EXPECT_EQ(pumpkin->GetCharacterState(), CHAR_STATE_MOVE);
    float calledAt = 0.0f;
    for (int call = 1; call <= 2; ++call) {
        SCOPED_TRACE(call);
        for (int i = 0; i < 700 && pumpkin->GetCharacterState() != CHAR_STATE_ATTACK; ++i) {
            pumpkin->m_bCollBottom = true;
            pumpkin->Frames(1);
        }
        ASSERT_EQ(pumpkin->GetCharacterState(), CHAR_STATE_ATTACK);
        EXPECT_NEAR(pumpkin->GetLifeTime(), call == 1 ? 10.0f : calledAt + 3.0f, 2 * kFrame);
        bool called = false;
        for (int i = 0; i < 600 && pumpkin->GetCharacterState() == CHAR_STATE_ATTACK; ++i) {
            pumpkin->Frames(1);
            if (!called && pumpkin->GetGhostCnt() == call) calledAt = pumpkin->GetLifeTime();
            called = pumpkin->GetGhostCnt() == call;
        }
        EXPECT_EQ(pumpkin->GetGhostCnt(), call);
        EXPECT_EQ(pumpkin->GetCharacterState(), CHAR_STATE_MOVE);
    }
    pumpkin->release();
}

}  // namespace
