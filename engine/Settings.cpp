#include "engine/Settings.h"

#include <sqlite3.h>

#include <unistd.h>

#include <cstdio>

#include "engine/Log.h"

namespace engine {
namespace {

bool isCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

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
}

bool Settings::tryOpen(const std::string& dbPath, bool& corrupt) {
    corrupt = false;
    int rc = sqlite3_open_v2(dbPath.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reportError("settings store '%s' cannot be opened: %s", dbPath.c_str(),
                    m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
        closeDb();
        return false;
    }
    // Another process writing the same file holds its lock for a moment: wait for it.
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    std::string check;
    rc = runSql(m_db, "PRAGMA integrity_check", &check);
    if (rc == SQLITE_OK && check != "ok") rc = SQLITE_CORRUPT;
    if (rc == SQLITE_OK) rc = runSql(m_db, "PRAGMA synchronous=FULL");
    if (rc == SQLITE_OK)
        rc = runSql(m_db, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)");
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(m_db, "SELECT value FROM settings WHERE key = ?1", -1, &m_get, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", -1, &m_set,
                                nullptr);
    if (rc != SQLITE_OK) {
        corrupt = isCorruption(rc);
        if (!corrupt)
            reportError("settings store '%s' cannot be used: %s", dbPath.c_str(), sqlite3_errmsg(m_db));
        closeDb();
        return false;
    }
    return true;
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
    bool corrupt = false;
    if (tryOpen(dbPath, corrupt)) return true;
    if (!corrupt) return false;

    const std::string aside = asideName(dbPath);
    if (aside.empty() || std::rename(dbPath.c_str(), aside.c_str()) != 0) {
        reportError("settings store '%s' is damaged and cannot be moved aside", dbPath.c_str());
        return false;
    }
    reportError("settings store '%s' is damaged; moved aside to '%s' and started empty", dbPath.c_str(),
                aside.c_str());
    return tryOpen(dbPath, corrupt);
}

bool Settings::ensureOpen() {
    if (m_db) return true;
    return open(m_path.empty() ? kDefaultFile : m_path);
}

int Settings::getInt(const std::string& key, int defaultValue) {
    if (!ensureOpen()) {
        reportError("settings store '%s': reading '%s' not done, the store is not open", m_path.c_str(), key.c_str());
        return defaultValue;
    }
    int rc = SQLITE_OK;
    const std::optional<int> value = stored(key, rc);
    if (rc != SQLITE_OK)
        reportError("settings store '%s': reading '%s' failed: %s", m_path.c_str(), key.c_str(), sqlite3_errstr(rc));
    return value.value_or(defaultValue);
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

void Settings::setInt(const std::string& key, int value) {
    if (!ensureOpen()) {
        reportError("settings store '%s': writing '%s' lost, the store is not open", m_path.c_str(), key.c_str());
        return;
    }
    // The value already stored is on disk: writing it again would only wait for the disk.
    int rc = SQLITE_OK;
    if (stored(key, rc) == std::optional<int>(value)) return;
    if (rc != SQLITE_OK) {
        // Locked past the wait already: waiting again to write would fail the same way.
        reportError("settings store '%s': writing '%s' failed: %s", m_path.c_str(), key.c_str(), sqlite3_errstr(rc));
        return;
    }
    // Outside an explicit transaction this statement commits on its own before step returns.
    sqlite3_bind_text(m_set, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(m_set, 2, value);
    rc = sqlite3_step(m_set);
    if (rc != SQLITE_DONE)
        reportError("settings store '%s': writing '%s' failed: %s", m_path.c_str(), key.c_str(), sqlite3_errmsg(m_db));
    sqlite3_reset(m_set);
    sqlite3_clear_bindings(m_set);
}

Settings::Batch::Batch() { Settings::shared().beginBatch(); }

Settings::Batch::~Batch() { Settings::shared().endBatch(); }

void Settings::beginBatch() {
    if (m_batchDepth++ > 0 || !ensureOpen()) return;
    // Taking the write lock now: a batch waits for another writer here, not halfway.
    const int rc = runSql(m_db, "BEGIN IMMEDIATE");
    m_batchOpen = rc == SQLITE_OK;
    if (!m_batchOpen)
        reportError("settings store '%s': cannot group writes, each commits on its own: %s", m_path.c_str(),
                    sqlite3_errmsg(m_db));
}

void Settings::endBatch() {
    if (m_batchDepth == 0 || --m_batchDepth > 0 || !m_batchOpen) return;
    m_batchOpen = false;
    const int rc = runSql(m_db, "COMMIT");
    if (rc != SQLITE_OK) {
        reportError("settings store '%s': writing a group of values failed: %s", m_path.c_str(), sqlite3_errmsg(m_db));
        runSql(m_db, "ROLLBACK");
    }
}

}  // namespace engine
