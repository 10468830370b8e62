// What the enemy kinds share through the enemy base, once over a table of every kind: the
// drop-in, landing wait and walk, the snow gauge and its levels, melting and recovery, the
// full snowball pushed and kicked, the knock-out ending in removal on every floor layout
// (with the death flight where a kind flies it), the carried item, the effects an enemy
// holds leaving with it, and the wrap from below the screen to its top. Each row says
// which of these its kind keeps; the others it changes, and its own test covers them.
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
// The table of kinds: adding a kind is adding a row. A row names the shared behaviours its
// kind keeps; guards come in through the guard spawner as the bosses send them.
enum : unsigned {
    DROP_IN = 1u << 0,       // drops in from 672 above, lands, waits 0.5 s, walks
    SNOW = 1u << 1,          // the snow gauge gives the level and the snowball state
    MELT = 1u << 2,          // melts at the record rate (doubled in a window), recovers, walks
    PUSH_KICK = 1u << 3,     // a full snowball is pushed and kicked into a rolling ball
    KNOCK_OUT = 1u << 4,     // a knock-out ends dead and removed on every floor layout
    DEATH_FLIGHT = 1u << 5,  // ... after the dying flight
    CARRIED_ITEM = 1u << 6,  // a knocked-out enemy leaves the item it carries
    HELD_EFFECTS = 1u << 7,  // the effects it holds leave with it
    WRAP = 1u << 8,          // below y -70 it comes back at y 710
    MAP_KIND = DROP_IN | SNOW | MELT | PUSH_KICK | KNOCK_OUT | DEATH_FLIGHT | CARRIED_ITEM | HELD_EFFECTS | WRAP,
};

struct sKindRow {
    const char* name;
    enMonsterType type;
    enPatternType pattern;
    float homeX;  // patrol centre to the right of the spawn point
    unsigned shares;
    // Guards: spawned through the guard spawner with this flight and floor, from dx to
    // the side of the asked point at height y above the floor, facing as given (none: as asked).
    bool guard = false;
    enTransType trans = static_cast<enTransType>(0);
    int floor = -1;
    float dx = 0;
    float y = 0;
    enDirectionState facing = DIRECTION_NONE;
};

const sKindRow kKinds[] = {
    {"Bigno", MONSTER_BIGNO, PATTERN_1, 15, MAP_KIND},
    {"Beast", MONSTER_BEAST, PATTERN_1, 15, MAP_KIND},
    {"Dash", MONSTER_DASH, PATTERN_1, 15, MAP_KIND},
    {"FireBall", MONSTER_FIREBALL, PATTERN_1, 15, MAP_KIND},
    {"Firebreath", MONSTER_FIREBREATH, PATTERN_1, 24, MAP_KIND},
    {"Ninja", MONSTER_NINJA, PATTERN_1, 24, MAP_KIND},
    // Perches instead of walking, and its recovery ends perched.
    {"Owl", MONSTER_OWL, PATTERN_1, 15, MAP_KIND & ~(DROP_IN | MELT)},
    // Shows itself while dropping in, melts without the fire window, and leaves upward.
    {"LetterS", MONSTER_SNOW_S, PATTERN_1, 0, SNOW | PUSH_KICK | CARRIED_ITEM | HELD_EFFECTS | WRAP},
    {"LetterW", MONSTER_SNOW_W, PATTERN_1, 0, SNOW | PUSH_KICK | CARRIED_ITEM | HELD_EFFECTS | WRAP},
    // Never snowed: it teleports, or it is untouchable.
    {"Pumpkin", MONSTER_PUMPKIN, PATTERN_1, 0, WRAP},
    {"Ghost", MONSTER_GHOST, PATTERN_1, 0, WRAP},
    // One hit kills it; it still leaves what it carries.
    {"Sumo", MONSTER_SUMO, PATTERN_1, 24, CARRIED_ITEM | HELD_EFFECTS | WRAP},
    // Guards stop dead where a ball strikes them, except the chasing ones, which fly.
    {"Gud10", MONSTER_GUD10, PATTERN_NONE, 0, MAP_KIND & ~(DROP_IN | DEATH_FLIGHT | KNOCK_OUT), true,
     static_cast<enTransType>(0), 1, 0, 72},
    {"Gud20", MONSTER_GUD20, PATTERN_NONE, 0, MAP_KIND & ~DROP_IN, true, static_cast<enTransType>(0), -1, 0, 72},
    {"Gud30", MONSTER_GUD30, PATTERN_NONE, 0, MAP_KIND & ~(DROP_IN | DEATH_FLIGHT | KNOCK_OUT), true, TRANS_BOSS30_04,
     1, -96, 100, DIRECTION_RIGHT},
    {"Gud40", MONSTER_GUD40, PATTERN_NONE, 0, MAP_KIND & ~DROP_IN, true, static_cast<enTransType>(0), -1, 0, 72},
    // Removed at y 0 instead of wrapping.
    {"Gud50", MONSTER_GUD50, PATTERN_NONE, 0, MAP_KIND & ~(DROP_IN | DEATH_FLIGHT | KNOCK_OUT | WRAP), true,
     static_cast<enTransType>(0), -1, 0, 72},
    // Ignites instead of taking snow.
    {"FireBomb", MONSTER_GUD40_FIRE, PATTERN_NONE, 0, HELD_EFFECTS | WRAP, true, TRANS_BOSS40_01, -1, -150, 72,
     DIRECTION_RIGHT},
};

void PrintTo(const sKindRow& row, std::ostream* out) { *out << row.name; }

std::string KindName(const ::testing::TestParamInfo<sKindRow>& row) { return row.param.name; }

std::vector<sKindRow> KindsSharing(unsigned behaviour) {
    std::vector<sKindRow> rows;
    for (const sKindRow& row : kKinds) {
        if (row.shares & behaviour) rows.push_back(row);
    }
    return rows;
}

class EnemyKindTest : public EnemyStageTest, public ::testing::WithParamInterface<sKindRow> {
protected:
    static constexpr float kFloorTop = 48.0f;  // the bottom floor of every generated level

    // Spawns the row's kind as it enters a stage: a map kind dropping in over the point, a
    // guard thrown toward it.
    CBasicEnemyObject* Spawn(const engine::Vec2& point, enDirectionState facing = DIRECTION_LEFT) {
        const sKindRow& row = GetParam();
        // Sumos alone leave the stage at once: another enemy keeps it going.
        if (row.type == MONSTER_SUMO) AddEnemy(MONSTER_BIGNO, engine::Vec2(600, kFloorTop), PATTERN_1);
        if (!row.guard) return AddEnemy(row.type, point, row.pattern, facing);
        objects()->SpawnGud(engine::Vec2(point.x + row.dx, point.y + row.y), row.type, row.floor, row.trans,
                            row.facing != DIRECTION_NONE ? row.facing : facing);
        engine::Array* list = objects()->GetEnemy();
        if (list == nullptr || list->count() == 0) return nullptr;
        return static_cast<CBasicEnemyObject*>(list->objectAt(list->count() - 1));
    }
    // Spawns the row's kind over the bottom floor of level 0 and lets it land.
    CBasicEnemyObject* SpawnLanded(float x, enDirectionState facing = DIRECTION_LEFT) {
        LoadLevel(0);
        CObjectHandle<CBasicEnemyObject> enemy(Spawn(engine::Vec2(x, kFloorTop), facing));
        const int frames = StepUntil([&] { return enemy.Get() == nullptr || enemy.Get()->GetCollBottom(); }, 600);
        EXPECT_NE(enemy.Get(), nullptr) << "gone before it landed";
        EXPECT_GT(frames, 0) << "never landed";
        return enemy.Get();
    }
    // Steps until the enemy walks on the ground.
    static bool WalkOn(CBasicEnemyObject* enemy) {
        return StepUntil([&] { return enemy->GetCharacterState() == CHAR_STATE_MOVE && enemy->GetCollBottom(); }, 120) >
               0;
    }
};

// One suite per shared behaviour, each over the kinds that keep it.
class DropIn : public EnemyKindTest {};
class Snow : public EnemyKindTest {};
class Melt : public EnemyKindTest {};
class PushKick : public EnemyKindTest {};
class KnockOut : public EnemyKindTest {};
class CarriedItem : public EnemyKindTest {};
class HeldEffects : public EnemyKindTest {};
class Wrap : public EnemyKindTest {};

TEST_P(DropIn, From672AboveLandsWaitsHalfASecondThenWalks) {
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

TEST_P(Snow, GaugeGivesTheLevelAndTheSnowballState) {
    struct Case {
        std::vector<int> shots;
        float gauge;  // right after the hits
        int level;    // shown two frames later
    };
    const Case cases[] = {
        {{20}, 20, 1}, {{40}, 40, 2},  {{20, 20}, 40, 2},      {{60}, 60, 3},
        {{64}, 64, 3}, {{65}, 130, 4}, {{30, 30, 10}, 130, 4}, {{200}, 130, 4},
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

TEST_P(Melt, FullSnowMeltsAtTheRecordRateThenRecoversAndWalks) {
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
        // The stage-20 guard breaks free under its snowball picture.
        EXPECT_EQ(enemy->GetSpriteType(), GetParam().type == MONSTER_GUD20 ? CBasicEnemyObject::SPRITE_ENEMY_SNOWED
                                                                           : CBasicEnemyObject::SPRITE_ENEMY_RECOVERY);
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

// Fire before the full snowball: the snowball closes the fast-melt window opened before
// it, so the ball melts at the record rate alone.
TEST_P(Melt, FullSnowballClosesAFireWindowOpenedBeforeIt) {
    CBasicEnemyObject* enemy = SpawnLanded(300);
    ASSERT_NE(enemy, nullptr);
    const float rate = static_cast<float>(enemy->GetCharacterData().nSwRcv);
    ASSERT_GT(rate, 0.0f);
    enemy->SetFireWallRecoveryMax(30.0f);
    Hit(enemy, 65);
    const int frames = StepUntil([&] { return enemy->GetCharacterState() == CHAR_STATE_RECOVERY; }, 60 * 60);
    ASSERT_GT(frames, 0);
    // Inside the window the 126 units go in half the time: the stage-20 guard keeps the
    // window until its recovery.
    const bool kept = GetParam().type == MONSTER_GUD20;
    EXPECT_NEAR(frames * kFrame, 126.0f / (kept ? 2 * rate : rate), 0.1f);
}

TEST_P(PushKick, FullSnowballIsPushedByThePlayerAndKickedIntoARollingBall) {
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

// Knock-outs on every floor layout: a full floor, slopes, a hole, a hole and a slope.
TEST_P(KnockOut, EndsDeadAndRemovedOnEveryFloorLayout) {
    struct Layout {
        int level;
        std::vector<float> xs;
    };
    const Layout layouts[] = {
        {0, {20, 300, 620}},
        {2, {40, 300, 600}},
        {3, {200, 460, 600}},
        {7, {40, 460, 620}},
    };
    for (const Layout& layout : layouts) {
        for (float x : layout.xs) {
            SCOPED_TRACE("level " + std::to_string(layout.level) + " x " + std::to_string(x));
            LoadLevel(layout.level);
            CBasicEnemyObject* enemy = Spawn(engine::Vec2(x, 400));
            ASSERT_NE(enemy, nullptr);
            StepUntil([&] { return enemy->GetCollBottom(); }, 600);
            CObjectHandle<CBasicEnemyObject> handle(enemy);
            enemy->SetHitSnowBall(true);
            enemy->HitSnowBall(nullptr);
            Step();
            if (GetParam().shares & DEATH_FLIGHT) {
                EXPECT_EQ(enemy->GetCharacterState(), CHAR_STATE_DYING);
            }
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

TEST_P(CarriedItem, AKnockedOutEnemyLeavesIt) {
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

TEST_P(HeldEffects, LeaveWithTheEnemy) {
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

TEST_P(Wrap, BelowTheScreenItComesBackAtTheTop) {
    LoadLevel(0);
    CObjectHandle<CBasicEnemyObject> enemy(Spawn(engine::Vec2(300, kFloorTop)));
    ASSERT_NE(enemy.Get(), nullptr);
    // Past a thrown guard's flight, which places it itself.
    StepUntil([&] { return enemy.Get() == nullptr || enemy.Get()->GetCollBottom(); }, 300);
    ASSERT_NE(enemy.Get(), nullptr);
    const float x = enemy.Get()->GetPosition().x;
    enemy.Get()->SetPosition(engine::Vec2(x, -80), false);
    Step();
    ASSERT_NE(enemy.Get(), nullptr);
    EXPECT_FLOAT_EQ(enemy.Get()->GetPosition().y, 710.0f);
    EXPECT_NEAR(enemy.Get()->GetPosition().x, x, 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DropIn, ::testing::ValuesIn(KindsSharing(DROP_IN)), KindName);
INSTANTIATE_TEST_SUITE_P(Kinds, Snow, ::testing::ValuesIn(KindsSharing(SNOW)), KindName);
INSTANTIATE_TEST_SUITE_P(Kinds, Melt, ::testing::ValuesIn(KindsSharing(MELT)), KindName);
INSTANTIATE_TEST_SUITE_P(Kinds, PushKick, ::testing::ValuesIn(KindsSharing(PUSH_KICK)), KindName);
INSTANTIATE_TEST_SUITE_P(Kinds, KnockOut, ::testing::ValuesIn(KindsSharing(KNOCK_OUT)), KindName);
INSTANTIATE_TEST_SUITE_P(Kinds, CarriedItem, ::testing::ValuesIn(KindsSharing(CARRIED_ITEM)), KindName);
INSTANTIATE_TEST_SUITE_P(Kinds, HeldEffects, ::testing::ValuesIn(KindsSharing(HELD_EFFECTS)), KindName);
INSTANTIATE_TEST_SUITE_P(Kinds, Wrap, ::testing::ValuesIn(KindsSharing(WRAP)), KindName);

}  // namespace
