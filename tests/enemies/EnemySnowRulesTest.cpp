// The snow and defeat rules every kind shares, pinned at their bounds: the snow level of a
// gauge, the item a knock-out leaves, the death flight's facing, arc and relaunches, a fire
// breath on a full snowball, a full snowball struck by a rolling one, its hop's drift and
// its rolling picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "data/DBManager.h"
#include "enemies/BasicEnemyObject.h"
#include "engine/Audio.h"
#include "tests/support/EnemyStageFixture.h"
#include "world/BasicBulletObject.h"
#include "world/BasicEffectObject.h"
#include "world/SnowBallObject.h"

using enemytest::EnemyStageTest;

namespace {

// Pins numeric rules of snow gauges, knock-outs and death flights at their bounds, mostly as
// tables with a row on either side of a limit. Rules that need the running game use the stage
// fixture: an enemy is spawned, landed, snowed with a plain shot and stepped frame by frame. Rules
// for single steps use a probe that sets the protected flight and rolling state by hand and calls
// one step directly. Random choices are fixed by searching for a seed whose draws match the row,
// so the predicate must draw in the same order and with the same ranges as the rule under test.
// Tests that loop over rows with stage enemies clear the stage after each row.
constexpr float kFloorTop = 48.0f;

// Seeds the C library's generator (the game's) so that its next draws satisfy want; false
// when no seed up to a bound does.
template <class Want>
bool SeedFor(Want want) {
    // The search stops at 99999, so a row that no seed satisfies ends as a failed ASSERT_TRUE in
    // the caller instead of an endless loop.
    for (unsigned seed = 1; seed < 100000; ++seed) {
        std::srand(seed);
        if (want()) {
            // Testing the predicate used up the draws it checked. Seeding again rewinds the
            // generator, so the code under test gets those same values from the first draw on.
            std::srand(seed);
            return true;
        }
    }
    return false;
}

// Reads the expected record from the same database the flight uses, so the tests compare against
// loaded data and need no copied numbers.
sTransObjectInfo Record(enTransType type) {
    sTransObjectInfo info;
    CDBManager::GetSingleton()->GetEtcDB(type, info);
    return info;
}

// A bullet that carries nothing but a damage value, enough for HitDamage to be called without
// firing anything on the stage.
class Shot : public CBasicBulletObject {
public:
    explicit Shot(int damage) { SetDamage(damage); }
};

// Calls HitDamage directly, so snow is added without a collision. The shot is made here and not
// handed to the object manager, which is why it is released here.
void Hit(CBasicEnemyObject* enemy, int damage) {
    auto* shot = new Shot(damage);
    enemy->HitDamage(shot);
    shot->release();
}

// The base's snow and flight steps on an enemy outside the object manager.
class FlightProbe : public CBasicEnemyObject {
public:
    // There is no Init and no spawn: the probe gets the base state rows and is put straight into
    // the dying state, so each test must set the position and flight fields it relies on.
    FlightProbe() {
        AddStateRows(kBaseStateTable);
        m_eCharacterState = CHAR_STATE_DYING;
    }
    using CBasicEnemyObject::RollItem;
    using CBasicEnemyObject::SnowLevelOfGauge;
    // Puts the probe in mid-flight. The start fixes the arc and the distance flown. The stored and
    // the working position are set alike, so a step begins without a pending move.
    void Flight(const engine::Vec2& start, const engine::Vec2& now, int bounces, bool edgeTurn) {
        m_ptFlightStart = start;
        m_ptPosition = now;
        m_ptCurPosition = now;
        m_nBounceCount = bounces;
        m_bEdgeTurn = edgeTurn;
        m_sDyingTrans = sTransObjectInfo();
        // The -1 marks the record as untouched: a test that still reads -1 after a step knows that
        // no relaunch loaded another one.
        m_sDyingTrans.fPower = -1.0f;  // no record loaded
    }
    void UseRecord(enTransType type) { LoadDyingTrans(type); }
    // Gives both flight clocks time already flown. A relaunch has to set them back to 0, and a
    // test sees that because the new arc then matches one frame of flight and not half a second
    // more.
    void FlownFor(float seconds) { m_fDyingTimeX = m_fDyingTimeY = seconds; }
    // A full snowball's rolling-picture step after a move of dx this frame.
    void RollFull(float dx, bool bothWays, bool onGround) {
        m_nPendingSnowLevel = SNOWBALL_LEVEL_FULL;
        // The layer is brought to full on the first call alone. Later calls skip this, so they
        // exercise the rolling picture without setting the layer up again.
        if (m_eSnowBallLevel != SNOWBALL_LEVEL_FULL) UpdateSnowLayer();
        m_bMoveLeft = m_bMoveRight = true;
        // Blocking one side is enough to make the ball count as not free, so the blocked case
        // closes the right and leaves the left open.
        if (!bothWays) m_bMoveRight = false;
        m_bCollBottom = onGround;
        m_ptCurPosition.x = m_ptPosition.x + dx;
        UpdateRollingPicture();
        // Takes over the working position as the stored one, so the next call measures its dx from
        // here and not from the first position.
        m_ptPosition.x = m_ptCurPosition.x;
    }
    const sTransObjectInfo& Trans() const { return m_sDyingTrans; }
    int Bounces() const { return m_nBounceCount; }
    engine::Vec2 FlightStart() const { return m_ptFlightStart; }
    engine::Vec2 Working() const { return m_ptCurPosition; }
};

class EnemySnowRulesTest : public EnemyStageTest {
protected:
    // Returns an enemy that stands on the floor of level 0. EXPECT is used because gtest's ASSERT
    // macros need a void function; the null return lets the caller assert instead. An enemy that
    // does not land within 600 frames fails the test but is still returned.
    CBasicEnemyObject* Landed(float x) {
        LoadLevel(0);
        CBasicEnemyObject* enemy = AddEnemy(MONSTER_BIGNO, engine::Vec2(x, kFloorTop), PATTERN_1);
        EXPECT_NE(enemy, nullptr);
        if (enemy == nullptr) return nullptr;
        EXPECT_GT(StepUntil([&] { return enemy->GetCollBottom(); }, 600), 0);
        return enemy;
    }
    CBasicEnemyObject* FullSnowball(float x) {
        CBasicEnemyObject* enemy = Landed(x);
        if (enemy == nullptr) return nullptr;
        // 65 is just over the gauge of 64 that still counts as level 3, so one hit makes a full
        // snowball.
        Hit(enemy, 65);
        // Two frames are needed: the first enters the snowball state, the second applies the level
        // that is checked next.
        Step(2);
        EXPECT_EQ(enemy->GetSnowBallLevel(), SNOWBALL_LEVEL_FULL);
        return enemy;
    }
};

// The bounds are not alike: 4 already belongs to level 1, while 34, 51 and 64 still belong to the
// level below and the next one starts just above them. So 34 gives level 1 and 34.01 gives level
// 2.
TEST_F(EnemySnowRulesTest, TheGaugeBoundsOfEachSnowLevel) {
    const struct {
        float gauge;
        enSnowBallLevel level;
    } cases[] = {
        {0.0f, SNOWBALL_LEVEL_NONE},   {3.99f, SNOWBALL_LEVEL_NONE}, {4.0f, SNOWBALL_LEVEL_1},
        {34.0f, SNOWBALL_LEVEL_1},     {34.01f, SNOWBALL_LEVEL_2},   {51.0f, SNOWBALL_LEVEL_2},
        {51.01f, SNOWBALL_LEVEL_3},    {64.0f, SNOWBALL_LEVEL_3},    {64.01f, SNOWBALL_LEVEL_FULL},
        {130.0f, SNOWBALL_LEVEL_FULL},
    };
    for (const auto& c : cases) EXPECT_EQ(FlightProbe::SnowLevelOfGauge(c.gauge), c.level) << c.gauge;
}

TEST_F(EnemySnowRulesTest, AnEnemyHoldsOneSnowLayerWhenSetUpAgainOrSnowedAfresh) {
    CBasicEnemyObject* enemy = Landed(300);
    ASSERT_NE(enemy, nullptr);
    // Counted with the first layer already on the stage, so an unchanged count after each step
    // means one layer went for each that came.
    const int effects = Count(objects()->GetEffect());
    // A fresh layer replaces the one held, which leaves the stage; snow on an enemy already
    // snowed keeps its layer.
    const struct {
        const char* what;
        std::function<void()> act;
        bool replaced;
    } steps[] = {
        {"set up again", [&] { enemy->Init(enemy->GetPosition(), PATTERN_1, DIRECTION_LEFT, CHAR_STATE_IDLE, true); },
         true},
        {"first snow", [&] { Hit(enemy, 10); }, true},
        {"more snow", [&] { Hit(enemy, 10); }, false},
    };
    // The steps build on each other and their order matters: the second hit is "more snow" only
    // because the first has already snowed the enemy.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // A handle is used because the old layer may be destroyed during the step. It then reads
        // as null, where a plain pointer would dangle.
        CObjectHandle<CBasicEffectObject> before(enemy->GetSnowEffect());
        ASSERT_NE(before.Get(), nullptr);
        step.act();
        Step(2);  // the snowball state, then its level
        // This must come before the comparison: when the old layer is gone the handle gives null,
        // and a missing new layer would then look like the same one.
        ASSERT_NE(enemy->GetSnowEffect(), nullptr);
        EXPECT_EQ(enemy->GetSnowEffect() != before.Get(), step.replaced);
        EXPECT_EQ(before.Get() == nullptr, step.replaced) << "the layer replaced is still on the stage";
        EXPECT_EQ(Count(objects()->GetEffect()), effects);
    }
}

TEST_F(EnemySnowRulesTest, TheSnowLayerShowsEachLevelAndALetterWrappedFullShowsItsLetter) {
    struct Case {
        const char* what;
        enMonsterType type;
        int damage;  // 0: no snow
        int layer;   // 0: hidden
    };
    // The damages 20, 40, 60 and 65 fall in the gauge bands 4 to 34, up to 51, up to 64 and above
    // 64. The last row shows that a letter changes the picture of a full snowball only: at 40 it
    // has the common level-2 layer, 97.
    const Case cases[] = {
        {"no snow", MONSTER_BIGNO, 0, 0},    {"level 1", MONSTER_BIGNO, 20, 96},
        {"level 2", MONSTER_BIGNO, 40, 97},  {"level 3", MONSTER_BIGNO, 60, 98},
        {"full", MONSTER_BIGNO, 65, 99},     {"S full", MONSTER_SNOW_S, 65, 101},
        {"N full", MONSTER_SNOW_N, 65, 102}, {"O full", MONSTER_SNOW_O, 65, 103},
        {"W full", MONSTER_SNOW_W, 65, 104}, {"a letter at level 2", MONSTER_SNOW_W, 40, 97},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBasicEnemyObject* enemy = Landed(300);
        ASSERT_NE(enemy, nullptr);
        // The enemy is spawned as one kind and only its type is changed, before the hit, so the
        // layer picture is shown to follow the type value.
        enemy->SetMonsterType(c.type);
        if (c.damage > 0) Hit(enemy, c.damage);
        Step(2);
        CBasicEffectObject* layer = enemy->GetSnowEffect();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->GetDefaultSprite()->isVisible(), c.layer != 0);
        if (c.layer != 0) {
            EXPECT_EQ(layer->GetSpriteType(), c.layer);
        }
        // A full snowball is drawn by its layer alone.
        EXPECT_EQ(enemy->GetDefaultSprite()->isVisible(), c.damage <= 64);
        // Every row loads the level and lands a new enemy at the same place, so the previous enemy
        // and its layer must go first.
        objects()->RemoveAllObject(REMOVE_ALL);
    }
    // Melting out of full shows the enemy again under the level-3 layer.
    CBasicEnemyObject* enemy = FullSnowball(300);
    ASSERT_NE(enemy, nullptr);
    ASSERT_GT(StepUntil([&] { return enemy->GetSnowBallLevel() == SNOWBALL_LEVEL_3; }, 60 * 60), 0);
    EXPECT_EQ(enemy->GetSnowEffect()->GetSpriteType(), 98);
    EXPECT_TRUE(enemy->GetDefaultSprite()->isVisible());
    // Broken free, the layer is hidden.
    ASSERT_GT(StepUntil([&] { return enemy->GetCharacterState() == CHAR_STATE_RECOVERY; }, 60 * 60), 0);
    // One more frame after the state change, since the pictures are checked after the recovery
    // state has run a step.
    Step();
    EXPECT_FALSE(enemy->GetSnowEffect()->GetDefaultSprite()->isVisible());
    EXPECT_TRUE(enemy->GetDefaultSprite()->isVisible());
}

// Contact does two things: a gauge above 64 is cut to 64, and the melt of that frame is doubled.
// As 64 itself is level 3, the ball stops being full in the first frame of contact.
TEST_F(EnemySnowRulesTest, FireTouchingAFullSnowballCutsItTo64AtOnceAndMeltsItTwiceAsFast) {
    CBasicEnemyObject* enemy = FullSnowball(300);
    ASSERT_NE(enemy, nullptr);
    const float rate = static_cast<float>(enemy->GetCharacterData().nSwRcv);
    float gauge = enemy->GetSnowGauge();
    ASSERT_GT(gauge, 64.0f);
    // The collision pass clears the contact every frame; the fire sets it again.
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE(frame);
        enemy->SetFireWallRecovery(true);
        Step();
        // The expected gauge is carried on from the previous expected value and not read back, so
        // a small error in each frame would add up. The cut matters in the first frame alone: from
        // 130 it gives 64 less the double melt, and afterwards the gauge is already below 64.
        gauge = std::fmin(gauge, 64.0f) - 2 * rate * kFrame;
        EXPECT_NEAR(enemy->GetSnowGauge(), gauge, 1e-3f);
    }
    EXPECT_EQ(enemy->GetSnowBallLevel(), SNOWBALL_LEVEL_3);
    // Out of the fire it melts at the rate again.
    Step();
    EXPECT_NEAR(enemy->GetSnowGauge(), gauge - rate * kFrame, 1e-3f);
}

TEST_F(EnemySnowRulesTest, AKnockedOutEnemyCriesOutOnceAsItsFlightStarts) {
    CBasicEnemyObject* enemy = Landed(300);
    ASSERT_NE(enemy, nullptr);
    const std::string cry = enemy->GetCharacterData().sDeadSound;
    ASSERT_FALSE(cry.empty());
    // Counts the effects recorded so far with this enemy's own cry. The recorder may hold earlier
    // calls, so the test compares with a count taken before the knock-out.
    const auto played = [&] {
        int n = 0;
        for (const engine::AudioCall& call : engine::Audio::shared().recorder()->calls())
            n += call.name == "playEffect" && call.path == cry;
        return n;
    };
    const int before = played();
    // The knock-out is set up by hand: the flag says that a ball has hit, and no striking ball is
    // passed. The dying state is then entered in the next frame.
    enemy->SetHitSnowBall(true);
    enemy->HitSnowBall(nullptr);
    Step();
    EXPECT_EQ(enemy->GetCharacterState(), CHAR_STATE_DYING);
    EXPECT_EQ(played(), before + 1);
    // Ten more frames of flight show that the cry belongs to the start of the flight and is not
    // repeated while it lasts.
    Step(10);
    EXPECT_EQ(played(), before + 1);
}

TEST_F(EnemySnowRulesTest, TheItemOfAKnockOutComesFromItsGroupsBandAtEachBound) {
    // Kill count 1-3: group A, 4-5: B, later kills and special balls: C. A normal stage
    // draws 18 + rand() % 82, a boss stage rand() % 100; a potion is a second draw of 3.
    const struct {
        int kills;
        bool special;
        bool boss;
        // The value after the offset, not the raw draw. A normal stage gives 18 to 99, so the
        // potion bands below 18 can be reached on boss stages alone.
        int roll;
        int potion;  // the second draw, for a potion band
        enItemType item;
    } cases[] = {
        {1, false, false, 18, 0, ITEM_SUPER},
        {3, false, false, 19, 0, ITEM_SUPER},
        {3, false, false, 20, 0, ITEM_P100},
        {1, false, false, 35, 0, ITEM_P100},
        {1, false, false, 36, 0, ITEM_P200},
        {1, false, false, 51, 0, ITEM_P200},
        {1, false, false, 52, 0, ITEM_P300},
        {1, false, false, 67, 0, ITEM_P300},
        {1, false, false, 68, 0, ITEM_P400},
        {1, false, false, 83, 0, ITEM_P400},
        {1, false, false, 84, 0, ITEM_P600},
        {1, false, false, 99, 0, ITEM_P600},
        {4, false, false, 19, 0, ITEM_SUPER},
        {4, false, false, 20, 0, ITEM_P800},
        {5, false, false, 46, 0, ITEM_P800},
        {5, false, false, 47, 0, ITEM_P1000},
        {4, false, false, 66, 0, ITEM_P1000},
        {4, false, false, 67, 0, ITEM_P1200},
        {4, false, false, 89, 0, ITEM_P1200},
        {4, false, false, 90, 0, ITEM_P1500},
        {6, false, false, 19, 0, ITEM_SUPER},
        {6, false, false, 41, 0, ITEM_P800},
        {6, false, false, 42, 0, ITEM_P1000},
        {1, true, false, 61, 0, ITEM_P1000},
        {1, true, false, 62, 0, ITEM_P1200},
        {6, false, false, 84, 0, ITEM_P1200},
        {6, false, false, 85, 0, ITEM_P1500},
        {6, false, false, 94, 0, ITEM_P1500},
        {6, false, false, 95, 0, ITEM_P2000},
        {6, false, false, 99, 0, ITEM_P2000},
        // Boss stages: potions below 18 in groups A and B, three single rolls in C.
        {1, false, true, 0, 0, ITEM_SPEED},
        {1, false, true, 17, 1, ITEM_POWER},
        {3, false, true, 17, 2, ITEM_RANGE},
        {1, false, true, 18, 0, ITEM_P100},
        {1, false, true, 99, 0, ITEM_P600},
        {5, false, true, 0, 2, ITEM_RANGE},
        {5, false, true, 17, 0, ITEM_SPEED},
        {4, false, true, 18, 0, ITEM_P800},
        {4, false, true, 90, 0, ITEM_P1500},
        {6, false, true, 0, 0, ITEM_SPEED},
        {6, false, true, 1, 0, ITEM_POWER},
        {1, true, true, 2, 0, ITEM_RANGE},
        {6, false, true, 3, 0, ITEM_P800},
        {6, false, true, 9, 0, ITEM_P800},
        {6, false, true, 10, 0, ITEM_P1000},
        {6, false, true, 15, 0, ITEM_P1000},
        {6, false, true, 16, 0, ITEM_P1200},
        {6, false, true, 20, 0, ITEM_P1200},
        {6, false, true, 21, 0, ITEM_P1500},
        {6, false, true, 24, 0, ITEM_P1500},
        {6, false, true, 25, 0, ITEM_P2000},
        {6, false, true, 99, 0, ITEM_P2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kills " + std::to_string(c.kills) + (c.special ? " special" : "") + (c.boss ? " boss" : "") +
                     " roll " + std::to_string(c.roll));
        const bool potionBand = c.item == ITEM_SPEED || c.item == ITEM_POWER || c.item == ITEM_RANGE;
        // Groups A and B choose the potion with a second draw: 0 speed, 1 power, 2 range. Group C
        // on a boss stage uses the first roll itself, so a roll of 1 with 6 kills is already the
        // power potion and no second draw is matched.
        const bool twoDraws = potionBand && !(c.boss && (c.kills > 5 || c.special));
        ASSERT_TRUE(SeedFor([&] {
            // Repeats the draws of RollItem in its order and ranges. If a draw is added or moved
            // there, this must change with it, or the seed found will no longer lead to the roll
            // named in the row.
            const int roll = c.boss ? std::rand() % 100 : 18 + std::rand() % 82;
            return roll == c.roll && (!twoDraws || std::rand() % 3 == c.potion);
        }));
        EXPECT_EQ(FlightProbe::RollItem(c.kills, c.special, c.boss), c.item);
    }
}

// Each limit is tried with the roll just under its odds or equal to them. At x 100 the odds are
// 10, so a roll of 10 faces right; at x 101 they are 40, so 39 faces left and 40 faces right.
TEST_F(EnemySnowRulesTest, TheDeathFlightFacesTheMiddleByTheOddsOfItsX) {
    // Left when rand() % 100 is below 10 % up to x 100, 40 % up to 336, 60 % up to 572,
    // 90 % beyond; the record is dying01_01 + rand() % 3, drawn first.
    const struct {
        float x;
        int pick;
        int roll;
        enDirectionState facing;
    } cases[] = {
        {50, 0, 9, DIRECTION_LEFT},    {100, 1, 10, DIRECTION_RIGHT}, {101, 2, 39, DIRECTION_LEFT},
        {101, 0, 40, DIRECTION_RIGHT}, {336, 1, 39, DIRECTION_LEFT},  {337, 2, 59, DIRECTION_LEFT},
        {337, 0, 60, DIRECTION_RIGHT}, {572, 1, 59, DIRECTION_LEFT},  {573, 2, 89, DIRECTION_LEFT},
        {573, 0, 90, DIRECTION_RIGHT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.x) + " roll " + std::to_string(c.roll));
        auto* enemy = new FlightProbe();
        enemy->Flight(engine::Vec2(c.x, 200), engine::Vec2(c.x, 200), 0, false);
        // Starts with the opposite facing, so a step that left the direction alone would fail the
        // row.
        enemy->SetDirectionState(c.facing == DIRECTION_LEFT ? DIRECTION_RIGHT : DIRECTION_LEFT);
        ASSERT_TRUE(SeedFor([&] {
            // The record is drawn before the facing. Swapping the two draws here would find seeds
            // for a different pair of values.
            const int pick = std::rand() % 3;
            return pick == c.pick && std::rand() % 100 == c.roll;
        }));
        enemy->dyingStart(kFrame);
        EXPECT_EQ(enemy->GetDirectionState(), c.facing);
        // The chosen record is recognised by its power. Adding the pick to the first value relies
        // on the three dying01 records being consecutive in the enum.
        EXPECT_FLOAT_EQ(enemy->Trans().fPower, Record(static_cast<enTransType>(TRANS_DYING01_01 + c.pick)).fPower);
        enemy->release();
    }
}

TEST_F(EnemySnowRulesTest, TheDeathFlightArcAndItsMirrorFacingLeft) {
    // y = start y - (P sin(a) t + G t^2 / 2), x = start x + P cos(a) t; facing left the
    // angle a becomes a - 2 (a mod 90).
    const sTransObjectInfo record = Record(TRANS_DYING01_01);
    for (const enDirectionState facing : {DIRECTION_RIGHT, DIRECTION_LEFT}) {
        SCOPED_TRACE(facing);
        auto* enemy = new FlightProbe();
        enemy->Flight(engine::Vec2(300, 200), engine::Vec2(300, 200), 0, false);
        enemy->UseRecord(TRANS_DYING01_01);
        enemy->SetDirectionState(facing);
        const float t = 0.1f;
        enemy->afterDying(t);
        float degrees = record.fAngle;
        if (facing == DIRECTION_LEFT) {
            // This mirrors the angle about the vertical, so the sine stays and the cosine changes
            // sign: 120 becomes 120 - 60 = 60. An angle of 60 becomes -60, and the 180 added below
            // makes it 120. The fraction is dropped before the remainder is taken, because % needs
            // whole numbers.
            degrees -= 2.0f * static_cast<float>(static_cast<int>(record.fAngle) % 90);
            if (degrees < 0) degrees += 180.0f;
        }
        const float a = degrees * 3.14159265f / 180.0f;
        EXPECT_NEAR(enemy->Working().x, 300 + record.fPower * std::cos(a) * t, 0.01f);
        EXPECT_NEAR(enemy->Working().y, 200 - (record.fPower * std::sin(a) * t + record.fYResi1 * t * t / 2), 0.01f);
        // The generated records fly away from the facing's side: right goes right.
        EXPECT_EQ(enemy->Working().x > 300, facing == DIRECTION_RIGHT);
        enemy->release();
    }
}

TEST_F(EnemySnowRulesTest, AFlightRisingPast640IsRelaunchedFromTheCeilingOnce) {
    const struct {
        float startY;
        float nowY;
        bool relaunched;
    } cases[] = {{640, 641, true}, {500, 700, true}, {641, 700, false}, {640, 640, false}};
    // A relaunch needs a flight that began at 640 or below and is now above it: 640 to 641 counts,
    // 640 to 640 has not passed the line, and a flight begun at 641 was above it from the start.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.startY) + " -> " + std::to_string(c.nowY));
        auto* enemy = new FlightProbe();
        enemy->Flight(engine::Vec2(300, c.startY), engine::Vec2(320, c.nowY), 2, false);
        enemy->FlownFor(0.5f);
        enemy->SetDirectionState(DIRECTION_RIGHT);
        // One call does both: it relaunches the flight and then moves it one frame along the new
        // arc. That is why the working position below is compared at a time of one frame.
        enemy->afterDying(kFrame);
        EXPECT_EQ(enemy->Bounces(), c.relaunched ? 3 : 2);
        if (c.relaunched) {
            const sTransObjectInfo record = Record(TRANS_DYING03_01);
            EXPECT_FLOAT_EQ(enemy->Trans().fPower, record.fPower);
            // The new arc keeps the x reached but starts at exactly 640, not at the height the
            // flight had overshot to.
            EXPECT_EQ(enemy->FlightStart(), engine::Vec2(320, 640));
            EXPECT_FALSE(enemy->GetTilePassThrough());
            // The new arc starts there, its clocks at 0.
            const float a = record.fAngle * 3.14159265f / 180.0f, t = kFrame;
            EXPECT_NEAR(enemy->Working().x, 320 + record.fPower * std::cos(a) * t, 0.01f);
            EXPECT_NEAR(enemy->Working().y, 640 - (record.fPower * std::sin(a) * t + record.fYResi1 * t * t / 2),
                        0.01f);
        } else {
            EXPECT_FLOAT_EQ(enemy->FlightStart().y, c.startY);
        }
        enemy->release();
    }
}

// The horizontal distance picks the record in bands of 84: up to 84 the first, up to 168 the
// second, up to 252 the third, beyond that the fourth. With no bounce yet the fourth is taken
// whatever the distance. At a tile side a count of 4 still relaunches and 5 does not; a screen
// edge relaunches even at 9.
TEST_F(EnemySnowRulesTest, ARelaunchTakesItsRecordByTheDistanceFlownAndStopsAtTileSidesAfterFour) {
    const struct {
        float distance;
        int bounces;
        bool edgeTurn;  // a screen edge rather than a tile side
        int record;     // 0: no relaunch
    } cases[] = {
        {84, 0, false, TRANS_DYING02_04},  {84, 1, false, TRANS_DYING02_01},
        {85, 1, false, TRANS_DYING02_02},  {168, 2, false, TRANS_DYING02_02},
        {169, 3, false, TRANS_DYING02_03}, {252, 4, false, TRANS_DYING02_03},
        {253, 1, false, TRANS_DYING02_04}, {100, 5, false, 0},
        {100, 5, true, TRANS_DYING02_02},  {300, 9, true, TRANS_DYING02_04},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("distance " + std::to_string(c.distance) + " bounces " + std::to_string(c.bounces));
        auto* enemy = new FlightProbe();
        // The flight goes left from x 200, so the distance is subtracted. Start and present height
        // are equal, so the row's distance is the whole distance flown.
        enemy->Flight(engine::Vec2(200, 300), engine::Vec2(200 - c.distance, 300), c.bounces, c.edgeTurn);
        enemy->FlownFor(0.5f);
        enemy->SetDirectionState(DIRECTION_LEFT);
        enemy->dyingTrans(kFrame);
        EXPECT_FALSE(enemy->GetTilePassThrough()) << "tiles stop a flight that met one";
        if (c.record == 0) {
            EXPECT_EQ(enemy->Bounces(), c.bounces);
            // Without a relaunch the marker power of -1, the count and the facing must all stay as
            // they were set.
            EXPECT_FLOAT_EQ(enemy->Trans().fPower, -1.0f);
            EXPECT_EQ(enemy->GetDirectionState(), DIRECTION_LEFT);
        } else {
            EXPECT_EQ(enemy->Bounces(), c.bounces + 1);
            EXPECT_FLOAT_EQ(enemy->Trans().fPower, Record(static_cast<enTransType>(c.record)).fPower);
            EXPECT_EQ(enemy->FlightStart(), engine::Vec2(200 - c.distance, 300));
            EXPECT_EQ(enemy->GetDirectionState(), DIRECTION_RIGHT);
            // The new arc starts there, its clocks at 0, flying right.
            const sTransObjectInfo& record = enemy->Trans();
            enemy->afterDying(kFrame);
            const float a = record.fAngle * 3.14159265f / 180.0f, t = kFrame;
            EXPECT_NEAR(enemy->Working().x, 200 - c.distance + record.fPower * std::cos(a) * t, 0.01f);
            EXPECT_NEAR(enemy->Working().y, 300 - (record.fPower * std::sin(a) * t + record.fYResi1 * t * t / 2),
                        0.01f);
        }
        enemy->release();
    }
}

TEST_F(EnemySnowRulesTest, AFireBreathTakesSixtyOffAFullSnowballOnlyAndOpensTheDoubleMelt) {
    CBasicEnemyObject* enemy = FullSnowball(300);
    ASSERT_NE(enemy, nullptr);
    const float rate = static_cast<float>(enemy->GetCharacterData().nSwRcv);
    // Breathed from beside the snowball, toward it; the frame it strikes, the gauge drops.
    auto breathe = [&] {
        const engine::Rect body = enemy->GetRect(false);
        objects()->SpawnBulletOfType(body.origin + engine::Vec2(body.size.width + 10, 20), BULLET_FIRE_FRONT,
                                     DIRECTION_LEFT, false);
        float drop = 0.0f;
        for (int i = 0; i < 10 && drop < 30.0f; ++i) {
            const float before = enemy->GetSnowGauge();
            Step();
            drop = before - enemy->GetSnowGauge();
        }
        return drop;
    };
    // 130 falls to 70 (the frame's own melt on top), still a full snowball.
    EXPECT_NEAR(breathe(), 60.0f + rate * kFrame, 0.01f);
    Step();
    EXPECT_EQ(enemy->GetSnowBallLevel(), SNOWBALL_LEVEL_FULL);
    // The breath's 2 s window doubles the melt.
    const float gauge = enemy->GetSnowGauge();
    Step(6);
    EXPECT_NEAR(gauge - enemy->GetSnowGauge(), 2 * rate * 6 * kFrame, 0.01f);

    // Melted below full, a breath takes nothing.
    ASSERT_GT(StepUntil([&] { return enemy->GetSnowBallLevel() == SNOWBALL_LEVEL_3; }, 600), 0);
    // Here the loop runs its 10 frames without a strike, so the result is the melt of one frame.
    // The limit of 1 leaves room for that melt, doubled or not.
    EXPECT_LT(breathe(), 1.0f);
}

TEST_F(EnemySnowRulesTest, ARollingBallStrikingAFullSnowballTurnsBackAndAFullBallRollsOnTheOtherWay) {
    CBasicEnemyObject* target = FullSnowball(200);
    ASSERT_NE(target, nullptr);
    target->SetDirectionState(DIRECTION_LEFT);
    CBasicEnemyObject* kicked = AddEnemy(MONSTER_BIGNO, engine::Vec2(500, kFloorTop), PATTERN_1);
    ASSERT_NE(kicked, nullptr);
    CSnowBallObject* ball = objects()->SpawnSnowBall(kicked, SNOWBALL_LEVEL_FULL, false);
    ASSERT_NE(ball, nullptr);
    ball->SetDirectionState(DIRECTION_RIGHT);
    // Read after the ball is spawned, so only points given by the strike itself are in the
    // difference.
    const int score = game()->GetScore();
    // The struck enemy is expected to leave the stage in the next frame. The handle lets the test
    // see that without touching a destroyed object.
    CObjectHandle<CBasicEnemyObject> handle(target);

    // The strike is called directly, so the ball's place does not matter. The facings do: the
    // target starts facing left and the ball right, and each must end the other way round.
    target->HitSnowBall(ball);
    // 1000 for the strike, and the ball's own 10 for its turn.
    EXPECT_EQ(game()->GetScore() - score, 1000 + 10);
    EXPECT_EQ(ball->GetDirectionState(), DIRECTION_LEFT) << "the striking ball did not turn back";
    EXPECT_EQ(target->GetDirectionState(), DIRECTION_RIGHT);
    EXPECT_TRUE(target->GetHitSnowBall());
    EXPECT_EQ(target->GetSnowBallLevel(), SNOWBALL_LEVEL_FULL) << "a full snowball struck is not knocked out";

    const int balls = Count(objects()->GetSnowBall());
    // The strike only marks the target. In the next frame the enemy is exchanged for a rolling
    // ball, which adds one to the count and is the last in the list.
    Step();
    EXPECT_EQ(handle.Get(), nullptr) << "the struck snowball stayed";
    ASSERT_EQ(Count(objects()->GetSnowBall()), balls + 1);
    auto* relaunched = static_cast<CSnowBallObject*>(objects()->GetSnowBall()->last());
    EXPECT_EQ(relaunched->GetSpriteType(), CBasicEnemyObject::SPRITE_SPECIAL_BALL);
    EXPECT_EQ(relaunched->GetDirectionState(), DIRECTION_RIGHT);
}

TEST_F(EnemySnowRulesTest, AHoppingFullSnowballDriftsAt150PerSecondItsWay) {
    for (const enDirectionState facing : {DIRECTION_RIGHT, DIRECTION_LEFT}) {
        SCOPED_TRACE(facing);
        CBasicEnemyObject* enemy = FullSnowball(300);
        ASSERT_NE(enemy, nullptr);
        enemy->JumpSnowBall(facing);
        const float x = enemy->GetPosition().x;
        Step(6);
        EXPECT_FALSE(enemy->GetCollBottom());
        // At 60 frames a second six frames are 0.1 s, so the drift is 15 units to the facing's
        // side. The check before it makes sure the ball was still in the air for the whole
        // stretch.
        EXPECT_NEAR(enemy->GetPosition().x - x, (facing == DIRECTION_RIGHT ? 150.0f : -150.0f) * 6 * kFrame, 0.05f);
        objects()->RemoveAllObject(REMOVE_ALL);
    }
}

TEST_F(EnemySnowRulesTest, AFullSnowballAtRestHoldsItsPictureAndSpinsInTheAir) {
    CBasicEnemyObject* enemy = FullSnowball(300);
    ASSERT_NE(enemy, nullptr);
    engine::Sprite* picture = enemy->GetSnowEffect()->GetDefaultSprite();
    const engine::SpriteFrame* resting = picture->displayFrame();
    bool turned = false;
    for (int i = 0; i < 60; ++i) {
        Step();
        // A change in any frame is kept, because a turning picture could be back at the resting
        // frame by the last one.
        turned = turned || picture->displayFrame() != resting;
    }
    EXPECT_FALSE(turned) << "the picture of a ball at rest turned by itself";
    enemy->JumpSnowBall(DIRECTION_RIGHT);
    for (int i = 0; i < 20 && !turned; ++i) {
        Step();
        turned = picture->displayFrame() != resting;
    }
    EXPECT_TRUE(turned) << "the picture of a hopping ball did not turn";
}

TEST_F(EnemySnowRulesTest, AFullSnowballOnTheGroundTurnsItsPictureOneFramePerTenUnitsMoved) {
    struct Case {
        float perFrame;
        bool bothWays;  // free to move both left and right
        bool onGround;
        std::vector<int> steps;  // the frames whose move turns the picture
    };
    // The distance is added up until it reaches 10 and then starts again from 0, with the rest
    // dropped. At 1.5 a frame that takes 7 moves (10.5), so the third turn comes at 21; carrying
    // the rest over would bring it at 20. Exactly 10 is enough, as 4 moves of 2.5 show, and a move
    // to the left counts by its size.
    const Case cases[] = {
        {1.5f, true, true, {7, 14, 21, 28}},
        {2.5f, true, true, {4, 8, 12, 16, 20, 24, 28}},
        {-5.0f, true, true, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30}},
        {1.5f, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.perFrame) + (c.bothWays ? "" : " blocked"));
        auto* enemy = new FlightProbe();
        Hit(enemy, 65);
        CBasicEffectObject* layer = enemy->GetSnowEffect();
        ASSERT_NE(layer, nullptr);
        ASSERT_NE(layer->GetDefaultSprite(), nullptr);
        // A first call without movement makes the layer full before any picture is compared, so
        // the change to the full picture is not counted as a turn.
        enemy->RollFull(0.0f, c.bothWays, c.onGround);
        std::vector<int> steps;
        for (int frame = 1; frame <= 30; ++frame) {
            const engine::SpriteFrame* before = layer->GetDefaultSprite()->displayFrame();
            enemy->RollFull(c.perFrame, c.bothWays, c.onGround);
            if (layer->GetDefaultSprite()->displayFrame() != before) steps.push_back(frame);
        }
        EXPECT_EQ(steps, c.steps);
        // The probe is outside the object manager but its snow layer is on the stage, so both
        // clean-ups are needed: this one for the layer and the release for the probe.
        objects()->RemoveAllObject(REMOVE_ALL);
        enemy->release();
    }
}

}  // namespace
