#include <gtest/gtest.h>
#include <limits.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "tests/engine/TempDir.h"

using namespace engine;

extern char** environ;

#ifndef TANDREL_TEST_EMULATOR
#define TANDREL_TEST_EMULATOR ""
#endif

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

// The writer is a process of its own, this program started again to run only the
// disabled writer case below (through the emulator, when the tests run under one: a
// forked copy of an emulated process does not run). It says through a pipe that its
// writes have returned, and is killed then, before it can close anything.
TEST_F(SettingsTest, ValueSurvivesAKillRightAfterTheWrite) {
    ASSERT_TRUE(store().open(db));
    store().setInt("current_stage", 3);
    store().close();  // the writer opens its own connection

    char self[PATH_MAX] = {0};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    std::vector<std::string> args;
    std::istringstream emulator(TANDREL_TEST_EMULATOR);
    for (std::string word; emulator >> word;) args.push_back(word);
    args.push_back(self);
    args.push_back("--gtest_filter=SettingsKillWriter.DISABLED_WritesThenWaitsForTheKill");
    args.push_back("--gtest_also_run_disabled_tests");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    setenv("TANDREL_KILL_WRITER_STORE", db.c_str(), 1);
    setenv("TANDREL_KILL_WRITER_FD", std::to_string(ready[1]).c_str(), 1);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    unsetenv("TANDREL_KILL_WRITER_STORE");
    unsetenv("TANDREL_KILL_WRITER_FD");
    close(ready[1]);
    ASSERT_EQ(spawned, 0);
    char word = 0;
    const ssize_t got = read(ready[0], &word, 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(got, 1) << "the writer ended before its writes returned";
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    ASSERT_TRUE(store().open(db));
    EXPECT_EQ(store().getInt("current_stage"), 17);
    EXPECT_EQ(store().getInt("tandrelDay"), 24);
    EXPECT_FALSE(tmp.exists("settings.db-journal"));
}

// The writer of the case above; it runs only when that case starts it.
TEST(SettingsKillWriter, DISABLED_WritesThenWaitsForTheKill) {
    const char* path = std::getenv("TANDREL_KILL_WRITER_STORE");
    const char* fd = std::getenv("TANDREL_KILL_WRITER_FD");
    if (!path || !fd) GTEST_SKIP() << "started only by the kill case";
    if (!Settings::shared().open(path)) _exit(2);
    Settings::shared().setInt("current_stage", 17);
    Settings::shared().setInt("tandrelDay", 24);
    const char done = 'w';
    if (write(std::atoi(fd), &done, 1) != 1) _exit(4);
    for (;;) pause();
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
