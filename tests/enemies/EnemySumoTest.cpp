#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "enemies/EnemySumoObject.h"
#include "tests/support/EnemyStageFixture.h"
#include "world/BasicBulletObject.h"
#include "world/BasicItemObject.h"
#include "world/SumoFireBulletObject.h"

namespace {

class EnemySumoTest : public enemytest::EnemyStageTest {
protected:
    // A sumo on the bottom floor of level 0, walking once it has faded in.
    CBasicEnemyObject* WalkingSumo(enPatternType pattern = PATTERN_1) {
        StartLevel(0);
        CBasicEnemyObject* sumo = AddEnemy(MONSTER_SUMO, {100, 48}, pattern);
        EXPECT_NE(sumo, nullptr);
        if (sumo == nullptr) return nullptr;
        EXPECT_GT(StepUntil([&] { return sumo->GetCharacterState() == CHAR_STATE_MOVE; }, 400), 0);
        return sumo;
    }
    // Compares addresses only: a removed enemy is freed.
    static bool InEnemyList(const CBasicEnemyObject* enemy) {
        bool found = false;
        ForEachObject<CBasicEnemyObject>(objects()->GetEnemy(),
                                         [&](CBasicEnemyObject* e) { found = found || e == enemy; });
        return found;
    }
    static int ItemsOf(enItemType type) {
        int n = 0;
        ForEachObject<CBasicItemObject>(objects()->GetItem(), [&](CBasicItemObject* item) {
            if (item->GetItemType() == type) ++n;
        });
        return n;
    }
};

// It appears on the spot: hidden for 4 s, blinking to 5 s, and shots pass through it
// meanwhile.
TEST_F(EnemySumoTest, AppearsOnTheSpotAfterFiveSeconds) {
    StartLevel(0);
    CBasicEnemyObject* sumo = AddEnemy(MONSTER_SUMO, {100, 48}, PATTERN_1);
    ASSERT_NE(sumo, nullptr);
    EXPECT_NEAR(sumo->GetRect(false).origin.y, 48.0f, 0.5f);
    EXPECT_FALSE(sumo->GetDefaultSprite()->isVisible());
    EXPECT_TRUE(sumo->IsBulletCollstion());
    EXPECT_TRUE(sumo->IsBallCollstion());
    const int frames = StepUntil([&] { return sumo->GetCharacterState() == CHAR_STATE_MOVE; }, 400);
    EXPECT_NEAR(frames * kFrame, 5.0f, 2 * kFrame);
    EXPECT_TRUE(sumo->GetDefaultSprite()->isVisible());
    EXPECT_FALSE(sumo->IsBulletCollstion());
}

// One snow shot kills it: it blinks for 0.7 s, vanishes and leaves the sumo item; its snow
// never changes; its flame goes with it. A rolling snowball kills it the same way, with no
// knock-out points or roll.
TEST_F(EnemySumoTest, DiesFromOneHitAndLeavesTheSumoItem) {
    for (bool byBall : {false, true}) {
        SCOPED_TRACE(byBall ? "rolling snowball" : "snow shot");
        CBasicEnemyObject* sumo = WalkingSumo();
        ASSERT_NE(sumo, nullptr);
        const int score = game()->GetStageScore();
        const int effects = Count(objects()->GetEffect());  // its snow layer and its flame
        if (byBall) {
            sumo->SetHitSnowBall(true);
            sumo->HitSnowBall(nullptr);
            EXPECT_FALSE(sumo->GetHitSnowBall());
        } else {
            auto* shot = new CBasicBulletObject();
            shot->SetDamage(10);
            sumo->HitDamage(shot);
            shot->release();
        }
        EXPECT_EQ(sumo->GetCharacterState(), CHAR_STATE_DEAD);
        EXPECT_TRUE(sumo->IsBulletCollstion());
        EXPECT_EQ(sumo->GetSnowBallLevel(), SNOWBALL_LEVEL_NONE);
        const int frames = StepUntil([&] { return ItemsOf(ITEM_SUMO) == 1; }, 120);
        EXPECT_NEAR(frames * kFrame, 0.7f, 3 * kFrame);
        EXPECT_FALSE(InEnemyList(sumo));
        Step();
        EXPECT_EQ(Count(objects()->GetEffect()), effects - 2) << "its flame or snow layer stayed on screen";
        EXPECT_EQ(game()->GetStageScore(), score);
        objects()->RemoveAllObject(REMOVE_ALL);
    }
}

// During the snow-letter event snow shots no longer hurt it.
TEST_F(EnemySumoTest, SnowShotsPassHarmlesslyDuringTheLetterEvent) {
    CBasicEnemyObject* sumo = WalkingSumo();
    ASSERT_NE(sumo, nullptr);
    game()->SetSnowEvent(true);
    auto* shot = new CBasicBulletObject();
    shot->SetDamage(10);
    sumo->HitDamage(shot);
    shot->release();
    EXPECT_EQ(sumo->GetCharacterState(), CHAR_STATE_MOVE);
}

struct Volleys {
    enPatternType pattern;
    float first, then;
};

class EnemySumoVolleys : public EnemySumoTest, public ::testing::WithParamInterface<Volleys> {};

// It stamps after 2.5 s of walking, then every 2.5 s, or 3 s and 3.5 s for patterns 2 and 3;
// only walking time counts. Each volley fires three or four flames and hides the flame.
TEST_P(EnemySumoVolleys, StampsOnItsPatternsInterval) {
    const Volleys c = GetParam();
    CBasicEnemyObject* sumo = WalkingSumo(c.pattern);
    ASSERT_NE(sumo, nullptr);
    float walked = 0.0f;
    std::vector<float> volleys;
    std::vector<int> flames;  // the first flames fired in each attack
    int lastState = sumo->GetCharacterState();
    for (int frame = 0; frame < 60 * 20 && volleys.size() < 3; ++frame) {
        const int bullets = Count(objects()->GetEnemyBullet());
        Step();
        const int state = sumo->GetCharacterState();
        if (state == CHAR_STATE_MOVE) walked += kFrame;
        if (state == CHAR_STATE_ATTACK && lastState != CHAR_STATE_ATTACK) {
            volleys.push_back(walked);
            walked = 0.0f;
            flames.push_back(0);
        }
        const int fired = Count(objects()->GetEnemyBullet()) - bullets;
        if (state == CHAR_STATE_ATTACK && fired > 0 && flames.back() == 0) flames.back() = fired;
        lastState = state;
    }
    // The loop stops as the third attack begins, before its flames.
    ASSERT_EQ(flames.size(), 3u);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(flames[i] == 3 || flames[i] == 4) << flames[i];
    ASSERT_EQ(volleys.size(), 3u);
    EXPECT_NEAR(volleys[0], c.first, 2.5f * kFrame);
    EXPECT_NEAR(volleys[1], c.then, 2.5f * kFrame);
    EXPECT_NEAR(volleys[2], c.then, 2.5f * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Patterns, EnemySumoVolleys,
                         ::testing::Values(Volleys{PATTERN_1, 2.5f, 2.5f}, Volleys{PATTERN_2, 2.5f, 3.0f},
                                           Volleys{PATTERN_3, 2.5f, 3.5f}));

// A seed whose first draw modulo 8 is roll.
unsigned SeedDrawingOf8(int roll) {
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        if (std::rand() % 8 == roll) return seed;
    }
}

// Each stamp fires one volley by its draw: 0-3 leave out the arc of that number, 4-7 fire
// all four, and none comes twice.
TEST_F(EnemySumoTest, EachStampFiresOneVolleyOfTheArcsItsDrawGives) {
    CBasicEnemyObject* sumo = WalkingSumo(PATTERN_1);
    ASSERT_NE(sumo, nullptr);
    for (int roll = 0; roll < 8; ++roll) {
        SCOPED_TRACE(::testing::Message() << "roll " << roll);
        ASSERT_GT(StepUntil([&] { return sumo->GetCharacterState() == CHAR_STATE_ATTACK; }, 60 * 4), 0);
        std::set<const CBasicBulletObject*> before;
        ForEachObject<CBasicBulletObject>(objects()->GetEnemyBullet(),
                                          [&](CBasicBulletObject* b) { before.insert(b); });
        std::srand(SeedDrawingOf8(roll));
        std::multiset<int> arcs;
        while (sumo->GetCharacterState() == CHAR_STATE_ATTACK) {
            Step();
            ForEachObject<CBasicBulletObject>(objects()->GetEnemyBullet(), [&](CBasicBulletObject* shot) {
                auto* flame = dynamic_cast<CSumoFireBulletObject*>(shot);
                if (before.insert(shot).second && flame) arcs.insert(flame->GetSumoFireBulletType());
            });
        }
        std::multiset<int> expected{SUMO_FIRE_1, SUMO_FIRE_2, SUMO_FIRE_3, SUMO_FIRE_4};
        if (roll < 4) expected.erase(roll);
        EXPECT_EQ(arcs, expected);
    }
}

}  // namespace

// Two sumos walking into each other pass through one another: a sumo takes no part in
// enemy contact.
TEST_F(EnemySumoTest, TwoSumosWalkingIntoEachOtherPassThrough) {
    StartLevel(0);
    CBasicEnemyObject* left = AddEnemy(MONSTER_SUMO, {200, 48}, PATTERN_1, DIRECTION_RIGHT);
    CBasicEnemyObject* right = AddEnemy(MONSTER_SUMO, {260, 48}, PATTERN_1, DIRECTION_LEFT);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    ASSERT_GT(StepUntil([&] { return left->GetCharacterState() == CHAR_STATE_MOVE; }, 400), 0);
    const int frames = StepUntil(
        [&] {
            EXPECT_EQ(left->GetDirectionState(), DIRECTION_RIGHT);
            EXPECT_EQ(right->GetDirectionState(), DIRECTION_LEFT);
            return left->GetPosition().x > right->GetPosition().x + 40;
        },
        60 * 10);
    EXPECT_GT(frames, 0) << "they never passed each other";
}
