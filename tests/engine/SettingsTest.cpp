#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <string>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "tests/engine/TempDir.h"

using namespace engine;

namespace {

class SettingsTest : public testing::Test {
protected:
    void SetUp() override {
        store().close();
        db = tmp.file("settings.db");
        resetErrorCount();
    }
    void TearDown() override { store().close(); }
    static Settings& store() { return Settings::shared(); }

    TempDir tmp;
    std::string db;
};

TEST_F(SettingsTest, MissingKeysReadTheDefaultAndWrittenValuesReadBack) {
    ASSERT_TRUE(store().open(db));
    EXPECT_TRUE(store().isOpen());
    EXPECT_EQ(store().getInt("S301S"), 0);
    EXPECT_EQ(store().getInt("S301S", -5), -5);
    for (int value : {1, 0, -1, INT_MAX, INT_MIN, 123456}) {
        store().setInt("tandrelCoinNumber", value);
        EXPECT_EQ(store().getInt("tandrelCoinNumber", 77), value);
    }
    EXPECT_EQ(store().getInt("S301S"), 0);
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(SettingsTest, ValuesSurviveCloseAndReopen) {
    ASSERT_TRUE(store().open(db));
    for (int k = 0; k < 326; ++k) store().setInt("S" + std::to_string(k) + "S", k * 3 - 100);
    store().close();
    EXPECT_FALSE(store().isOpen());
    ASSERT_TRUE(store().open(db));
    for (int k = 0; k < 326; ++k) EXPECT_EQ(store().getInt("S" + std::to_string(k) + "S"), k * 3 - 100) << k;
}

TEST_F(SettingsTest, ValueSurvivesAKillRightAfterTheWrite) {
    ASSERT_TRUE(store().open(db));
    store().setInt("current_stage", 3);
    store().close();  // the child opens its own connection

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!store().open(db)) _exit(2);
        store().setInt("current_stage", 17);
        store().setInt("tandrelDay", 24);
        raise(SIGKILL);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    ASSERT_TRUE(store().open(db));
    EXPECT_EQ(store().getInt("current_stage"), 17);
    EXPECT_EQ(store().getInt("tandrelDay"), 24);
    EXPECT_FALSE(tmp.exists("settings.db-journal"));
}

TEST_F(SettingsTest, KeysAreDataNotSql) {
    const std::string keys[] = {
        "plain",
        "it's",
        "\"quoted\"",
        "x'); DROP TABLE settings; --",
        "' OR '1'='1",
        "",
        "?1",
        "%d %s",
        "\xec\x9d\xb4\xec\xa0\x84",
        std::string("nul\0inside", 10),
        std::string("nul\0other", 9),
    };
    ASSERT_TRUE(store().open(db));
    int value = 1;
    for (const std::string& key : keys) store().setInt(key, value++);
    store().close();
    ASSERT_TRUE(store().open(db));
    value = 1;
    for (const std::string& key : keys) EXPECT_EQ(store().getInt(key, -1), value++) << key;
    EXPECT_EQ(store().getInt("nul", -1), -1);  // keys with a NUL are not cut at it
    EXPECT_EQ(errorCount(), 0);
}

// A real store whose second page is then overwritten.
std::string damagedStore(const TempDir& tmp) {
    std::string path = tmp.file("source.db");
    Settings& s = Settings::shared();
    EXPECT_TRUE(s.open(path));
    const std::string padding(100, 'p');  // long keys fill pages with few (slow, durable) writes
    for (int k = 0; k < 200; ++k) s.setInt("key number " + std::to_string(k) + padding, k);
    s.close();
    std::string bytes = tmp.read("source.db");
    EXPECT_GT(bytes.size(), 3 * 4096u);
    for (size_t i = 4096; i < 8192; ++i) bytes[i] = static_cast<char>(i * 7);
    return bytes;
}

// A readable store whose header miscounts its free pages: only the integrity check sees it.
std::string miscountedStore(const TempDir& tmp) {
    std::string path = tmp.file("small.db");
    Settings& s = Settings::shared();
    EXPECT_TRUE(s.open(path));
    s.setInt("S1S", 1);
    s.close();
    std::string bytes = tmp.read("small.db");
    bytes[39] = 5;  // big-endian free-page count at offset 36
    return bytes;
}

TEST_F(SettingsTest, DamagedFileIsSetAsideAndAFreshStoreStarts) {
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"garbage bytes", std::string(10000, '\x5a')},
        {"text", "this was never a database\n"},
        {"damaged page", damagedStore(tmp)},
        {"wrong free-page count", miscountedStore(tmp)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().close();
        tmp.write("settings.db", c.bytes);
        ::remove(tmp.file("settings.db.corrupt").c_str());
        resetErrorCount();

        ASSERT_TRUE(store().open(db));
        EXPECT_EQ(errorCount(), 1);
        EXPECT_NE(lastError().find(db), std::string::npos) << lastError();
        EXPECT_EQ(tmp.read("settings.db.corrupt"), c.bytes);  // kept as it was

        EXPECT_EQ(store().getInt("key number 5" + std::string(100, 'p'), -1), -1);  // starts empty
        EXPECT_EQ(store().getInt("S1S", -1), -1);
        store().setInt("S300S", 2);
        store().close();
        ASSERT_TRUE(store().open(db));
        EXPECT_EQ(store().getInt("S300S"), 2);
        EXPECT_EQ(errorCount(), 1);
    }
}

TEST_F(SettingsTest, EmptyFileIsAnEmptyStoreNotADamagedOne) {
    tmp.write("settings.db", "");
    ASSERT_TRUE(store().open(db));
    EXPECT_EQ(errorCount(), 0);
    EXPECT_FALSE(tmp.exists("settings.db.corrupt"));
    store().setInt("a", 1);
    EXPECT_EQ(store().getInt("a"), 1);
}

TEST_F(SettingsTest, UnopenableLocationFailsWithOneLine) {
    std::string bad = tmp.file("no/such/folder/settings.db");
    EXPECT_FALSE(store().open(bad));
    EXPECT_FALSE(store().isOpen());
    EXPECT_EQ(errorCount(), 1);
    EXPECT_NE(lastError().find(bad), std::string::npos) << lastError();
}

TEST_F(SettingsTest, FirstUseWithoutOpenOpensTheDefaultFileInTheCurrentFolder) {
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(tmp.path().c_str()), 0);
    store().setInt("tandrelMonth", 11);
    EXPECT_TRUE(store().isOpen());
    EXPECT_EQ(store().path(), Settings::kDefaultFile);
    store().close();
    EXPECT_TRUE(tmp.exists(Settings::kDefaultFile));
    EXPECT_EQ(store().getInt("tandrelMonth"), 11);
    store().close();
    ASSERT_EQ(chdir(previous), 0);
}

}  // namespace
