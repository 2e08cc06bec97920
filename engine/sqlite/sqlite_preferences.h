#pragma once
// The preferences store on SQLite: one table of (key, integer) in one file. Writes are synchronous
// (journal_mode=DELETE, synchronous=FULL): a save reported as done survives a power loss. A file
// that is not a readable store is moved aside, reported, and replaced by an empty store; nothing is
// deleted or overwritten. ":memory:" gives a store that lives as long as the object.

#include <string>

#include "engine/platform/preferences.h"

struct sqlite3;

namespace eng {

class Log;

class SqlitePreferences : public Preferences {
public:
    SqlitePreferences(std::string path, Log& log);
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    int getInt(const std::string& key, int defaultValue = 0) override;
    bool hasKey(const std::string& key) override;
    void setInt(const std::string& key, int value) override;
    void transaction(const std::function<void()>& writes) override;

    const std::string& path() const { return path_; }
    // Where a damaged file was moved at open, or empty.
    const std::string& movedAside() const { return movedAside_; }

private:
    bool open();
    void prepare();
    void moveAside(const std::string& reason);
    void exec(const char* sql, const std::string& what);
    [[noreturn]] void fail(const std::string& what);

    std::string path_;
    Log& log_;
    sqlite3* db_ = nullptr;
    int depth_ = 0;
    std::string movedAside_;
};

}  // namespace eng
