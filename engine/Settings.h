#pragma once
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The integer settings store: 32-bit values by string key in one SQLite file.
// Every setInt is its own committed transaction with synchronous=FULL, so the value
// is on disk when the call returns; writing the value a key already holds writes nothing.
//
// Used before any open(), the store opens "tandrel_settings.db" in the current
// directory (kDefaultFile). Once a path was asked for, every later access goes to that
// path only: a failed open is retried there, never redirected to the default file.
//
// Another process holding the file's lock is waited for up to kBusyTimeoutMs before a
// read or write gives up (with a log line).
class Settings {
public:
    static constexpr const char* kDefaultFile = "tandrel_settings.db";
    static constexpr int kBusyTimeoutMs = 2000;

    static Settings& shared();
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Opens (creating when missing) the store at dbPath, closing any open one first.
    // A file that is not a database or fails the integrity check is renamed to
    // "<dbPath>.corrupt" ("<dbPath>.corrupt.2", ".3", ... when that name is taken; with
    // a log line) and a fresh store is started in its place.
    // False when no store could be opened at that path; reads then give their default
    // and writes are dropped, each with a log line, until the path opens.
    bool open(const std::string& dbPath);
    // Closes the store and forgets its path: the next access without open() opens kDefaultFile.
    void close();
    bool isOpen() const { return m_db != nullptr; }
    // The path in use or asked for (kDefaultFile after a first use without open), "" when closed.
    const std::string& path() const { return m_path; }

    // A key never written reads defaultValue.
    int getInt(const std::string& key, int defaultValue = 0);
    void setInt(const std::string& key, int value);

    // Reads and writes made while a Batch lives are one transaction, committed (durable)
    // when the outermost Batch ends: a group of values waits for the disk once, a crash
    // keeps all of them or none, and many reads lock the file once. Reads inside see the
    // writes.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

private:
    Settings() = default;
    bool ensureOpen();
    // The value stored under key, if any (the store is open); rc is SQLITE_OK or why the
    // read failed.
    std::optional<int> stored(const std::string& key, int& rc);
    void closeDb();
    // Opens the file and checks it; "corrupt" tells a damaged file from other failures.
    bool tryOpen(const std::string& dbPath, bool& corrupt);
    // A free name for the damaged file beside dbPath; "" when none is left.
    static std::string asideName(const std::string& dbPath);

    void beginBatch();
    void endBatch();

    sqlite3* m_db = nullptr;
    int m_batchDepth = 0;
    bool m_batchOpen = false;  // the outermost batch began a transaction
    sqlite3_stmt* m_get = nullptr;
    sqlite3_stmt* m_set = nullptr;
    std::string m_path;
};

}  // namespace engine
