/*
 * Checks the lookups, name tables, random spawn points, save slots and star ratings of the
 * database manager. The lookup and rating tests use a bare manager with records built in memory.
 * The save slot tests open a settings store in a temporary directory and compare the manager's
 * memory with what the store holds. Setting a slot changes both, reading one looks at memory
 * alone, and loading copies from store to memory, so many tests write to the store directly to
 * tell the two apart.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "core/GameManager.h"
#include "data/DBManager.h"
#include "engine/Containers.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Settings.h"
#include "tests/engine/TempDir.h"

namespace {

// enLevelDifficulty
const int kNone = 0;
// The numbers are not in order of hardness: normal is 1 and easy 2, so the fallback from hard runs
// 3, 2, 1 and ends at normal.
const int kNormal = 1;
const int kEasy = 2;
const int kHard = 3;

// The record and its strings come from create() and are left to the autorelease pool. TearDown
// drains that pool, so a record must not be kept beyond its test.
engine::Dictionary* MakeRecord(const std::map<std::string, std::string>& fields) {
    engine::Dictionary* record = engine::Dictionary::create();
    for (const auto& field : fields) record->setObject(engine::String::create(field.second), field.first);
    return record;
}

class DBManagerTest : public testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }
    CDBManager m_DB;
};

TEST_F(DBManagerTest, PrefixedLookupFallsBackFromTheDifficultyDownToNormal) {
    // Each value names the prefix it is stored under, so a wrong result tells at once which key
    // was read.
    engine::Dictionary* record = MakeRecord({
        {"n_all", "n"},
        {"e_all", "e"},
        {"h_all", "h"},
        {"all", "plain"},
        {"n_noHard", "n"},
        {"e_noHard", "e"},
        {"n_normalOnly", "n"},
        {"h_hardOnly", "h"},
        {"plainOnly", "plain"},
    });
    struct Case {
        const char* key;
        int difficulty;
        const char* want;  // null: not found
    };
    // Difficulties 1 to 3 try their own prefix and then the lower ones: noHard at hard finds no h_
    // key and takes "e". The search never goes up, so hardOnly at easy finds nothing, and it never
    // ends at the bare key, so plainOnly at hard is null. Other numbers read the key exactly as
    // given, which is why n_all at 0 gives "n".
    const Case cases[] = {
        {"all", kNormal, "n"},
        {"all", kEasy, "e"},
        {"all", kHard, "h"},
        {"all", kNone, "plain"},
        {"all", 4, "plain"},
        {"all", -1, "plain"},
        {"noHard", kHard, "e"},
        {"noHard", kEasy, "e"},
        {"noHard", kNormal, "n"},
        {"normalOnly", kHard, "n"},
        {"normalOnly", kEasy, "n"},
        {"normalOnly", kNone, nullptr},
        {"hardOnly", kHard, "h"},
        {"hardOnly", kEasy, nullptr},
        {"hardOnly", kNormal, nullptr},
        {"plainOnly", kNone, "plain"},
        {"plainOnly", kNormal, nullptr},
        {"plainOnly", kHard, nullptr},
        {"n_all", kNone, "n"},
        {"absent", kHard, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " at difficulty " + std::to_string(c.difficulty));
        const engine::String* got = m_DB.GetObjectForKey(record, c.key, c.difficulty);
        if (c.want == nullptr) {
            EXPECT_EQ(got, nullptr);
        } else {
            ASSERT_NE(got, nullptr);
            EXPECT_EQ(got->text(), c.want);
        }
    }
    EXPECT_EQ(m_DB.GetObjectForKey(nullptr, "all", kNormal), nullptr);
}

TEST_F(DBManagerTest, GetDBFindsRecordsByName) {
    engine::Dictionary* database = engine::Dictionary::create();
    engine::Dictionary* record = MakeRecord({{"nHP", "3"}});
    database->setObject(record, "chr_1up");
    // A string in place of a record checks that GetDB looks at the type of the entry and not just
    // at its name.
    database->setObject(engine::String::create("not a record"), "text");
    EXPECT_EQ(m_DB.GetDB(database, "chr_1up"), record);
    EXPECT_EQ(m_DB.GetDB(database, "Chr_1up"), nullptr);
    EXPECT_EQ(m_DB.GetDB(database, "text"), nullptr);
    EXPECT_EQ(m_DB.GetDB(database, nullptr), nullptr);
    EXPECT_EQ(m_DB.GetDB(nullptr, "chr_1up"), nullptr);
    EXPECT_EQ(m_DB.GetDB(m_DB.GetCharacterDictionary(), "chr_1up"), nullptr);  // nothing loaded yet
}

TEST_F(DBManagerTest, StageFileNames) {
    struct Case {
        int level;
        const char* map;
        const char* picture;
        const char* colour;
    };
    // World and stage both count from 1 in the names while levels count from 0: level 14 is world
    // 14 / 10 + 1 = 2, stage 14 % 10 + 1 = 5. A level without a colour picture, or outside 0 to
    // 49, gives an empty string and not null.
    const Case cases[] = {
        {0, "TileMaps/st1_1.tmx", "TileMaps/1_1.png", ""},
        {1, "TileMaps/st1_2.tmx", "TileMaps/1_2.png", "TileMaps/1_2_c.png"},
        {9, "TileMaps/st1_10.tmx", "TileMaps/1_10.png", "TileMaps/1_10_c.png"},
        {14, "TileMaps/st2_5.tmx", "TileMaps/2_5.png", ""},
        {30, "TileMaps/st4_1.tmx", "TileMaps/4_1.png", "TileMaps/4_1_c.png"},
        {49, "TileMaps/st5_10.tmx", "TileMaps/5_10.png", "TileMaps/5_10_c.png"},
        {50, "", "", ""},
        {-1, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_STREQ(m_DB.GetMapName(c.level), c.map);
        EXPECT_STREQ(m_DB.GetMapTextureName(c.level, false), c.picture);
        EXPECT_STREQ(m_DB.GetMapTextureName(c.level, true), c.colour);
    }
    // Sweeps all fifty levels, so a colour picture gained or lost on a level missing from the
    // table above is noticed too. The dereference tests the first character, which is zero for an
    // empty name.
    std::set<int> withColour;
    for (int level = 0; level < 50; ++level)
        if (*m_DB.GetMapTextureName(level, true)) withColour.insert(level);
    EXPECT_EQ(withColour, (std::set<int>{1, 9, 17, 19, 29, 30, 38, 39, 49}));
}

TEST_F(DBManagerTest, SoundFileNames) {
    EXPECT_STREQ(m_DB.GetBgmName(0), "Sounds/bgm_main_basic_00.mp3");
    EXPECT_STREQ(m_DB.GetBgmName(6), "Sounds/bgm_b_snow_01.wav");
    EXPECT_STREQ(m_DB.GetBgmName(7), "Sounds/bgm_b_end_01.mp3");
    EXPECT_STREQ(m_DB.GetEffectName(0), "Sounds/fx_start_play_01.wav");
    EXPECT_STREQ(m_DB.GetEffectName(16), "Sounds/fx_bonus_00_01.wav");
    EXPECT_STREQ(m_DB.GetEffectName(17), m_DB.GetEffectName(16));
    EXPECT_STREQ(m_DB.GetEffectName(18), "Sounds/fx_stage_boss_01.wav");
    EXPECT_STREQ(m_DB.GetEffectName(32), "Sounds/fx_stage_next_01.wav");
    std::set<std::string> effects;
    for (int id = 0; id < 33; ++id) effects.insert(m_DB.GetEffectName(id));
    EXPECT_EQ(effects.size(), 32u);  // only 16 and 17 share a file
    // Ids past the tables (BGM_NONE among them) give no file rather than reading past the end.
    EXPECT_STREQ(m_DB.GetBgmName(8), "");
    EXPECT_STREQ(m_DB.GetBgmName(-1), "");
    EXPECT_STREQ(m_DB.GetEffectName(33), "");
}

TEST_F(DBManagerTest, PumpkinPointsComeFromTheTableWithTheDoubledPointTwiceAsOften) {
    // A fixed seed makes the counts the same on each run, so the tolerances below cannot fail by
    // chance now and then.
    engine::seedRandom(12345);
    std::map<std::pair<float, float>, int> drawn;
    // Twenty points with one of them doubled make 21 equal shares, and 21000 / 21 gives 1000 draws
    // a share, or 2000 for the doubled point.
    const int draws = 21000;
    for (int i = 0; i < draws; ++i) {
        const engine::Vec2 p = m_DB.GetPumpkinSpawnPostionRand();
        ++drawn[{p.x, p.y}];
    }
    ASSERT_EQ(drawn.size(), 20u);
    EXPECT_TRUE(drawn.count({42, 550}));
    EXPECT_TRUE(drawn.count({564, 550}));
    for (const auto& point : drawn) {
        const bool doubled = point.first == std::make_pair(296.0f, 222.0f);
        // The spread of such counts is about 31 draws for a single point and 43 for the doubled
        // one, so both tolerances are more than four standard deviations wide.
        EXPECT_NEAR(point.second, doubled ? 2000 : 1000, doubled ? 200 : 150)
            << point.first.first << "," << point.first.second;
    }
}

// ---------------------------------------------------------------------------
// Save slots, through a settings store of the test's own.

class SaveSlotTest : public testing::Test {
protected:
    // The error count is cleared after opening, so that TearDown judges only what the test itself
    // logged.
    void SetUp() override {
        ASSERT_TRUE(Store().open(m_Dir.file("settings.db")));
        engine::resetErrorCount();
    }
    void TearDown() override {
        Store().close();
        // A test that provokes errors on purpose has to reset the count before it ends, or it
        // fails here.
        EXPECT_EQ(engine::errorCount(), 0);
    }
    static engine::Settings& Store() { return engine::Settings::shared(); }
    // INT_MIN as the default marks a key that was never stored, which a default of 0 would hide
    // behind a stored 0.
    static int Stored(const std::string& key) { return Store().getInt(key, INT_MIN); }

    TempDir m_Dir;
};

TEST_F(SaveSlotTest, EverySlotRoundTripsThroughTheStoreUnderItsKey) {
    {
        CDBManager db;
        // Gives each slot a value of its own, negative ones included: slot 0 gets -1000 and slot
        // 325 gets 1275. Slots swapped or shifted by one would show up.
        for (int slot = 0; slot < 326; ++slot) db.SetSaveData(slot, slot * 7 - 1000);
        EXPECT_EQ(Stored("S0S"), -1000);
        EXPECT_EQ(Stored("S325S"), 325 * 7 - 1000);
    }
    // The first manager is gone and the store is reopened, so the values read below can only have
    // come from the file.
    Store().close();
    ASSERT_TRUE(Store().open(m_Dir.file("settings.db")));
    CDBManager db;
    EXPECT_EQ(db.GetSaveData(SAVE_SLOT_SOUND_MUTE), 0);  // memory only until loaded
    db.LoadData(DATA_KEY_ALL);
    for (int slot = 0; slot < 326; ++slot) EXPECT_EQ(db.GetSaveData(slot), slot * 7 - 1000) << slot;
}

TEST_F(SaveSlotTest, SetWritesThatOneSlotAtOnce) {
    CDBManager db;
    db.SetSaveData(SAVE_SLOT_SOUND_MUTE, 1);
    // The mute slot is number 301. Its neighbours 300 and 302 must have no entry, which shows that
    // a set does not write the whole table.
    EXPECT_EQ(Stored("S301S"), 1);
    EXPECT_EQ(Stored("S300S"), INT_MIN);
    EXPECT_EQ(Stored("S302S"), INT_MIN);
    EXPECT_EQ(db.GetSaveData(SAVE_SLOT_SOUND_MUTE), 1);
}

TEST_F(SaveSlotTest, NeverStoredSlotsLoadAsZero) {
    Store().setInt("S5S", 42);
    CDBManager db;
    db.LoadData(DATA_KEY_ALL);
    EXPECT_EQ(db.GetSaveData(5), 42);
    for (int slot : {0, 4, 6, 150, 301, 325}) EXPECT_EQ(db.GetSaveData(slot), 0) << slot;
}

TEST_F(SaveSlotTest, SingleSlotLoadAndSaveTouchOnlyThatSlot) {
    Store().setInt("S10S", 3);
    Store().setInt("S11S", 4);
    CDBManager db;
    db.LoadData(10);
    EXPECT_EQ(db.GetSaveData(10), 3);
    EXPECT_EQ(db.GetSaveData(11), 0);

    Store().setInt("S10S", 99);  // the slot in memory is the truth until loaded again
    EXPECT_EQ(db.GetSaveData(10), 3);
    // Slot 11 was never loaded, so memory holds 0 and the save replaces the stored 4 with it. A
    // slot has to be loaded before it is saved if its stored value is to survive.
    db.SaveData(11);
    EXPECT_EQ(Stored("S11S"), 0);
    EXPECT_EQ(Stored("S10S"), 99);
    db.SaveData(10);
    EXPECT_EQ(Stored("S10S"), 3);
}

TEST_F(SaveSlotTest, AllSlotsKeyActsOnEverySlotForLoadAndSaveOnly) {
    CDBManager db;
    db.LoadData(DATA_KEY_ALL);
    // Setting through the all-slots key must neither spread 5 over the slots nor create an entry
    // for the key itself, hence the S326S and S0S checks.
    db.SetSaveData(DATA_KEY_ALL, 5);
    EXPECT_EQ(db.GetSaveData(DATA_KEY_ALL), 0);
    for (int slot : {0, 149, 325}) EXPECT_EQ(db.GetSaveData(slot), 0) << slot;
    EXPECT_EQ(Stored("S326S"), INT_MIN);
    EXPECT_EQ(Stored("S0S"), INT_MIN);

    // Stored behind the manager's back after the load, so memory still has 0 for slot 7 and the
    // full save overwrites the 70.
    Store().setInt("S7S", 70);
    db.SaveData(DATA_KEY_ALL);  // writes every slot from memory
    for (int slot : {0, 7, 200, 325}) EXPECT_EQ(Stored("S" + std::to_string(slot) + "S"), 0) << slot;
}

// The store locked by another program past the wait while the slots load: what it keeps
// is not overwritten later by the 0 read in its place (the layout's built-in values, a
// best score lower than the stored one), until a later load reads it.
TEST_F(SaveSlotTest, SlotsLockedAtLoadAreNotWrittenBackOverTheStoredValues) {
    Store().setInt("S303S", 500);
    Store().setInt("S0S", 9000);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(m_Dir.file("settings.db").c_str(), &other), SQLITE_OK);
    // A second connection holding an exclusive transaction plays the other program. It must stay
    // open across LoadData, which then has to go on without the stored values.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    CDBManager db;
    db.LoadData(DATA_KEY_ALL);
    // The lock is released before the sets and the save below, so the store could take their
    // writes. Only the manager remembering which slots failed to load keeps 500 and 9000 in place.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(db.GetSaveData(SAVE_SLOT_LAYOUT_PORTRAIT), 0);

    db.SetSaveData(SAVE_SLOT_LAYOUT_PORTRAIT, 418);
    db.SetSaveData(0, 1200);
    db.SaveData(DATA_KEY_ALL);
    EXPECT_EQ(Stored("S303S"), 500);
    EXPECT_EQ(Stored("S0S"), 9000);
    EXPECT_EQ(Stored("S301S"), INT_MIN);
    EXPECT_GE(engine::errorCount(), 1);

    // A load that succeeds lifts the block: memory gets the stored 500, and the next set reaches
    // the store as 418.
    db.LoadData(DATA_KEY_ALL);
    EXPECT_EQ(db.GetSaveData(SAVE_SLOT_LAYOUT_PORTRAIT), 500);
    db.SetSaveData(SAVE_SLOT_LAYOUT_PORTRAIT, 418);
    EXPECT_EQ(Stored("S303S"), 418);
    engine::resetErrorCount();
}

TEST_F(SaveSlotTest, OutOfRangeKeysDoNothingAndReadZero) {
    CDBManager db;
    for (int key : {-1, 327, 1000, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(key);
        db.SetSaveData(key, 9);
        db.LoadData(key);
        db.SaveData(key);
        EXPECT_EQ(db.GetSaveData(key), 0);
        // Rebuilds the name such a key would have had, for example S-1S, to prove that no stray
        // entry was written.
        EXPECT_EQ(Stored("S" + std::to_string(key) + "S"), INT_MIN);
    }
    for (int slot = 0; slot < 326; ++slot) EXPECT_EQ(db.GetSaveData(slot), 0) << slot;
}

// ---------------------------------------------------------------------------
// Star ratings

TEST_F(DBManagerTest, StarPointOfAnOrdinaryStage) {
    struct Case {
        int score;
        bool oneKill;
        int want;
    };
    // A one-kill gives 7 whatever the score. Otherwise a score of 0 or less gives 0, and a
    // positive one gives 1 + score / 5000, capped at 6: 14999 gives 1 + 2 = 3 and 25000 gives 6.
    // The cases sit on both sides of each step.
    const Case cases[] = {
        {0, true, 7},      {-5, true, 7},       {30000, true, 7},  {-1, false, 0},    {0, false, 0},
        {1, false, 1},     {4999, false, 1},    {5000, false, 2},  {9999, false, 2},  {10000, false, 3},
        {14999, false, 3}, {15000, false, 4},   {19999, false, 4}, {20000, false, 5}, {24999, false, 5},
        {25000, false, 6}, {INT_MAX, false, 6},
    };
    for (const Case& c : cases) EXPECT_EQ(m_DB.GetStarPoint(c.score, c.oneKill), c.want) << c.score << " " << c.oneKill;
}

TEST_F(DBManagerTest, StarPointOfABossStage) {
    struct Case {
        int level;
        int score;
        int deaths;
        int want;
    };
    // Deaths pick a pair of ratings and the score picks within it: 5 or 6 for none, 3 or 4 for
    // one, 1 or 2 for two or more, and 0 for a negative count. The higher one needs 20000 points
    // with up to one death and 10000 beyond that, so 19999 with one death gives 3.
    const Case cases[] = {
        {19, 20000, 0, 6},
        {19, 19999, 0, 5},
        {19, 0, 0, 5},
        {19, 20000, 1, 4},
        {19, 19999, 1, 3},
        {19, 10000, 3, 2},
        {19, 9999, 3, 1},
        {19, 10000, 2, 2},
        {19, 9999, 2, 1},
        {19, 90000, 9, 2},
        {19, 90000, -1, 0},
        {9, 20000, 0, 6},
        {39, 9999, 2, 1},
        // The last stage's thresholds are ten times higher.
        {49, 19999, 0, 5},
        {49, 20000, 0, 5},
        {49, 200000, 0, 6},
        {49, 199999, 1, 3},
        {49, 200000, 1, 4},
        {49, 100000, 2, 2},
        {49, 99999, 2, 1},
        {49, 10000, 4, 1},
        {49, 200000, -3, 0},
    };
    CGameManager* game = CGameManager::GetSingleton();
    for (const Case& c : cases) {
        // GetStarPointBoss is not passed the level. It takes it from the game manager, so the
        // level must be set before each call.
        game->SetCurrentLevel(c.level);
        EXPECT_EQ(m_DB.GetStarPointBoss(c.score, c.deaths), c.want)
            << "level " << c.level << " score " << c.score << " deaths " << c.deaths;
    }
    // Drops the shared manager so that the last level set here does not reach another test.
    CGameManager::DestroySingleton();
}

}  // namespace
