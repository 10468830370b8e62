// What every enemy kind shares through the enemy base, once over a table of the kinds:
// the drop-in, landing wait and walk, the snow gauge and its levels, melting and recovery,
// the full snowball pushed and kicked, the knock-out flight ending in removal on every floor
// layout, the carried item, and the effects an enemy holds leaving with it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/BasicEnemyObject.h"
#include "tests/support/EnemyStageFixture.h"
#include "world/BasicBulletObject.h"
#include "world/BasicEffectObject.h"
#include "world/BasicItemObject.h"

using enemytest::EnemyStageTest;

namespace {

// A snow shot of a chosen damage.
class TestShot : public CBasicBulletObject {
public:
    explicit TestShot(int damage) { SetDamage(damage); }
};

// Hits an enemy with one shot of that damage.
void Hit(CBasicEnemyObject* enemy, int damage) {
    auto* shot = new TestShot(damage);
    enemy->HitDamage(shot);
    shot->release();
}

// ---------------------------------------------------------------------------
// The table of kinds: adding a kind is adding a row. Each row's pattern keeps the base's
// drop-in, walk and snow behaviour for that kind.
struct sKindRow {
    const char* name;
    enMonsterType type;
    enPatternType pattern;
    float homeX;  // patrol centre to the right of the spawn point
};

const sKindRow kKinds[] = {
    {"Bigno", MONSTER_BIGNO, PATTERN_1, 15},       {"Beast", MONSTER_BEAST, PATTERN_1, 15},
    {"Dash", MONSTER_DASH, PATTERN_1, 15},         {"FireBall", MONSTER_FIREBALL, PATTERN_1, 15},
    {"Firebreath", MONSTER_FIREBREATH, PATTERN_1, 24}, {"Ninja", MONSTER_NINJA, PATTERN_1, 24},
};

void PrintTo(const sKindRow& row, std::ostream* out) { *out << row.name; }

std::string KindName(const ::testing::TestParamInfo<sKindRow>& info) { return info.param.name; }

class EnemyKindTest : public EnemyStageTest, public ::testing::WithParamInterface<sKindRow> {
protected:
    static constexpr float kFloorTop = 48.0f;  // the bottom floor of every generated level

    // Spawns the row's kind over the bottom floor of level 0 and lets it land.
    CBasicEnemyObject* SpawnLanded(float x, enDirectionState facing = DIRECTION_LEFT) {
        LoadLevel(0);
        CBasicEnemyObject* enemy = AddEnemy(GetParam().type, engine::Vec2(x, kFloorTop), GetParam().pattern, facing);
        if (enemy == nullptr) return nullptr;
        const int frames = StepUntil([&] { return enemy->GetCollBottom(); }, 600);
        EXPECT_GT(frames, 0) << "never landed";
        return enemy;
    }
    // Steps until the enemy walks on the ground.
    static bool WalkOn(CBasicEnemyObject* enemy) {
        return StepUntil([&] { return enemy->GetCharacterState() == CHAR_STATE_MOVE && enemy->GetCollBottom(); },
                         120) > 0;
    }
};

TEST_P(EnemyKindTest, DropsInFrom672AboveLandsWaitsHalfASecondThenWalks) {
    LoadLevel(0);
    const engine::Vec2 spawn(300, kFloorTop);
    CBasicEnemyObject* enemy = AddEnemy(GetParam().type, spawn, GetParam().pattern);
    ASSERT_NE(enemy, nullptr);
    // The spawn point is the collision rectangle's lower-left corner, lifted by 672.
    EXPECT_EQ(enemy->GetRect(false).origin, engine::Vec2(spawn.x, spawn.y + 672));
    EXPECT_FALSE(enemy->GetTileCollision());
    EXPECT_EQ(enemy->GetHomePosition(), engine::Vec2(spawn.x + GetParam().homeX, spawn.y + 100));

    Step();
    EXPECT_EQ(enemy->GetCharacterState(), CHAR_STATE_MOVE) << "idle asks for walking in its first step";
    Step();
    EXPECT_EQ(enemy->GetCharacterState(), CHAR_STATE_FALL);
    // It passes every platform above its home point (level 0 has two over x 300).
    bool throughPlatforms = true;
    const int landed = StepUntil(
        [&] {
            if (enemy->GetPosition().y > enemy->GetHomePosition().y && enemy->GetTileCollision())
                throughPlatforms = false;
            return enemy->GetCollBottom();
        },
        600);
    ASSERT_GT(landed, 0);
    EXPECT_TRUE(throughPlatforms);
    EXPECT_FLOAT_EQ(enemy->GetRect(false).origin.y, kFloorTop);

    // The landing wait: standing still for 0.5 s, then walking on.
    const float x = enemy->GetPosition().x;
    Step(28);
    EXPECT_FLOAT_EQ(enemy->GetPosition().x, x) << "moved during the landing wait";
    EXPECT_EQ(enemy->GetCharacterState(), CHAR_STATE_FALL);
    EXPECT_TRUE(WalkOn(enemy));
    Step(10);
    EXPECT_NE(enemy->GetPosition().x, x) << "did not walk after the wait";
}

TEST_P(EnemyKindTest, SnowGaugeGivesTheLevelAndTheSnowballState) {
    struct Case {
        std::vector<int> shots;
        float gauge;  // right after the hits
        int level;    // shown two frames later
    };
    const Case cases[] = {
        {{20}, 20, 1}, {{40}, 40, 2}, {{20, 20}, 40, 2}, {{60}, 60, 3}, {{64}, 64, 3},
        {{65}, 130, 4}, {{30, 30, 10}, 130, 4}, {{200}, 130, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.shots));
        CBasicEnemyObject* enemy = SpawnLanded(300);
        ASSERT_NE(enemy, nullptr);
        for (int damage : c.shots) Hit(enemy, damage);
        EXPECT_FLOAT_EQ(enemy->GetSnowGauge(), c.gauge);
        Step(2);
        EXPECT_EQ(enemy->GetCharacterState(), CHAR_STATE_SNOWBALL);
        EXPECT_EQ(enemy->GetSnowBallLevel(), c.level);
        // A full snowball is drawn by its snow layer alone.
        ASSERT_NE(enemy->GetSnowEffect(), nullptr);
        EXPECT_EQ(enemy->GetSnowEffect()->GetDefaultSprite()->isVisible(), true);
        EXPECT_EQ(enemy->GetDefaultSprite()->isVisible(), c.level != 4);
        objects()->RemoveAllObject(REMOVE_ALL);
    }
}

TEST_P(EnemyKindTest, FullSnowMeltsAtTheRecordRateThenRecoversAndWalks) {
    for (const float window : {0.0f, 2.0f}) {
        SCOPED_TRACE(window);
        CBasicEnemyObject* enemy = SpawnLanded(300);
        ASSERT_NE(enemy, nullptr);
        const float rate = static_cast<float>(enemy->GetCharacterData().nSwRcv);
        ASSERT_GT(rate, 0.0f);
        Hit(enemy, 65);
        enemy->SetFireWallRecoveryMax(window);
        Step(2);
        // The snowball state clears a window opened before it; open it again inside it.
        enemy->SetFireWallRecoveryMax(window);
        const int frames = StepUntil([&] { return enemy->GetCharacterState() == CHAR_STATE_RECOVERY; }, 60 * 60);
        ASSERT_GT(frames, 0);
        // 126 units melt at the rate, twice as fast inside the window.
        const float doubled = std::fmin(window, 126.0f / (2 * rate));
        const float expected = doubled + (126.0f - 2 * rate * doubled) / rate;
        EXPECT_NEAR(frames * kFrame, expected, 0.1f);
        EXPECT_EQ(enemy->GetSnowBallLevel(), 0);
        EXPECT_FLOAT_EQ(enemy->GetSnowGauge(), 0.0f);
        EXPECT_TRUE(WalkOn(enemy)) << "no walk after the recovery picture";
        objects()->RemoveAllObject(REMOVE_ALL);
    }
}

TEST_P(EnemyKindTest, FullSnowballIsPushedByThePlayerAndKickedIntoARollingBall) {
    CBasicEnemyObject* enemy = SpawnLanded(300);
    ASSERT_NE(enemy, nullptr);
    Hit(enemy, 65);
    Step(3);
    ASSERT_EQ(enemy->GetSnowBallLevel(), 4);
    // The player walks into the ball from its right.
    const engine::Rect ball = enemy->GetRect(false);
    CBasicCharObject* player = AddPlayer(engine::Vec2(ball.origin.x + ball.size.width + 10, kFloorTop));
    ASSERT_NE(player, nullptr);
    StepUntil([&] { return player->GetCollBottom(); }, 120);
    const float x = enemy->GetPosition().x;
    player->SetDirectionState(DIRECTION_LEFT);
    player->SetMove(true);
    player->Act_Move();
    Step(40);
    EXPECT_LT(enemy->GetPosition().x, x - 10) << "the ball was not pushed";
    ASSERT_EQ(player->GetSnowBallEnemy(), enemy);

    CObjectHandle<CBasicEnemyObject> handle(enemy);
    player->Act_AttackSnowBall();
    Step(3);
    EXPECT_EQ(handle.Get(), nullptr) << "the kicked enemy is still there";
    EXPECT_EQ(Count(objects()->GetSnowBall()), 1);
}

// Knock-out flights on every floor layout: a full floor, slopes, a hole, a hole and a slope.
TEST_P(EnemyKindTest, KnockOutFlightEndsDeadAndRemovedOnEveryFloorLayout) {
    struct Layout {
        int level;
        std::vector<float> xs;
    };
    const Layout layouts[] = {
        {0, {20, 300, 620}}, {2, {40, 300, 600}}, {3, {200, 460, 600}}, {7, {40, 460, 620}},
    };
    for (const Layout& layout : layouts) {
        for (float x : layout.xs) {
            SCOPED_TRACE("level " + std::to_string(layout.level) + " x " + std::to_string(x));
            LoadLevel(layout.level);
            CBasicEnemyObject* enemy = AddEnemy(GetParam().type, engine::Vec2(x, 400), GetParam().pattern);
            ASSERT_NE(enemy, nullptr);
            StepUntil([&] { return enemy->GetCollBottom(); }, 600);
            CObjectHandle<CBasicEnemyObject> handle(enemy);
            enemy->SetHitSnowBall(true);
            enemy->HitSnowBall(nullptr);
            Step();
            EXPECT_EQ(enemy->GetCharacterState(), CHAR_STATE_DYING);
            bool wasDead = false;
            const int frames = StepUntil(
                [&] {
                    if (handle.Get() == nullptr) return true;
                    wasDead = wasDead || handle.Get()->GetCharacterState() == CHAR_STATE_DEAD;
                    return false;
                },
                60 * 30);
            EXPECT_GT(frames, 0) << "still flying after 30 s";
            EXPECT_TRUE(wasDead);
            // Knocked out without a ball it still leaves an item of some kind.
            EXPECT_EQ(Count(objects()->GetItem()), 1);
            objects()->RemoveAllObject(REMOVE_ALL);
        }
    }
}

TEST_P(EnemyKindTest, KnockedOutEnemyDropsTheItemItCarries) {
    CBasicEnemyObject* enemy = SpawnLanded(300);
    ASSERT_NE(enemy, nullptr);
    enemy->SetItemType(ITEM_P1000);
    CObjectHandle<CBasicEnemyObject> handle(enemy);
    enemy->SetHitSnowBall(true);
    enemy->HitSnowBall(nullptr);
    ASSERT_GT(StepUntil([&] { return handle.Get() == nullptr; }, 60 * 30), 0);
    ASSERT_EQ(Count(objects()->GetItem()), 1);
    auto* item = static_cast<CBasicItemObject*>(objects()->GetItem()->objectAt(0));
    EXPECT_EQ(item->GetItemType(), ITEM_P1000);
}

TEST_P(EnemyKindTest, EffectsItHoldsLeaveWithIt) {
    // Leaving by itself after a knock-out, or taken out by the object manager.
    for (const bool knockedOut : {true, false}) {
        SCOPED_TRACE(knockedOut);
        CBasicEnemyObject* enemy = SpawnLanded(300);
        ASSERT_NE(enemy, nullptr);
        CObjectHandle<CBasicEffectObject> layer(enemy->GetSnowEffect());
        ASSERT_NE(layer.Get(), nullptr);
        CObjectHandle<CBasicEnemyObject> handle(enemy);
        if (knockedOut) {
            enemy->SetHitSnowBall(true);
            enemy->HitSnowBall(nullptr);
        } else {
            objects()->AddRemoveEnemy(enemy);
        }
        ASSERT_GT(StepUntil([&] { return handle.Get() == nullptr; }, 60 * 30), 0);
        Step();
        EXPECT_EQ(layer.Get(), nullptr) << "the snow layer outlived its enemy";
        objects()->RemoveAllObject(REMOVE_ALL);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EnemyKindTest, ::testing::ValuesIn(kKinds), KindName);

}  // namespace
