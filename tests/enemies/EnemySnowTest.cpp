#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "enemies/EnemySnowObject.h"
#include "tests/core/FakeActivity.h"
#include "tests/enemies/KindProbe.h"
#include "tests/support/EnemyStageFixture.h"
#include "world/BasicBulletObject.h"
#include "world/SnowBallObject.h"

namespace {

class EnemySnowTest : public enemytest::EnemyStageTest {
protected:
    // The player takes the snow item: the four letters come and the event starts.
    void TakeSnowItem() {
        CBasicCharObject* player = objects()->GetPlayer();
        ASSERT_NE(player, nullptr);
        player->PickUpItem(player->GetPosition(), ITEM_SNOW);
        ASSERT_TRUE(game()->GetSnowEvent());
        ASSERT_EQ(Letters().size(), 4u);
    }
    static std::vector<CBasicEnemyObject*> Letters() {
        std::vector<CBasicEnemyObject*> letters;
        ForEachObject<CBasicEnemyObject>(objects()->GetEnemy(), [&](CBasicEnemyObject* enemy) {
            if (enemy->GetMonsterType() >= MONSTER_SNOW_S && enemy->GetMonsterType() <= MONSTER_SNOW_W)
                letters.push_back(enemy);
        });
        return letters;
    }
    // A snow hit of the given damage.
    static void Snow(CBasicEnemyObject* enemy, int damage) {
        auto* shot = new CBasicBulletObject();
        shot->SetDamage(damage);
        enemy->HitDamage(shot);
        shot->release();
    }
    static bool AllWalking() {
        for (CBasicEnemyObject* letter : Letters())
            if (letter->GetCharacterState() != CHAR_STATE_MOVE) return false;
        return !Letters().empty();
    }
};

// While the letters are out every other enemy stands still; the letters drop in, pause
// and walk.
TEST_F(EnemySnowTest, LettersWalkWhileTheOthersAreFrozen) {
    StartLevel(0);
    AddPlayer({300, 48});
    CBasicEnemyObject* bigno = AddEnemy(MONSTER_BIGNO, {560, 144}, PATTERN_1);
    ASSERT_GT(StepUntil([&] { return bigno->GetCharacterState() == CHAR_STATE_MOVE && bigno->GetCollBottom(); }, 900),
              0);
    TakeSnowItem();
    const engine::Vec2 frozen = bigno->GetPosition();
    ASSERT_GT(StepUntil(AllWalking, 300), 0);
    std::vector<float> xs;
    for (CBasicEnemyObject* letter : Letters()) xs.push_back(letter->GetPosition().x);
    Step(30);
    const std::vector<CBasicEnemyObject*> letters = Letters();
    for (std::size_t i = 0; i < letters.size(); ++i) EXPECT_NE(letters[i]->GetPosition().x, xs[i]) << i;
    EXPECT_FLOAT_EQ(bigno->GetPosition().x, frozen.x);
}

// At 6 s a letter still in play gives up: it leaves upward, the colour picture goes and
// the event ends with the last letter gone.
TEST_F(EnemySnowTest, LettersLeaveUpwardAtSixSeconds) {
    StartLevel(0);
    AddPlayer({300, 48});
    TakeSnowItem();
    CBasicEnemyObject* s = Letters().front();
    ASSERT_GT(StepUntil([&] { return s->GetCharacterState() == CHAR_STATE_LEAVE; }, 600), 0);
    EXPECT_NEAR(s->GetLifeTime(), 6.0f, 2 * kFrame);
    for (CBasicEnemyObject* letter : Letters()) {
        EXPECT_EQ(letter->GetCharacterState(), CHAR_STATE_LEAVE);
        EXPECT_TRUE(letter->IsBulletCollstion());
        EXPECT_TRUE(letter->IsDying());  // the player cannot touch it any more
    }
    const float y = s->GetPosition().y;
    Step(6);
    EXPECT_NEAR(s->GetPosition().y - y, 500.0f * 6 * kFrame, 1.0f);
    ASSERT_GT(StepUntil([] { return Letters().empty(); }, 180), 0);
    Step();
    EXPECT_FALSE(game()->GetSnowEvent());
}

class EnemySnowStay : public EnemySnowTest, public ::testing::WithParamInterface<bool> {};

// The stay ends on the frame the life time reaches 6 s, also for a full snowball; frames
// of 1/64 s add up to 6 exactly.
TEST_P(EnemySnowStay, ALetterGivesUpOnTheFrameItsLifeReachesSixSeconds) {
    const bool full = GetParam();
    constexpr float kExactFrame = 1.0f / 64.0f;
    StartLevel(0);
    AddPlayer({300, 48});
    TakeSnowItem();
    CBasicEnemyObject* s = Letters().front();
    float life = -1.0f;
    bool ball = false;
    for (int frame = 0; frame < 7 * 64 && life < 0.0f; ++frame) {
        if (full && s->GetCharacterState() == CHAR_STATE_MOVE) Snow(s, 130);
        objects()->ObjectProcess(kExactFrame);
        CCollisionManager::GetSingleton()->CollisionProcess();
        engine::AutoreleasePool::shared().drain();
        if (s->GetCharacterState() == CHAR_STATE_SNOWBALL) ball = true;
        if (s->GetCharacterState() == CHAR_STATE_LEAVE) life = s->GetLifeTime();
    }
    EXPECT_EQ(ball, full);
    EXPECT_FLOAT_EQ(life, 6.0f);
}

INSTANTIATE_TEST_SUITE_P(WalkingOrFull, EnemySnowStay, ::testing::Bool());

// A full letter ball that a rolling snowball strikes rolls on as a special ball and counts
// its letter; a partly snowed one scores the knock-out and is sent away instead of dying.
TEST_F(EnemySnowTest, StruckLettersRollOnWhenFullAndLeaveOtherwise) {
    StartLevel(0);
    AddPlayer({300, 48});
    CBasicEnemyObject* bigno = AddEnemy(MONSTER_BIGNO, {560, 144}, PATTERN_1);
    TakeSnowItem();
    ASSERT_GT(StepUntil(AllWalking, 300), 0);
    CBasicEnemyObject* s = Letters()[0];
    CBasicEnemyObject* o = Letters()[2];
    Snow(s, 130);
    Snow(o, 30);
    Step(2);  // the snowball state, then its level
    ASSERT_EQ(s->GetSnowBallLevel(), SNOWBALL_LEVEL_FULL);
    ASSERT_EQ(o->GetSnowBallLevel(), SNOWBALL_LEVEL_1);
    CSnowBallObject* ball = objects()->SpawnSnowBall(bigno, SNOWBALL_LEVEL_FULL, false);
    ASSERT_NE(ball, nullptr);
    s->HitSnowBall(ball);
    o->SetHitSnowBall(true);
    o->HitSnowBall(ball);
    Step();
    EXPECT_TRUE(game()->GetSnowAlphabet(ALPHABET_S));
    EXPECT_FALSE(game()->GetSnowAlphabet(ALPHABET_O));
    EXPECT_EQ(o->GetCharacterState(), CHAR_STATE_LEAVE);
    const std::vector<CBasicEnemyObject*> left = Letters();
    EXPECT_EQ(std::count(left.begin(), left.end(), s), 0);  // rolled away as a ball
}

// Each snowballed letter marks its letter and submits its own achievement (the letter
// rows 4-7, never the item rows 0-3).
TEST_F(EnemySnowTest, SnowballedLettersMarkTheirLettersAndSubmitTheirAchievements) {
    FakeActivity java;
    StartLevel(0);
    AddPlayer({300, 48});
    TakeSnowItem();
    ASSERT_GT(StepUntil(AllWalking, 300), 0);
    java.calls.clear();
    for (CBasicEnemyObject* letter : Letters()) objects()->SpawnSnowBall(letter, SNOWBALL_LEVEL_FULL, false);
    const enAlphabet all[] = {ALPHABET_S, ALPHABET_N, ALPHABET_O, ALPHABET_W};
    for (enAlphabet letter : all) EXPECT_TRUE(game()->GetSnowAlphabet(letter)) << letter;
    std::vector<std::string> expected;
    for (int row = 4; row <= 7; ++row)
        expected.push_back(std::string("submitAchievement (Ljava/lang/String;I)V \"") + GetAchievementId(row) +
                           "\" 100");
    EXPECT_EQ(java.calls, expected);
}

// On the last level a letter comes at its point, lands, pauses 0.5 s and leaves at once.
TEST_F(EnemySnowTest, OnTheLastLevelALetterLeavesAsSoonAsItHasLanded) {
    StartLevel(49);
    objects()->SpawnEnemy({300, 300}, MONSTER_SNOW_N, PATTERN_1, DIRECTION_LEFT);
    CBasicEnemyObject* n = Letters().front();
    EXPECT_LT(n->GetPosition().y, 400.0f);
    const int frames = StepUntil([&] { return n->GetCharacterState() == CHAR_STATE_LEAVE; }, 600);
    ASSERT_GT(frames, 0);
    EXPECT_TRUE(n->GetCollBottom() || n->GetPosition().y < 300.0f);
}

// A snowed letter at each bound of its gauge (a frame of no time, so nothing melts): below
// 4 it breaks free, up to 34 it is at level 1, to 51 at 2, to 64 at 3, above it is full.
TEST_F(EnemySnowTest, ASnowedLettersLevelByItsGaugeAtTheBounds) {
    struct Case {
        float gauge;
        int level;  // -1: breaks free
    };
    const Case cases[] = {{3.9f, -1}, {4, 1}, {34, 1}, {34.5f, 2}, {51, 2}, {51.5f, 3}, {64, 3}, {64.5f, 4}, {130, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gauge);
        auto* letter = new enemytest::KindProbe<CEnemySnowObject>(engine::Vec2(300, 48), PATTERN_1);
        letter->Enter(CHAR_STATE_SNOWBALL);
        letter->m_fSnowGauge = c.gauge;
        letter->preCharacterProcess(0.0f);
        letter->afterCharacterProcess(0.0f);
        if (c.level < 0) {
            EXPECT_EQ(letter->GetCharacterState(), CHAR_STATE_RECOVERY);
            EXPECT_FLOAT_EQ(letter->GetSnowGauge(), 0.0f);
        } else {
            EXPECT_EQ(letter->GetCharacterState(), CHAR_STATE_SNOWBALL);
            EXPECT_EQ(letter->GetSnowBallLevel(), c.level);
        }
        letter->release();
    }
}

}  // namespace
