#include <grp.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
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

// Starts this test program again to run only the named disabled case, with extra
// environment (through the emulator, when the tests run under one: a forked copy of an
// emulated process does not run). Returns the child's id, or 0.
pid_t startSelf(const std::string& testName, const std::vector<std::pair<std::string, std::string>>& env) {
    char self[PATH_MAX] = {0};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 0;
    std::vector<std::string> args;
    std::istringstream emulator(TANDREL_TEST_EMULATOR);
    for (std::string word; emulator >> word;) args.push_back(word);
    args.push_back(self);
    args.push_back("--gtest_filter=" + testName);
    args.push_back("--gtest_also_run_disabled_tests");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (const auto& kv : env) setenv(kv.first.c_str(), kv.second.c_str(), 1);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    for (const auto& kv : env) unsetenv(kv.first.c_str());
    return spawned == 0 ? child : 0;
}

// The writer is a process of its own. It says through a pipe that its writes have
// returned, and is killed then, before it can close anything.
TEST_F(SettingsTest, ValueSurvivesAKillRightAfterTheWrite) {
    ASSERT_TRUE(store().open(db));
    store().setInt("current_stage", 3);
    store().close();  // the writer opens its own connection

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child =
        startSelf("SettingsKillWriter.DISABLED_WritesThenWaitsForTheKill",
                  {{"TANDREL_KILL_WRITER_STORE", db}, {"TANDREL_KILL_WRITER_FD", std::to_string(ready[1])}});
    close(ready[1]);
    ASSERT_NE(child, 0);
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

// Two processes writing one store at once: each waits for the other's lock, so no write is
// lost and none is reported failed.
TEST_F(SettingsTest, TwoProcessesWritingOneStoreLoseNothing) {
    ASSERT_TRUE(store().open(db));  // created before both writers start
    store().close();
    const int kWrites = 40;
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = startSelf("SettingsConcurrentWriter.DISABLED_WritesItsKeys",
                               {{"TANDREL_WRITER_STORE", db},
                                {"TANDREL_WRITER_PREFIX", "w" + std::to_string(w) + "_"},
                                {"TANDREL_WRITER_COUNT", std::to_string(kWrites)}});
        ASSERT_NE(writers[w], 0);
    }
    for (pid_t child : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the writer logged errors (its exit status counts them)";
    }
    ASSERT_TRUE(store().open(db));
    for (int w = 0; w < 2; ++w)
        for (int k = 0; k < kWrites; ++k)
            EXPECT_EQ(store().getInt("w" + std::to_string(w) + "_" + std::to_string(k), -1), k * 10 + w) << w << k;
    EXPECT_EQ(errorCount(), 0);
}

// A writer of the case above; it runs only when that case starts it. Reads its own keys
// back between writes, so reads meet the other writer's lock too. It keeps in step with the
// other writer, writing a key only once the other's previous key is stored: the two write at
// once all along, yet neither keeps the lock for a whole run of back-to-back writes, which
// on a loaded machine outlasts the 2 s wait (the waiter looks only every 100 ms) and which
// no game process does.
TEST(SettingsConcurrentWriter, DISABLED_WritesItsKeys) {
    const char* path = std::getenv("TANDREL_WRITER_STORE");
    const char* prefix = std::getenv("TANDREL_WRITER_PREFIX");
    const char* count = std::getenv("TANDREL_WRITER_COUNT");
    if (!path || !prefix || !count) GTEST_SKIP() << "started only by the two-writer case";
    resetErrorCount();
    Settings& s = Settings::shared();
    if (!s.open(path)) _exit(100);
    const int w = prefix[1] - '0';
    const std::string other = "w" + std::to_string(1 - w) + "_";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int k = 0; k < std::atoi(count); ++k) {
        while (k > 0 && s.getInt(other + std::to_string(k - 1), -1) == -1) {
            if (std::chrono::steady_clock::now() > deadline) _exit(102);  // the other writer is gone
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const std::string key = prefix + std::to_string(k);
        s.setInt(key, k * 10 + w);
        if (s.getInt(key, -1) != k * 10 + w) _exit(101);
    }
    s.close();
    _exit(std::min(errorCount(), 99));
}

// While another connection holds the file's lock, reads and writes wait for it; when it is
// held past the wait, they give up with a log line each.
TEST_F(SettingsTest, LockedStoreIsWaitedForThenReportedNotMisread) {
    ASSERT_TRUE(store().open(db));
    store().setInt("S1S", 7);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; INSERT OR REPLACE INTO settings VALUES ('S2S', 9);", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(Settings::kBusyTimeoutMs / 4));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    EXPECT_EQ(store().getInt("S2S", -1), 9);  // waited for the commit
    release.join();
    store().setInt("S3S", 3);
    EXPECT_EQ(errorCount(), 0);

    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(store().getInt("S1S", -1), -1);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(Settings::kBusyTimeoutMs / 2));
    EXPECT_EQ(errorCount(), 1);
    EXPECT_NE(lastError().find("reading 'S1S'"), std::string::npos) << lastError();
    store().setInt("S4S", 4);
    EXPECT_EQ(errorCount(), 2);
    EXPECT_NE(lastError().find("writing 'S4S'"), std::string::npos) << lastError();
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(store().getInt("S1S", -1), 7);  // nothing was lost meanwhile
    EXPECT_EQ(store().getInt("S3S", -1), 3);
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

// A store of the game's own holding S1S, with its bytes then changed by edit.
template <class Edit>
std::string editedStore(const TempDir& tmp, Edit edit) {
    std::string path = tmp.file("small.db");
    ::remove(path.c_str());
    Settings& s = Settings::shared();
    EXPECT_TRUE(s.open(path));
    s.setInt("S1S", 1);
    s.close();
    std::string bytes = tmp.read("small.db");
    edit(bytes);
    return bytes;
}

// A database of someone else's, with a table of the store's name but other columns.
std::string foreignTable(const TempDir& tmp) {
    const std::string path = tmp.file("foreign.db");
    sqlite3* other = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    EXPECT_EQ(
        sqlite3_exec(other, "CREATE TABLE settings (name TEXT, n INTEGER); INSERT INTO settings VALUES ('S1S', 1)",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(other);
    return tmp.read("foreign.db");
}

// Files that SQLite opens but the store cannot read and write as its own table.
std::string unsupportedSchemaFormat(const TempDir& tmp) {
    return editedStore(tmp, [](std::string& b) { b[47] = 9; });  // big-endian schema format at 44
}
std::string writeForbiddingHeader(const TempDir& tmp) {
    return editedStore(tmp, [](std::string& b) { b[18] = 3; });  // the write version
}
std::string damagedSchemaText(const TempDir& tmp) {
    return editedStore(tmp, [](std::string& b) {
        const std::size_t at = b.find("(key TEXT");
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) b[at + 3] = 'x';
    });
}

// A file whose damaged record SQLite takes for a request of more memory than there is
// ("out of memory" on every start): 512-byte pages, the schema page's second cell claiming
// a record of some 2^64 bytes.
std::string recordBeyondMemory() {
    std::string b(1536, '\0');
    b.replace(0, 16, std::string("SQLite format 3\0", 16));
    b[16] = 2;  // big-endian page size 512
    b[21] = 0x40;
    b[22] = b[23] = 0x20;
    b[100] = 0x0d;  // a leaf page of a table, two cells at 91 and 455
    b[104] = 2;
    b[109] = 0x5b;
    b[110] = 1;
    b[111] = static_cast<char>(0xc7);
    b.replace(455, 12, 12, '\xff');
    b[468] = ' ';
    b[469] = 's';
    return b;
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
        {"unsupported schema format", unsupportedSchemaFormat(tmp)},
        {"damaged schema text", damagedSchemaText(tmp)},
        {"header forbids writing a writable file", writeForbiddingHeader(tmp)},
        {"another program's table", foreignTable(tmp)},
        {"a record beyond memory", recordBeyondMemory()},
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

// What the store makes of a file when opened by a process that really may not write it or
// its folder: a child process, run as nobody when the tests run as root (root may write any
// file whatever its mode). "opened in-memory S1S wrote errors", or "" when the child could
// not become another user.
std::string openAsAnotherUser(const std::string& db) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(77);
        if (::access(db.c_str(), R_OK) != 0) ::_exit(78);  // the test folder is not reachable
        resetErrorCount();
        Settings& s = Settings::shared();
        const bool opened = s.open(db);
        const bool inMemory = s.inMemory();
        const int s1s = s.getInt("S1S", -1);
        const bool wrote = s.setInt("S2S", 2) && s.getInt("S2S", -1) == 2;
        s.close();
        dprintf(pipeFds[1], "%d %d %d %d %d", opened, inMemory, s1s, wrote, errorCount());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    char result[64] = {};
    const ssize_t got = child > 0 ? ::read(pipeFds[0], result, sizeof result - 1) : -1;
    ::close(pipeFds[0]);
    int status = 0;
    if (child > 0) ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || got <= 0) return "";
    return result;
}

// A file whose header forbids writing is damaged only where this process could write it:
// a file or folder that really is read-only gives one line and the run goes on from memory
// with the file's values, the file left as it is and nothing set aside.
TEST_F(SettingsTest, AReallyReadOnlyFileIsReadFromNotSetAside) {
    const std::string forbidding = writeForbiddingHeader(tmp);
    const std::string sound = editedStore(tmp, [](std::string&) {});
    const struct {
        const char* what;
        const std::string& bytes;
        mode_t file, folder;
        const char* result;  // opened in-memory S1S wrote errors
    } cases[] = {
        {"header forbids writing, the file read-only", forbidding, 0444, 0777, "0 1 1 1 1"},
        {"header forbids writing, the folder read-only", forbidding, 0666, 0555, "0 1 1 1 1"},
        {"a sound store, the file read-only", sound, 0444, 0777, "0 1 1 1 1"},
        {"header forbids writing a file that may be written: damaged", forbidding, 0666, 0777, "1 0 -1 1 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::chmod(tmp.path().c_str(), 0755);
        for (const char* name : {"settings.db", "settings.db.corrupt", "settings.db-journal"})
            ::remove(tmp.file(name).c_str());
        tmp.write("settings.db", c.bytes);
        ::chmod(db.c_str(), c.file);
        ::chmod(tmp.path().c_str(), c.folder);
        const std::string result = openAsAnotherUser(db);
        ::chmod(tmp.path().c_str(), 0755);
        if (result.empty()) GTEST_SKIP() << "no process of another user could be started to open the store";
        EXPECT_EQ(result, c.result);
        const bool damaged = std::string(c.result)[0] == '1';
        EXPECT_EQ(tmp.exists("settings.db.corrupt"), damaged);
        if (!damaged) {
            EXPECT_EQ(tmp.read("settings.db"), c.bytes);  // left as it was
        }
    }
}

TEST_F(SettingsTest, EachDamagedCopyIsKeptUnderItsOwnNumber) {
    const std::string copies[] = {"first damage", "second damage", "third damage"};
    for (const std::string& bytes : copies) {
        store().close();
        tmp.write("settings.db", bytes);
        ASSERT_TRUE(store().open(db));
        store().setInt("S1S", 1);
    }
    EXPECT_EQ(tmp.read("settings.db.corrupt"), copies[0]);
    EXPECT_EQ(tmp.read("settings.db.corrupt.2"), copies[1]);
    EXPECT_EQ(tmp.read("settings.db.corrupt.3"), copies[2]);
    EXPECT_EQ(errorCount(), 3);
    EXPECT_NE(lastError().find("settings.db.corrupt.3"), std::string::npos) << lastError();
    EXPECT_EQ(store().getInt("S1S"), 1);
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
    EXPECT_NE(lastError().find("unable to open"), std::string::npos) << lastError();

    // The next store's trouble is told with its own reason, not this one's.
    tmp.write("settings.db", "this was never a database\n");
    ASSERT_TRUE(store().open(db));
    EXPECT_EQ(errorCount(), 2);
    EXPECT_NE(lastError().find("not a database"), std::string::npos) << lastError();
    EXPECT_EQ(lastError().find("unable to open"), std::string::npos) << lastError();
}

// Files of this process may grow no larger than bytes while one lives (SIGXFSZ ignored):
// every write past that fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, m_old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_old{};
    void (*m_signal)(int) = nullptr;
};

// No store to be had at all: one line says so, and the run goes on from memory (what is
// written reads back) without trying the file at every access or going to the default
// file; the file is tried again at the next open.
TEST_F(SettingsTest, NoStoreAtAllGivesOneLineAndTheRunGoesOnFromMemory) {
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(tmp.path().c_str()), 0);
    ASSERT_EQ(::mkdir(tmp.file("a folder").c_str(), 0755), 0);
    struct Case {
        const char* what;
        std::string path;
        bool diskFull;
    } cases[] = {
        {"a folder in its place", tmp.file("a folder"), false},
        {"a missing folder", tmp.file("missing/settings.db"), false},
        {"a full disk before the store exists", tmp.file("full.db"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetErrorCount();
        {
            std::optional<FileSizeLimit> full;
            if (c.diskFull) full.emplace(0);
            EXPECT_FALSE(store().open(c.path));
            EXPECT_TRUE(store().inMemory());
            for (int k = 0; k < 100; ++k) {
                EXPECT_TRUE(store().setInt("tandrelMonth", k));
                EXPECT_EQ(store().getInt("tandrelMonth", -1), k);
            }
            const Settings::Batch together;
            EXPECT_TRUE(store().setInt("S1S", 1));
            EXPECT_FALSE(together.failed());
        }
        EXPECT_EQ(store().getInt("S1S", -1), 1);
        EXPECT_EQ(store().path(), c.path);
        EXPECT_FALSE(store().isOpen());
        EXPECT_EQ(errorCount(), 1);
        EXPECT_NE(lastError().find(c.path), std::string::npos) << lastError();
        EXPECT_FALSE(tmp.exists(Settings::kDefaultFile));
    }
    // Nothing goes to the file until it is opened again.
    ASSERT_EQ(::mkdir(tmp.file("missing").c_str(), 0755), 0);
    ASSERT_TRUE(store().open(tmp.file("missing/settings.db")));
    store().setInt("tandrelMonth", 12);
    EXPECT_TRUE(tmp.exists("missing/settings.db"));
    store().close();
    ASSERT_TRUE(store().open(tmp.file("full.db")));  // the empty file the full disk left
    EXPECT_EQ(store().getInt("tandrelMonth", -1), -1);
    store().close();
    ASSERT_EQ(chdir(previous), 0);
}

TEST_F(SettingsTest, LockedFileFailsToOpenWithoutRedirecting) {
    ASSERT_TRUE(store().open(db));
    store().setInt("S1S", 1);
    store().close();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store().open(db));
    EXPECT_EQ(errorCount(), 1);
    EXPECT_FALSE(tmp.exists("settings.db.corrupt"));  // locked is not damaged
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(store().getInt("S1S", -1), 1);
    EXPECT_EQ(store().path(), db);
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

namespace {

// Writing the value a key already holds commits nothing (the file stays as it was, and
// with it the wait for the disk); any other write, a 0 for a missing key too, is stored.
TEST_F(SettingsTest, RewritingTheStoredValueWritesNothing) {
    ASSERT_TRUE(store().open(db));
    store().setInt("S1S", 5);
    struct Case {
        const char* key;
        int value;
        bool changesTheFile;
    };
    const Case cases[] = {{"S1S", 5, false}, {"S1S", 6, true}, {"S1S", 6, false}, {"S2S", 0, true}, {"S2S", 0, false}};
    for (const Case& c : cases) {
        const std::string before = tmp.read("settings.db");
        store().setInt(c.key, c.value);
        EXPECT_EQ(tmp.read("settings.db") != before, c.changesTheFile) << c.key << " = " << c.value;
        EXPECT_EQ(store().getInt(c.key, -1), c.value);
    }
    EXPECT_EQ(errorCount(), 0);
}

}  // namespace

namespace {

// What another connection to the file reads for key: -1 when the key is not there.
int readElsewhere(const std::string& path, const std::string& key) {
    sqlite3* other = nullptr;
    int value = -1;
    if (sqlite3_open(path.c_str(), &other) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(other, "SELECT value FROM settings WHERE key = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(other);
    return value;
}

// A batch's writes read back inside it at once, reach the file together when the outer
// batch ends, and are kept when the store is closed before that.
TEST_F(SettingsTest, BatchedWritesReachTheFileTogether) {
    ASSERT_TRUE(store().open(db));
    {
        const Settings::Batch outer;
        store().setInt("S1S", 1);
        {
            const Settings::Batch inner;
            store().setInt("S2S", 2);
        }
        EXPECT_EQ(store().getInt("S2S", -1), 2);
        EXPECT_EQ(readElsewhere(db, "S1S"), -1) << "not in the file before the batch ends";
        EXPECT_EQ(readElsewhere(db, "S2S"), -1) << "an inner batch does not commit";
    }
    EXPECT_EQ(readElsewhere(db, "S1S"), 1);
    EXPECT_EQ(readElsewhere(db, "S2S"), 2);
    store().setInt("S3S", 3);  // after the batch, each write commits on its own again
    EXPECT_EQ(readElsewhere(db, "S3S"), 3);
    {
        const Settings::Batch cut;
        store().setInt("S4S", 4);
        store().close();
    }
    EXPECT_EQ(readElsewhere(db, "S4S"), 4);
    EXPECT_EQ(errorCount(), 0);
}

// The disk fills as the first of three grouped writes is made: none of the three is kept,
// not even those after the disk has room again, and the caller is told.
TEST_F(SettingsTest, AFailedWriteLosesItsWholeBatch) {
    ASSERT_TRUE(store().open(db));
    store().setInt("S0S", 5);
    {
        const Settings::Batch together;
        {
            const FileSizeLimit full(0);
            EXPECT_FALSE(store().setInt("A", 1));
        }
        EXPECT_FALSE(store().setInt("B", 2));
        EXPECT_FALSE(store().setInt("C", 3));
        EXPECT_TRUE(together.failed());
    }
    for (const char* key : {"A", "B", "C"}) {
        EXPECT_EQ(readElsewhere(db, key), -1) << key;
        EXPECT_EQ(store().getInt(key, -1), -1) << key;
    }
    EXPECT_EQ(errorCount(), 1);
    EXPECT_NE(lastError().find("writing 'A'"), std::string::npos) << lastError();
    // The next group is a group of its own again.
    {
        const Settings::Batch together;
        EXPECT_TRUE(store().setInt("B", 2));
        EXPECT_FALSE(together.failed());
    }
    EXPECT_EQ(readElsewhere(db, "B"), 2);
    EXPECT_EQ(readElsewhere(db, "S0S"), 5);
}

}  // namespace
