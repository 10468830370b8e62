#include <gtest/gtest.h>

#include <string>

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
    void LoadAll() {
        m_DB.LoadDBXML("sbdb.xml");
        m_DB.LoadAnimationDBXML("animationdb.xml");
        m_DB.LoadEffectDBXML("effectdb.xml");
        m_DB.LoadEtcDBXML("etcdb.xml");
        m_DB.LoadBossDBXML("bossdb.xml");
    }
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
            ASSERT_NE(fields, nullptr) << record.first;
            EXPECT_GT(fields->count(), 0u) << record.first;
            for (const auto& field : *fields)
                EXPECT_NE(dynamic_cast<const engine::String*>(field.second), nullptr) << record.first << "/" << field.first;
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
        for (int difficulty = 1; difficulty <= 3; ++difficulty) {
            const engine::String* value = m_DB.GetObjectForKey(record, c.key, difficulty);
            ASSERT_NE(value, nullptr) << difficulty;
            EXPECT_GT(value->floatValue(), 0.0f);
            // Each difficulty has a value of its own, so no lookup needs the fallback.
            EXPECT_EQ(value, engine::stringForKey(record, std::string(difficulty == 1 ? "n_" : difficulty == 2 ? "e_" : "h_") + c.key));
        }
        EXPECT_EQ(m_DB.GetObjectForKey(record, c.key, 0), nullptr);
    }
}

TEST_F(GeneratedDatabasesTest, AMissingFileLeavesOnlyThatDatabaseEmpty) {
    LoadAll();
    m_DB.LoadEffectDBXML("Sounds/no_such_db.xml");
    EXPECT_EQ(engine::errorCount(), 1);
    EXPECT_NE(engine::lastError().find("Sounds/no_such_db.xml"), std::string::npos);
    EXPECT_EQ(m_DB.GetEffectDictionary(), nullptr);
    EXPECT_EQ(m_DB.GetDB(m_DB.GetEffectDictionary(), "fx_snow_def"), nullptr);
    EXPECT_NE(m_DB.GetDB(m_DB.GetCharacterDictionary(), "chr_1up"), nullptr);
}

}  // namespace
