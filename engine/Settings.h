#pragma once
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The integer settings store: 32-bit values by string key in one SQLite file.
// Every setInt is its own committed transaction with synchronous=FULL, so the value
// is on disk when the call returns.
//
// Used before any open(), the store opens "tandrel_settings.db" in the current
// directory (kDefaultFile).
class Settings {
public:
    static constexpr const char* kDefaultFile = "tandrel_settings.db";

    static Settings& shared();
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Opens (creating when missing) the store at dbPath, closing any open one first.
    // A file that is not a database or fails the integrity check is renamed to
    // "<dbPath>.corrupt" (with a log line) and a fresh store is started in its place.
    // False only when no store could be opened at all.
    bool open(const std::string& dbPath);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    const std::string& path() const { return m_path; }

    // A key never written reads defaultValue.
    int getInt(const std::string& key, int defaultValue = 0);
    void setInt(const std::string& key, int value);

private:
    Settings() = default;
    bool ensureOpen();
    // Opens the file and checks it; "corrupt" tells a damaged file from other failures.
    bool tryOpen(const std::string& dbPath, bool& corrupt);

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_get = nullptr;
    sqlite3_stmt* m_set = nullptr;
    std::string m_path;
};

}  // namespace engine
