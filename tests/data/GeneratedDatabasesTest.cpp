/*
 * Loads the five generated game databases through the database manager and checks that their
 * content is complete and plausible. Each test loads everything first, then reads records through
 * the manager's typed getters, mostly on all three difficulties. Structs are filled with an
 * impossible value beforehand where a missing key would otherwise go unnoticed. Bounds on speeds,
 * positions and angles catch values that parse well but would make no sense in play.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "core/GameManager.h"
#include "data/DBManager.h"
#include "engine/Containers.h"
#include "engine/Log.h"
#include "tests/support/EngineFixture.h"

namespace {

class GeneratedDatabasesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::resetAssertionCount();
    }
    void TearDown() override {
        // Tests here change the difficulty on the shared game manager, so it is destroyed before
        // the base fixture shuts down and the next test begins with a new one.
        CGameManager::DestroySingleton();
        EngineTest::TearDown();
    }
    // The database must not be null, as it is dereferenced at once. Returning a set makes the
    // comparison independent of the dictionary's order.
    static std::set<std::string> Names(const engine::Dictionary* database) {
        std::set<std::string> names;
        for (const auto& record : *database) names.insert(record.first);
        return names;
    }
    void LoadAll() { m_DB.LoadGameDatabases(); }
    CDBManager m_DB;
};

TEST_F(GeneratedDatabasesTest, AllFiveLoadWithoutTroubleAndHoldOnlyStringFields) {
    LoadAll();
    frames(2);  // the release pool drains; the manager keeps what it retained
    EXPECT_EQ(engine::errorCount(), 0) << engine::lastError();
    EXPECT_EQ(engine::assertionCount(), 0) << engine::lastAssertion();

    const engine::Dictionary* databases[] = {m_DB.GetCharacterDictionary(), m_DB.GetAnimationDictionary(),
                                             m_DB.GetEffectDictionary(), m_DB.GetEtcDictionary(),
                                             m_DB.GetBossDictionary()};
    for (const engine::Dictionary* database : databases) {
        ASSERT_NE(database, nullptr);
        EXPECT_GT(database->count(), 0u);
        for (const auto& record : *database) {
            auto* fields = dynamic_cast<const engine::Dictionary*>(record.second);
            // Stops the test here, because the field loop below would otherwise dereference null.
            ASSERT_NE(fields, nullptr) << record.first;
            EXPECT_GT(fields->count(), 0u) << record.first;
            for (const auto& field : *fields)
                EXPECT_NE(dynamic_cast<const engine::String*>(field.second), nullptr)
                    << record.first << "/" << field.first;
        }
    }
}

TEST_F(GeneratedDatabasesTest, PrefixedKeysAreFoundOnEveryDifficulty) {
    LoadAll();
    struct Case {
        const engine::Dictionary* database;
        const char* record;
        const char* key;
    };
    const Case cases[] = {
        {m_DB.GetCharacterDictionary(), "chr_1up", "nMvSpd"},
        {m_DB.GetCharacterDictionary(), "mob_bigno", "nSwRcv"},
        {m_DB.GetEtcDictionary(), "firebulletfront", "fPower"},
        {m_DB.GetEtcDictionary(), "surikenbullet", "fPower"},
        {m_DB.GetBossDictionary(), "boss50", "nHP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.record) + "/" + c.key);
        const engine::Dictionary* record = m_DB.GetDB(c.database, c.record);
        ASSERT_NE(record, nullptr);
        // Runs through 1 for normal, 2 for easy and 3 for hard, in step with the n_, e_ and h_
        // prefixes chosen below.
        for (int difficulty = 1; difficulty <= 3; ++difficulty) {
            const engine::String* value = m_DB.GetObjectForKey(record, c.key, difficulty);
            ASSERT_NE(value, nullptr) << difficulty;
            EXPECT_GT(value->floatValue(), 0.0f);
            // Each difficulty has a value of its own, so no lookup needs the fallback.
            EXPECT_EQ(value, engine::stringForKey(record, std::string(difficulty == 1   ? "n_"
                                                                      : difficulty == 2 ? "e_"
                                                                                        : "h_") +
                                                              c.key));
        }
        // Difficulty 0 reads the key without a prefix, so null proves that no such entry exists
        // beside the three prefixed ones.
        EXPECT_EQ(m_DB.GetObjectForKey(record, c.key, 0), nullptr);
    }
}

// Every record of the generated content, read the way the game reads it, on every
// difficulty: nothing may be missing, and the values must make sense on the play field.
TEST_F(GeneratedDatabasesTest, EveryRecordFillsWithoutTrouble) {
    LoadAll();
    const float kField = 672.0f;
    // A float holds -12345 exactly, so the same marker works for whole and decimal fields alike.
    const int kUnset = -12345;

    const std::set<std::string> characters = {"chr_1up",   "mob_bigno",     "mob_beast", "mob_firebreath", "mob_ninja",
                                              "mob_sumo",  "mob_fireball",  "mob_dash",  "mob_owl",        "mob_snow",
                                              "mob_jack",  "mob_ghost",     "mob_gud10", "mob_gud20",      "mob_gud30",
                                              "mob_gud40", "mob_gud40fire", "mob_gud50"};
    // Compared as a whole set, so a character added to the data or dropped from it has to be
    // changed in this list too.
    EXPECT_EQ(Names(m_DB.GetCharacterDictionary()), characters);
    for (const std::string& name : characters) {
        for (int difficulty = 1; difficulty <= 3; ++difficulty) {
            SCOPED_TRACE(name + " at difficulty " + std::to_string(difficulty));
            sCharacterData d;
            // Lists of field pointers let one loop mark the fields and another check them. A new
            // field of the struct is not covered until it is added to one of these lists.
            int* whole[] = {&d.nHP,      &d.nMvSpd,    &d.nMvSpd2,   &d.nJump,  &d.nJpSpd, &d.nJpSpd2,
                            &d.nSwPwr,   &d.nAtPwr,    &d.nAtPwr2,   &d.nAtRan, &d.nLife,  &d.nSwRcv,
                            &d.nAtkType, &d.nMelSpeed, &d.nBulSpeed, &d.nSlope};
            float* decimal[] = {&d.fAtDly, &d.fMelTime, &d.fBomTime, &d.fBulAngle, &d.fBulPower, &d.fTimeWarp};
            // Marked again on each pass. Without this, a key missing on one difficulty could go
            // unnoticed, since its field would hold whatever the memory had.
            for (int* field : whole) *field = kUnset;
            for (float* field : decimal) *field = kUnset;
            m_DB.GetCharacterDB(name.c_str(), d, difficulty);
            // The number printed on failure is the field's distance from nHP in the struct, not
            // its place in the list above.
            for (int* field : whole) EXPECT_NE(*field, kUnset) << "field " << (field - &d.nHP);
            for (float* field : decimal) EXPECT_NE(*field, kUnset);
            EXPECT_GT(d.nMvSpd, 0);
            EXPECT_LT(d.nMvSpd2, kField);
            EXPECT_GT(d.nJpSpd, 0);
            EXPECT_GT(d.fAtDly, 0.0f);
            EXPECT_GE(d.nSwRcv, 0);
            EXPECT_FALSE(d.sDeadSound.empty());
        }
    }

    // Every character sheet and the princesses' sheet have their frame delays.
    std::set<std::string> sheets = characters;
    // The princesses have a sheet but no character record, so the animation database holds one
    // name more than the character database.
    sheets.insert("chr#_prin");
    EXPECT_EQ(Names(m_DB.GetAnimationDictionary()), sheets);
    for (const auto& record : *m_DB.GetAnimationDictionary()) {
        // The cast is unchecked. It relies on records being dictionaries, which the first test of
        // the fixture verifies.
        for (const auto& list : *static_cast<const engine::Dictionary*>(record.second)) {
            const float delay = m_DB.GetAnimationDelay(record.first.c_str(), list.first.c_str());
            EXPECT_GT(delay, 0.0f) << record.first << "/" << list.first;
            EXPECT_LT(delay, 1.0f) << record.first << "/" << list.first;
        }
    }

    for (const auto& record : *m_DB.GetEffectDictionary()) {
        sEffectData effect;
        effect.delay = kUnset;
        // This getter takes the path of the sheet while GetEffectDelay takes its bare name. Both
        // must lead to the same record and give the same delay.
        m_DB.GetEffectDB("zwoptex/fx_01.plist", record.first.c_str(), effect);
        EXPECT_GT(effect.delay, 0.0f) << record.first;
        EXPECT_LT(effect.delay, 1.0f) << record.first;
        EXPECT_FLOAT_EQ(m_DB.GetEffectDelay("fx_01", record.first.c_str()), effect.delay);
    }

    EXPECT_EQ(m_DB.GetEtcDictionary()->count(), 52u);
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        // GetEtcDB has no difficulty parameter, so the difficulty is set on the game manager
        // before it is called.
        CGameManager::GetSingleton()->SetLeveLDifficulty(static_cast<enLevelDifficulty>(difficulty));
        // Kinds start at 1 and run to 52, which matches the record count checked above.
        for (int kind = 1; kind <= 52; ++kind) {
            SCOPED_TRACE(std::string(m_DB.GetTransTypeName(kind)) + " at difficulty " + std::to_string(difficulty));
            // Every key, so a reused record never keeps a value of an earlier flight.
            const bool prefixed = kind >= TRANS_FIREBULLETFRONT && kind <= TRANS_SURIKENBULLET;
            const engine::Dictionary* record = m_DB.GetDB(m_DB.GetEtcDictionary(), m_DB.GetTransTypeName(kind));
            ASSERT_NE(record, nullptr);
            for (const char* key : {"fPower", "fAngle", "fAngleSec", "fXTrans", "fXResi1", "fXResi2", "fYResi1",
                                    "fYResi2", "fXEnd", "fYEnd", "fTimeX", "fTargetX", "fTargetY"})
                EXPECT_NE(m_DB.GetObjectForKey(record, key, prefixed ? difficulty : 0), nullptr) << key;
            sTransObjectInfo flight;
            // The marker is negative, so a power that was never filled in fails the check for
            // being above zero.
            flight.fPower = kUnset;
            m_DB.GetEtcDB(kind, flight);
            // These six kinds are judged by their target point alone. The power and angle limits
            // in the other branch are not applied to them.
            if (kind >= TRANS_BOSS50_07 && kind <= TRANS_BOSS50_12) {
                // A steering target, inside the field.
                EXPECT_GT(flight.fTargetX, 0.0f);
                EXPECT_LT(flight.fTargetX, kField);
                EXPECT_GT(flight.fTargetY, 0.0f);
                EXPECT_LT(flight.fTargetY, kField);
            } else {
                EXPECT_GT(flight.fPower, 0.0f);
                EXPECT_LT(flight.fPower, kField);
                EXPECT_GE(flight.fAngle, 0.0f);
                EXPECT_LT(flight.fAngle, 360.0f);
                // The end offsets are signed, so the limit is on their size: -300 passes just as
                // 300 does.
                EXPECT_LT(std::fabs(flight.fXEnd), kField);
                EXPECT_LT(std::fabs(flight.fYEnd), kField);
            }
        }
    }

    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        SCOPED_TRACE(difficulty);
        sBoss10Info b10;
        sBoss20Info b20;
        sBoss30Info b30;
        sBoss40Info b40;
        sBoss50Info b50;
        m_DB.GetBoss10DB(b10, difficulty);
        m_DB.GetBoss20DB(b20, difficulty);
        m_DB.GetBoss30DB(b30, difficulty);
        m_DB.GetBoss40DB(b40, difficulty);
        m_DB.GetBoss50DB(b50, difficulty);
        // The five bosses share one set of limits, so a boss must take at least 1 and at most 19
        // hits on each difficulty.
        for (int got : {b10.nHP, b20.nHP, b30.nHP, b40.nHP, b50.nHP}) {
            EXPECT_GT(got, 0);
            EXPECT_LT(got, 20);  // rolling snowballs a boss takes
        }
        // The getter has to fill the current hit points along with the maximum, so that a boss
        // starts the fight at full strength.
        EXPECT_EQ(b10.hp, b10.nHP);
        EXPECT_EQ(b50.hp, b50.nHP);
        EXPECT_GT(b10.Jump02, b10.Jump01);
        EXPECT_GT(b20.FireX06, 0.0f);
        EXPECT_LT(b20.FireX01, 0.0f);
        EXPECT_LT(b30.YEnd, kField);
        EXPECT_GT(b40.XMove, 0);
        EXPECT_GT(b50.MvSpd2, 0.0f);
    }
    for (int index = 0; index < 10; ++index) {
        SCOPED_TRACE(m_DB.GetPatternName(index));
        sBossPattern pattern;
        m_DB.GetBossPattern(index, pattern);
        EXPECT_GE(pattern.count, 1);
        // Only the first count entries of the arrays are looked at, since a pattern need not use
        // them all.
        for (int i = 0; i < pattern.count; ++i) {
            EXPECT_GE(pattern.type[i], 1);  // one of the six throws of the stage-10 boss
            EXPECT_LE(pattern.type[i], 6);
            EXPECT_GE(pattern.floor[i], 1);
            // Floors are 48 apart with an offset of 24: floor 3 gives 3 * 48 + 24 = 168, so the
            // throw must start higher than 168 and still below the top of the field.
            EXPECT_LT(pattern.floor[i] * 48 + 24, pattern.pY[i]);  // thrown from above the floor it lands on
            EXPECT_LT(pattern.pY[i], kField);
        }
    }
    // Checked at the end, so that an error logged by any of the reads above fails the test.
    EXPECT_EQ(engine::errorCount(), 0) << engine::lastError();
}

// The flights whose direction the movers mirror only for some angles are given in those.
TEST_F(GeneratedDatabasesTest, FlightsHeadWhereTheirMoversExpect) {
    LoadAll();
    struct Case {
        // Both ends are included, so a case may cover a run of neighbouring kinds or name the same
        // kind twice for a single one.
        int first, last;
        float from, to;  // the record's angle lies in [from, to)
    };
    // Angles grow clockwise from 0, which points right: 90 is down, 180 left and 270 up. So 180 to
    // 270 is up and to the left, and 270 to 360 up and to the right. A range one degree wide, such
    // as 315 to 316, pins the angle down almost exactly.
    const Case cases[] = {
        {TRANS_SNOWBULLETDEF, TRANS_SNOWBULLETPOW, 180, 270},          // thrown left, rising
        {TRANS_SUMOFIREBULLET_01, TRANS_SUMOFIREBULLET_04, 180, 360},  // rising
        {TRANS_FIREBALLBULLET, TRANS_FIREBALLBULLET, 0, 1},            // level ahead
        {TRANS_OWL_01, TRANS_OWL_03, 315, 316},                        // up and ahead, mirrored alike when facing left
        {TRANS_BOSS10_01, TRANS_BOSS10_06, 180, 270},                  // thrown left from the right side
        {TRANS_BOSS20_01, TRANS_BOSS20_03, 180, 270},                  // launched left
        {TRANS_BOSS20_04, TRANS_BOSS20_06, 270, 360},                  // launched right
        {TRANS_BOSS30_01, TRANS_BOSS30_03, 180, 270},
        {TRANS_BOSS30_04, TRANS_BOSS30_06, 270, 360},
        {TRANS_BOSS50_01, TRANS_BOSS50_06, 270, 360},    // up and away from the right-facing boss
        {TRANS_DYING01_01, TRANS_DYING02_04, 270, 360},  // up and to the right
        {TRANS_DYING03_01, TRANS_DYING03_01, 0, 90},     // down off the ceiling
    };
    for (const Case& c : cases) {
        for (int kind = c.first; kind <= c.last; ++kind) {
            sTransObjectInfo flight;
            m_DB.GetEtcDB(kind, flight);
            EXPECT_GE(flight.fAngle, c.from) << m_DB.GetTransTypeName(kind);
            EXPECT_LT(flight.fAngle, c.to) << m_DB.GetTransTypeName(kind);
        }
    }
    // Stage-20 guards stop at a signed offset on their own side.
    for (int kind = TRANS_BOSS20_01; kind <= TRANS_BOSS20_06; ++kind) {
        sTransObjectInfo flight;
        m_DB.GetEtcDB(kind, flight);
        // Comparing the two conditions checks both directions at once: the first three kinds need
        // a negative offset, and the last three must not have one.
        EXPECT_EQ(flight.fXEnd < 0, kind <= TRANS_BOSS20_03) << m_DB.GetTransTypeName(kind);
    }
}

TEST_F(GeneratedDatabasesTest, AMissingFileLeavesOnlyThatDatabaseEmpty) {
    // Everything is loaded first, so the effect database is full when the bad load comes. The
    // failed load has to drop the old records and not leave them in use.
    LoadAll();
    m_DB.LoadEffectDBXML("Sounds/no_such_db.xml");
    EXPECT_EQ(engine::errorCount(), 1);
    EXPECT_NE(engine::lastError().find("Sounds/no_such_db.xml"), std::string::npos);
    EXPECT_EQ(m_DB.GetEffectDictionary(), nullptr);
    // The null database is passed straight to GetDB, which must answer null, so a lookup after a
    // failed load needs no check of its own.
    EXPECT_EQ(m_DB.GetDB(m_DB.GetEffectDictionary(), "fx_snow_def"), nullptr);
    EXPECT_NE(m_DB.GetDB(m_DB.GetCharacterDictionary(), "chr_1up"), nullptr);
}

}  // namespace
