#include "engine/Settings.h"

#include <sqlite3.h>

#include <unistd.h>

#include <cstdio>

#include "engine/Log.h"

namespace engine {
namespace {

// Runs a statement without parameters; firstValue gets the first column of its first row.
int runSql(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (first && firstValue) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            *firstValue = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

const char* const kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";

// SQLite says "out of memory" also for a damaged record claiming more bytes than there
// are; memory really is short only when a store of our own cannot be made in memory either.
bool memoryShort() {
    sqlite3* probe = nullptr;
    const bool made = sqlite3_open(":memory:", &probe) == SQLITE_OK && runSql(probe, kCreateTable) == SQLITE_OK &&
                      runSql(probe, "INSERT INTO settings (key, value) VALUES ('', 0)") == SQLITE_OK;
    sqlite3_close(probe);
    return !made;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file, or the folder its journal goes into, cannot be written by this process.
bool reallyReadOnly(const std::string& path) {
    return ::access(path.c_str(), W_OK) != 0 || ::access(folderOf(path).c_str(), W_OK) != 0;
}

}  // namespace

Settings& Settings::shared() {
    static Settings settings;
    return settings;
}

Settings::~Settings() { close(); }

void Settings::close() {
    closeDb();
    m_path.clear();
}

void Settings::closeDb() {
    // A batch still going keeps what it wrote so far.
    if (m_batchOpen && m_db && runSql(m_db, "COMMIT") != SQLITE_OK)
        reportError("settings store '%s': writing a group of values failed: %s", m_path.c_str(), sqlite3_errmsg(m_db));
    m_batchOpen = false;
    sqlite3_finalize(m_get);
    sqlite3_finalize(m_set);
    m_get = m_set = nullptr;
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
    m_inMemory = false;
}

int Settings::prepare() {
    int rc = runSql(m_db, "PRAGMA synchronous=FULL");
    if (rc == SQLITE_OK) rc = runSql(m_db, kCreateTable);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(m_db, "SELECT value FROM settings WHERE key = ?1", -1, &m_get, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", -1, &m_set,
                                nullptr);
    if (rc != SQLITE_OK) return rc;
    // A file that reads well may still refuse every write (its header forbids it, the
    // folder or the disk takes no journal): one write, taken back, finds that out now.
    rc = runSql(m_db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return rc;
    sqlite3_bind_text(m_set, 1, "", 0, SQLITE_STATIC);
    sqlite3_bind_int(m_set, 2, 0);
    rc = sqlite3_step(m_set);
    if (rc != SQLITE_DONE) m_why = sqlite3_errmsg(m_db);  // before the rollback clears it
    sqlite3_reset(m_set);
    sqlite3_clear_bindings(m_set);
    runSql(m_db, "ROLLBACK");
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

Settings::Outcome Settings::tryOpen(const std::string& dbPath) {
    m_why.clear();
    int rc = sqlite3_open_v2(dbPath.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string check;
    if (rc == SQLITE_OK) {
        // Another process writing the same file holds its lock for a moment: wait for it.
        sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
        rc = runSql(m_db, "PRAGMA integrity_check", &check);
        if (rc == SQLITE_OK && check != "ok") rc = SQLITE_CORRUPT;
        if (rc == SQLITE_OK) rc = prepare();
        if (rc == SQLITE_OK) return Outcome::Open;
    }
    if (m_why.empty()) m_why = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
    if ((rc & 0xff) == SQLITE_CORRUPT && !check.empty() && check != "ok") m_why = check;
    closeDb();
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return Outcome::Locked;
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_PERM:
        case SQLITE_AUTH: return Outcome::Unavailable;
        case SQLITE_NOMEM: return memoryShort() ? Outcome::Unavailable : Outcome::Damaged;
        case SQLITE_READONLY: return reallyReadOnly(dbPath) ? Outcome::Unavailable : Outcome::Damaged;
        default:  // not a database, damaged, an unknown format or schema: not ours to use
            return Outcome::Damaged;
    }
}

void Settings::openInMemory(bool fromFile) {
    closeDb();
    if (sqlite3_open(":memory:", &m_db) != SQLITE_OK || prepare() != SQLITE_OK) {
        closeDb();
        return;
    }
    m_inMemory = true;
    if (fromFile) copyRowsOf(m_path);
}

void Settings::copyRowsOf(const std::string& dbPath) {
    // Row by row, not page by page: a copy of the pages would keep a header that forbids
    // writing, and the run could then not write even in memory.
    sqlite3* file = nullptr;
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_open_v2(dbPath.c_str(), &file, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(file, "SELECT key, value FROM settings", -1, &rows, nullptr) == SQLITE_OK) {
        while (sqlite3_step(rows) == SQLITE_ROW) {
            sqlite3_bind_text(m_set, 1, reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)),
                              sqlite3_column_bytes(rows, 0), SQLITE_TRANSIENT);
            sqlite3_bind_int(m_set, 2, sqlite3_column_int(rows, 1));
            sqlite3_step(m_set);
            sqlite3_reset(m_set);
            sqlite3_clear_bindings(m_set);
        }
    }
    sqlite3_finalize(rows);
    sqlite3_close(file);
}

std::string Settings::asideName(const std::string& dbPath) {
    // Every damaged copy is kept: a later one never replaces an earlier one.
    const std::string base = dbPath + ".corrupt";
    for (int n = 1; n <= 1000; ++n) {
        std::string name = n == 1 ? base : base + "." + std::to_string(n);
        if (::access(name.c_str(), F_OK) != 0) return name;
    }
    return {};
}

bool Settings::open(const std::string& dbPath) {
    closeDb();
    // Kept even when the open fails, so later accesses try this path again, not another.
    m_path = dbPath;
    Outcome outcome = tryOpen(dbPath);
    if (outcome == Outcome::Open) return true;
    if (outcome == Outcome::Locked) {
        reportError("settings store '%s' cannot be opened: %s", dbPath.c_str(), m_why.c_str());
        return false;
    }
    if (outcome == Outcome::Damaged) {
        const std::string aside = asideName(dbPath);
        if (aside.empty() || std::rename(dbPath.c_str(), aside.c_str()) != 0) {
            reportError("settings store '%s' is damaged (%s) and cannot be moved aside; going on from memory",
                        dbPath.c_str(), m_why.c_str());
            openInMemory(false);
            return false;
        }
        reportError("settings store '%s' is damaged (%s); moved aside to '%s' and started empty", dbPath.c_str(),
                    m_why.c_str(), aside.c_str());
        outcome = tryOpen(dbPath);
        if (outcome == Outcome::Open) return true;
    }
    reportError("settings store '%s' cannot be used (%s); going on from memory, nothing is kept after this run",
                dbPath.c_str(), m_why.c_str());
    openInMemory(outcome == Outcome::Unavailable);
    return false;
}

bool Settings::ensureOpen() {
    if (m_db) return true;
    open(m_path.empty() ? kDefaultFile : m_path);
    return m_db != nullptr;
}

std::optional<int> Settings::readInt(const std::string& key, int defaultValue) {
    // A lost group is lost for its reads too: no wait for the lock per value, no half view.
    if (m_batchDepth > 0 && m_batchFailed) return std::nullopt;
    if (!ensureOpen()) {
        reportError("settings store '%s': reading '%s' not done, the store is not open", m_path.c_str(), key.c_str());
        return std::nullopt;
    }
    int rc = SQLITE_OK;
    const std::optional<int> value = stored(key, rc);
    if (rc != SQLITE_OK) {
        reportError("settings store '%s': reading '%s' failed: %s", m_path.c_str(), key.c_str(), sqlite3_errstr(rc));
        return std::nullopt;
    }
    return value.value_or(defaultValue);
}

int Settings::getInt(const std::string& key, int defaultValue) {
    return readInt(key, defaultValue).value_or(defaultValue);
}

std::optional<int> Settings::stored(const std::string& key, int& rc) {
    std::optional<int> value;
    sqlite3_bind_text(m_get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(m_get);
    if (rc == SQLITE_ROW) value = sqlite3_column_int(m_get, 0);
    rc = rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
    sqlite3_reset(m_get);
    sqlite3_clear_bindings(m_get);
    return value;
}

bool Settings::setInt(const std::string& key, int value) {
    if (m_batchDepth > 0 && m_batchFailed) return false;  // the batch is lost already
    if (!ensureOpen()) {
        reportError("settings store '%s': writing '%s' lost, the store is not open", m_path.c_str(), key.c_str());
        return false;
    }
    // The value already stored is on disk: writing it again would only wait for the disk.
    int rc = SQLITE_OK;
    if (stored(key, rc) == std::optional<int>(value)) return true;
    if (rc == SQLITE_OK) {
        // Outside an explicit transaction this statement commits on its own before step returns.
        sqlite3_bind_text(m_set, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(m_set, 2, value);
        rc = sqlite3_step(m_set);
        sqlite3_reset(m_set);
        sqlite3_clear_bindings(m_set);
        if (rc == SQLITE_DONE) return true;
    }
    // A read locked past the wait already: waiting again to write would fail the same way.
    reportError("settings store '%s': writing '%s' failed: %s%s", m_path.c_str(), key.c_str(), sqlite3_errstr(rc),
                m_batchDepth > 0 ? "; nothing of its group is kept" : "");
    if (m_batchDepth > 0) failBatch();
    return false;
}

Settings::Batch::Batch() { Settings::shared().beginBatch(); }

Settings::Batch::~Batch() { Settings::shared().endBatch(); }

bool Settings::Batch::failed() const { return Settings::shared().m_batchFailed; }

void Settings::beginBatch() {
    if (m_batchDepth++ > 0) return;
    m_batchFailed = false;
    if (!ensureOpen()) {
        failBatch();
        return;
    }
    // Taking the write lock now: a batch waits for another writer here, not halfway.
    const int rc = runSql(m_db, "BEGIN IMMEDIATE");
    m_batchOpen = rc == SQLITE_OK;
    if (!m_batchOpen) {
        reportError("settings store '%s': cannot begin a group of reads and writes, none of it is made: %s",
                    m_path.c_str(), sqlite3_errmsg(m_db));
        failBatch();
    }
}

void Settings::failBatch() {
    m_batchFailed = true;
    if (!m_batchOpen) return;
    m_batchOpen = false;
    // SQLite has taken most failed transactions back itself; the rest goes now.
    if (!sqlite3_get_autocommit(m_db)) runSql(m_db, "ROLLBACK");
}

void Settings::endBatch() {
    if (m_batchDepth == 0 || --m_batchDepth > 0) return;
    m_batchFailed = false;
    if (!m_batchOpen) return;
    m_batchOpen = false;
    const int rc = runSql(m_db, "COMMIT");
    if (rc != SQLITE_OK) {
        reportError("settings store '%s': writing a group of values failed: %s", m_path.c_str(), sqlite3_errmsg(m_db));
        runSql(m_db, "ROLLBACK");
    }
}

}  // namespace engine
