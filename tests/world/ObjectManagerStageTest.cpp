/*
 * Checks what a stage holds right after it starts, ends or is reset: its mode, its bosses and
 * specials, the enemies made from spawn records and the items they carry. Most tests use Begin,
 * which loads a level, puts in the records and starts it; those that run several levels call
 * Restart before each one. The item hand-out is random, so the generator is seeded before Begin
 * and the rules are checked over many seeds.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "bosses/BasicSpecialObject.h"
#include "engine/Random.h"
#include "tests/world/ObjectManagerFixture.h"

namespace {

using worldtest::ObjectManagerTest;

class ObjectManagerStageTest : public ObjectManagerTest {
protected:
    void Begin(int level, const std::vector<sRecord>& records) {
        Load(level);
        // The records have to be in place before Start, which makes the enemies from them.
        Positions(level, records);
        objects()->Start();
    }
    static std::vector<enItemType> Carried() {
        std::vector<enItemType> items;
        for (engine::Ref* entry : *objects()->GetEnemy())
            items.push_back(static_cast<CBasicEnemyObject*>(entry)->GetItemType());
        return items;
    }
    // Clears objects and maps so that the next Begin in the same test is not counted together with
    // the level before.
    void Restart() {
        objects()->RemoveAllObject(REMOVE_ALL);
        maps()->RemoveAllMap();
    }
};

TEST_F(ObjectManagerStageTest, StartSetsTheStageModeAndBringsEachBossLevelsBossesAndSpecials) {
    struct Case {
        int level;
        enStageMode mode;
        std::vector<enBossType> bosses;
        int specials;
    } const cases[] = {
        {8, STAGE_MODE_NORMAL, {}, 0},
        {9, STAGE_MODE_BOSS, {BOSS_TYPE_10}, 0},
        {19, STAGE_MODE_BOSS, {BOSS_TYPE_20}, 0},
        {29, STAGE_MODE_BOSS, {BOSS_TYPE_30, BOSS_TYPE_30}, 0},
        {39, STAGE_MODE_BOSS, {BOSS_TYPE_40, BOSS_TYPE_40}, 0},
        {49, STAGE_MODE_BOSS, {BOSS_TYPE_50, BOSS_TYPE_50}, 3},
    };
    // Levels count from 0, so level 9 is the tenth stage and brings BOSS_TYPE_10. The boss list is
    // compared as a whole, which checks number, kind and order.
    for (const Case& c : cases) {
        Restart();
        Begin(c.level, {});
        EXPECT_EQ(game()->GetStageMode(), c.mode) << c.level;
        std::vector<enBossType> bosses;
        for (engine::Ref* entry : *objects()->GetBoss())
            bosses.push_back(static_cast<CBossCharObject*>(entry)->GetBossType());
        EXPECT_EQ(bosses, c.bosses) << c.level;
        EXPECT_EQ(Count(objects()->GetSpecial()), c.specials) << c.level;
    }
    // The last level: the thorns, then the princess facing left and the one facing right.
    EXPECT_EQ(At<CBasicObject>(objects()->GetSpecial(), 0)->GetObjectTag(), OBJECT_TAG_THORN);
    // These checks read what the last row left behind, so level 49 has to stay at the end of the
    // table.
    EXPECT_EQ(At<CBasicObject>(objects()->GetSpecial(), 1)->GetDirectionState(), DIRECTION_LEFT);
    EXPECT_EQ(At<CBasicObject>(objects()->GetSpecial(), 2)->GetDirectionState(), DIRECTION_RIGHT);
    // Both ending places lie 68 from the middle at 336: 336 - 68 = 268 and 336 + 68 = 404.
    EXPECT_FLOAT_EQ(objects()->GetEndingLeftX(), 268.0f);
    EXPECT_FLOAT_EQ(objects()->GetEndingRightX(), 404.0f);
    // The princesses hang at one height, 130 either side of the field's middle, under the
    // thorns centred there.
    const auto* thorns = At<CBasicObject>(objects()->GetSpecial(), 0);
    const auto* left = At<CBasicObject>(objects()->GetSpecial(), 1);
    const auto* right = At<CBasicObject>(objects()->GetSpecial(), 2);
    const float middle = 336;
    // The thorns reach from x 186 to 486, down to y 592 in the top of the field.
    EXPECT_EQ(thorns->GetRect(false), engine::Rect(186, 592, 300, 260));
    EXPECT_FLOAT_EQ(thorns->GetRect(false).origin.x + thorns->GetRect(false).size.width / 2, middle);
    EXPECT_FLOAT_EQ(middle - left->GetPosition().x, 130);
    EXPECT_FLOAT_EQ(right->GetPosition().x - middle, 130);
    EXPECT_FLOAT_EQ(left->GetPosition().y, right->GetPosition().y);
    EXPECT_GT(left->GetRect(false).origin.y, 700);
}

// Where each boss begins its fight: the stage-10 boss on the right, the stage-20 boss
// above the middle, and each pair on the same floor at mirrored places, facing each other.
TEST_F(ObjectManagerStageTest, EachBossStartsAtItsPlaceFacingTheField) {
    struct Boss {
        engine::Vec2 at;
        enDirectionState facing;
    };
    struct Case {
        int level;
        std::vector<Boss> bosses;
        float mirrorSum;  // a pair's left edge plus the other's right edge
    } const cases[] = {
        {9, {{{580, 800}, DIRECTION_LEFT}}, 0},
        {19, {{{336, -120}, DIRECTION_LEFT}}, 0},
        {29, {{{602, 762}, DIRECTION_LEFT}, {{70, 762}, DIRECTION_RIGHT}}, 672},
        {39, {{{642, 754}, DIRECTION_LEFT}, {{30, 754}, DIRECTION_RIGHT}}, 672},
        {49, {{{582, 237}, DIRECTION_LEFT}, {{92, 237}, DIRECTION_RIGHT}}, 674},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Restart();
        Begin(c.level, {});
        ASSERT_EQ(Count(objects()->GetBoss()), static_cast<int>(c.bosses.size()));
        for (std::size_t i = 0; i < c.bosses.size(); ++i) {
            const auto* boss = At<CBossCharObject>(objects()->GetBoss(), static_cast<int>(i));
            EXPECT_EQ(boss->GetPosition(), c.bosses[i].at) << i;
            EXPECT_EQ(boss->GetDirectionState(), c.bosses[i].facing) << i;
        }
        // In a pair the first boss is the right one. Edges mirrored about a line add up to twice
        // its x: 672 puts the line at 336, while the last pair's 674 puts it at 337. A single boss
        // has no partner, so its sum of 0 is not read.
        if (c.bosses.size() == 2) {
            const engine::Rect right = At<CBossCharObject>(objects()->GetBoss(), 0)->GetRect(false);
            const engine::Rect left = At<CBossCharObject>(objects()->GetBoss(), 1)->GetRect(false);
            EXPECT_FLOAT_EQ(left.origin.x + right.origin.x + right.size.width, c.mirrorSum);
        }
    }
}

TEST_F(ObjectManagerStageTest, StartClearsTheStagesFlagsAndCountersAndPlaysTheAppearance) {
    // Calls Load and Start apart instead of Begin, because the flags and counters have to be dirty
    // before Start runs.
    Load(3);
    game()->SetStateClear(true);
    game()->SetPumpkin(true);
    game()->AddPushCount();
    game()->AddStageDead(2);
    game()->AddStageTime(12.0f);
    game()->AddScore(300);
    objects()->BeginEnding();
    objects()->Start();
    EXPECT_FALSE(game()->GetStateClear() || game()->GetPumpkin() || objects()->IsEnding());
    EXPECT_EQ(game()->GetPushCount() + game()->GetStageDead() + game()->GetStageScore(), 0);
    EXPECT_EQ(game()->GetStageTime(), 0.0f);
    EXPECT_EQ(game()->GetScore(), 300);  // the run score stays
    EXPECT_EQ(Effects(106).size(), 1u);
    // Start shows just the appearance; the player himself comes some frames later, which is why
    // other tests wait with UntilPlayer.
    EXPECT_EQ(objects()->GetPlayer(), nullptr);
}

TEST_F(ObjectManagerStageTest, SpawnRecordsGiveFacingPatternAndPlaceAndBadTypesAreSkipped) {
    // Read as x, y, kind, facing, pattern. The pattern counts from 0, so the 2 of the second
    // record becomes PATTERN_3. The two bad kinds leave no gap in the list: Enemy(2) comes from
    // the fifth record.
    Begin(0, {{100, 200, MONSTER_BIGNO, 0, 0},
              {200, 200, MONSTER_BIGNO, 1, 2},
              {300, 200, 25, 0, 0},
              {400, 200, -1, 0, 0},
              {500, 200, MONSTER_BEAST, 7, 0}});
    EXPECT_EQ(engine::errorCount(), 2);  // one line for each bad record
    ASSERT_EQ(Count(objects()->GetEnemy()), 3);
    EXPECT_EQ(Enemy(0)->GetDirectionState(), DIRECTION_LEFT);
    EXPECT_EQ(Enemy(1)->GetDirectionState(), DIRECTION_RIGHT);
    EXPECT_EQ(Enemy(2)->GetDirectionState(), 7);  // passed on as the record has it
    EXPECT_EQ(Enemy(0)->GetPatternType(), PATTERN_1);
    EXPECT_EQ(Enemy(1)->GetPatternType(), PATTERN_3);
    // 24 right of the record, dropping in from a field height above it.
    EXPECT_FLOAT_EQ(Enemy(0)->GetRect(false).origin.x, 124.0f);
    EXPECT_FLOAT_EQ(Enemy(0)->GetRect(false).origin.y, 200.0f + 672.0f);
}

TEST_F(ObjectManagerStageTest, CarriersTakeTheSnowItemOnItsLevelsAndUpToTwoPowerUps) {
    for (long seed = 1; seed <= 12; ++seed) {
        for (int level : {0, 1}) {
            Restart();
            // Start draws the random numbers, so the seed has to be set before it; a failing seed
            // can then be run again with the same result.
            engine::seedRandom(seed);
            Begin(level, {{100, 200, 0, 0, 0}, {200, 200, 0, 0, 0}, {300, 200, 0, 0, 0}, {400, 200, 0, 0, 0}});
            int snow = 0, powerUps = 0;
            for (enItemType item : Carried()) {
                snow += item == ITEM_SNOW;
                powerUps += item >= ITEM_POWER && item <= ITEM_SPEED;
                EXPECT_TRUE(item == ITEM_RANDOM || item == ITEM_SNOW || (item >= ITEM_POWER && item <= ITEM_SPEED));
            }
            EXPECT_EQ(snow, level == 1 ? 1 : 0) << seed;
            EXPECT_LE(powerUps, 2);
        }
    }
}

// Fewer enemies without an item than carriers to hand out: as many as there are, no more.
TEST_F(ObjectManagerStageTest, TheCarrierHandOutEndsWhenTooFewEnemiesLackAnItem) {
    for (long seed = 1; seed <= 12; ++seed) {
        Restart();
        engine::seedRandom(seed);
        // The snow item comes before the power-ups: with one enemy on a snow level it takes the
        // snow at each seed tried, and nobody is left to carry the others.
        Begin(1, {{100, 200, MONSTER_BIGNO, 0, 0}});
        EXPECT_EQ(Carried(), std::vector<enItemType>{ITEM_SNOW});

        Restart();
        Begin(20, {{100, 200, MONSTER_SUMO, 0, 0}, {300, 200, MONSTER_SUMO, 1, 0}});
        EXPECT_EQ(Carried(), (std::vector<enItemType>{ITEM_SUMO, ITEM_SUMO}));  // theirs are never replaced
    }
}

TEST_F(ObjectManagerStageTest, AMapWithoutSpawnRecordsStartsEmpty) {
    Begin(2, {});
    EXPECT_EQ(Count(objects()->GetEnemy()), 0);
    EXPECT_EQ(engine::errorCount(), 0);
}

TEST_F(ObjectManagerStageTest, EndBeforeABossLevelStopsTheMusicAndWarns) {
    const std::string warning = CDBManager::GetSingleton()->GetEffectName(FX_STAGE_BOSS);
    // 8, 18 and 48 come right before the boss levels 9, 19 and 49; 7 leads to an ordinary level,
    // so neither call may appear for it.
    for (int level : {7, 8, 18, 48}) {
        Restart();
        Begin(level, {});
        game()->SetPumpkin(true);
        // Cleared after Begin, so that the sounds of the start are not counted with those of End.
        audio().clear();
        objects()->End();
        EXPECT_FALSE(game()->GetPumpkin());
        int stops = 0, warnings = 0;
        for (const engine::AudioCall& call : audio().calls()) {
            stops += call.name == "stopMusic";
            warnings += call.name == "playEffect" && call.path == warning;
        }
        const bool beforeBoss = level != 7;
        EXPECT_EQ(stops, beforeBoss ? 1 : 0) << level;
        EXPECT_EQ(warnings, beforeBoss ? 1 : 0) << level;
    }
}

TEST_F(ObjectManagerStageTest, ResetPlaysTheLevelAgainWithoutTheCarriedPowerUps) {
    Begin(4, {{100, 200, MONSTER_BIGNO, 0, 0}});
    ASSERT_TRUE(UntilPlayer());
    // Set after the player has come, so Reset is what has to clear it; if it survived, the next
    // player would start with the range power-up.
    CDBManager::GetSingleton()->m_sCarryData.bRange = true;
    game()->SetStateClear(true);
    objects()->Reset();
    EXPECT_FALSE(CDBManager::GetSingleton()->m_sCarryData.bRange);
    EXPECT_FALSE(game()->GetStateClear());
    EXPECT_EQ(objects()->GetPlayer(), nullptr);
    // The map's tag is the base tag plus the level, so this finds level 4 loaded again.
    EXPECT_NE(child(CMapManager::TAG_MAP_NODE + 4), nullptr);
    ASSERT_TRUE(UntilPlayer());
    EXPECT_FALSE(objects()->GetPlayer()->GetRange());
}

TEST_F(ObjectManagerStageTest, OverTheLevelsTheSnowCarrierComesOnItsFourAndZeroToTwoPowerUpCarriersOnAny) {
    const std::set<int> snowLevels = {1, 17, 30, 38};
    // Each snow level is tried with both neighbours, for example 16, 17 and 18, which would show a
    // choice that is one level off.
    for (int level : {0, 1, 2, 16, 17, 18, 29, 30, 31, 37, 38, 39}) {
        SCOPED_TRACE("level " + std::to_string(level));
        std::set<int> counts;
        std::set<enItemType> kinds;
        // Each count and each kind has to turn up at least once within the forty seeds: the sets
        // below are compared for equality, so a value that never came fails as much as a wrong
        // one. Five enemies leave room for the snow carrier and two power-ups.
        for (long seed = 1; seed <= 40; ++seed) {
            Restart();
            engine::seedRandom(seed);
            Begin(level, {{100, 200, 0, 0, 0},
                          {200, 200, 0, 0, 0},
                          {300, 200, 0, 0, 0},
                          {400, 200, 0, 0, 0},
                          {500, 200, 0, 0, 0}});
            int snow = 0, powerUps = 0;
            for (enItemType item : Carried()) {
                snow += item == ITEM_SNOW;
                if (item >= ITEM_POWER && item <= ITEM_SPEED) {
                    ++powerUps;
                    kinds.insert(item);
                }
            }
            EXPECT_EQ(snow, snowLevels.count(level) ? 1 : 0) << seed;
            counts.insert(powerUps);
        }
        EXPECT_EQ(counts, (std::set<int>{0, 1, 2}));
        EXPECT_EQ(kinds, (std::set<enItemType>{ITEM_POWER, ITEM_RANGE, ITEM_SPEED}));
    }
}

}  // namespace
