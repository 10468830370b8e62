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
// path only, never to the default file.
//
// Another process holding the file's lock is waited for up to kBusyTimeoutMs before a
// read or write gives up (with a log line); an open that meets the lock is tried again
// at the next access.
class Settings {
public:
    static constexpr const char* kDefaultFile = "tandrel_settings.db";
    static constexpr int kBusyTimeoutMs = 2000;

    static Settings& shared();
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Opens (creating when missing) the store at dbPath, closing any open one first.
    // A file the store cannot read and write as its own table (not a database, failing
    // the integrity check, an unknown format, a damaged schema, a header that forbids
    // writing a writable file, a record SQLite cannot find the memory for while memory is
    // not short) is renamed to "<dbPath>.corrupt" (".corrupt.2", ".3", ...
    // when that name is taken; with a log line) and a fresh store is started in its place.
    // A store that cannot be had at all (a folder that cannot be written, a full disk, a
    // file that really is read-only) gives one log line and the run goes on from memory,
    // starting from what the file holds, if anything; nothing reaches the file until the
    // next open. False unless the file itself is open.
    bool open(const std::string& dbPath);
    // Closes the store and forgets its path: the next access without open() opens kDefaultFile.
    void close();
    // The file is open (not the stand-in in memory).
    bool isOpen() const { return m_db != nullptr && !m_inMemory; }
    bool inMemory() const { return m_inMemory; }
    // The path in use or asked for (kDefaultFile after a first use without open), "" when closed.
    const std::string& path() const { return m_path; }

    // A key never written reads defaultValue, and so does one that cannot be read.
    int getInt(const std::string& key, int defaultValue = 0);
    // The same, but nothing when the store could not be read (locked past the wait, or a
    // failed Batch).
    std::optional<int> readInt(const std::string& key, int defaultValue = 0);
    // False when the value was not stored.
    bool setInt(const std::string& key, int value);

    // Reads and writes made while a Batch lives are one transaction, committed (durable)
    // when the outermost Batch ends: a group of values waits for the disk once, a crash
    // keeps all of them or none, and many reads lock the file once. Reads inside see the
    // writes. A write that fails ends the transaction for all of the batch: what it wrote
    // before is dropped, and its later writes are not made (setInt gives false). A batch
    // that cannot begin (locked past the wait) fails at once, and so do its reads: one wait.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // A write of the batch failed (or it could not begin): none of it is kept.
        bool failed() const;
    };

private:
    enum class Outcome { Open, Damaged, Locked, Unavailable };

    Settings() = default;
    bool ensureOpen();
    // The value stored under key, if any (the store is open); rc is SQLITE_OK or why the
    // read failed.
    std::optional<int> stored(const std::string& key, int& rc);
    void closeDb();
    Outcome tryOpen(const std::string& dbPath);
    // Prepares the table and statements on m_db and makes sure a write can be made.
    int prepare();
    // Goes on from memory, starting from the file's values (fromFile) when it can still be read.
    void openInMemory(bool fromFile);
    // Writes the rows of the store's table in the file at dbPath into the open store, if any.
    void copyRowsOf(const std::string& dbPath);
    // A free name for the damaged file beside dbPath; "" when none is left.
    static std::string asideName(const std::string& dbPath);

    void beginBatch();
    void endBatch();
    void failBatch();

    sqlite3* m_db = nullptr;
    bool m_inMemory = false;
    int m_batchDepth = 0;
    bool m_batchOpen = false;    // the outermost batch began a transaction
    bool m_batchFailed = false;  // a write of the batch failed: the rest of it is dropped
    sqlite3_stmt* m_get = nullptr;
    sqlite3_stmt* m_set = nullptr;
    std::string m_path;
    std::string m_why;  // why the last tryOpen failed
};

}  // namespace engine
