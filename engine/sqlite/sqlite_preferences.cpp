#include "engine/sqlite/sqlite_preferences.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/error.h"
#include "engine/core/log.h"

namespace eng {
namespace fs = std::filesystem;
namespace {

constexpr int kBusyTimeoutMs = 300;

// A statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    bool ok() const { return rc_ == SQLITE_OK; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

SqlitePreferences::SqlitePreferences(std::string path, Log& log) : path_(std::move(path)), log_(log) {
    if (open()) return;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    // A damaged store has been moved aside for whoever wants to look; start afresh in its place.
    if (!movedAside_.empty() && open()) return;
    if (db_) sqlite3_close(db_);
    log_.error(path_ + ": cannot open a preferences store; nothing will be saved this run");
    sqlite3_open(":memory:", &db_);
    prepare();
}

SqlitePreferences::~SqlitePreferences() {
    if (db_) sqlite3_close(db_);
}

// Opens the file and checks it; false (after moving it aside) when it is not a sound store.
bool SqlitePreferences::open() {
    const bool memory = path_ == ":memory:";
    std::error_code ec;
    const bool existing = !memory && fs::exists(path_, ec) && fs::file_size(path_, ec) > 0;
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        if (!existing) return false;
        moveAside(sqlite3_errmsg(db_));
        return false;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db_, 1);
    if (existing) {
        Statement check(db_, "PRAGMA quick_check");
        std::string verdict;
        if (check.ok() && sqlite3_step(check.get()) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(check.get(), 0);
            verdict = text ? reinterpret_cast<const char*>(text) : "";
        } else {
            verdict = sqlite3_errmsg(db_);
        }
        if (verdict != "ok") {
            sqlite3_close(db_);
            db_ = nullptr;
            moveAside(verdict);
            return false;
        }
    }
    prepare();
    return true;
}

void SqlitePreferences::prepare() {
    // Settings first; the table is made only if missing, so a read-only store still reads.
    sqlite3_exec(db_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value INTEGER NOT NULL)", nullptr,
                     nullptr, nullptr) != SQLITE_OK)
        log_.error(path_ + ": cannot prepare the preferences store: " + sqlite3_errmsg(db_));
}

void SqlitePreferences::moveAside(const std::string& reason) {
    std::error_code ec;
    std::string target = path_ + ".damaged-" + timestamp();
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-journal", ec); ++n)
        target = path_ + ".damaged-" + timestamp() + "-" + std::to_string(n);
    fs::rename(path_, target, ec);
    if (ec) {
        log_.error(path_ + ": not a readable preferences store (" + reason + ") and it cannot be moved aside (" +
                   ec.message() + ")");
        return;
    }
    if (fs::exists(path_ + "-journal")) fs::rename(path_ + "-journal", target + "-journal", ec);
    movedAside_ = target;
    log_.error(path_ + ": not a readable preferences store (" + reason + "); moved aside to " + target +
               " and starting with an empty store");
}

void SqlitePreferences::fail(const std::string& what) {
    throw Error(path_ + ": " + what + ": " + sqlite3_errmsg(db_));
}

void SqlitePreferences::exec(const char* sql, const std::string& what) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(what);
}

int SqlitePreferences::getInt(const std::string& key, int defaultValue) {
    Statement s(db_, "SELECT value FROM prefs WHERE key = ?1");
    if (!s.ok()) return defaultValue;
    sqlite3_bind_text(s.get(), 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(s.get()) != SQLITE_ROW) return defaultValue;
    return sqlite3_column_int(s.get(), 0);
}

bool SqlitePreferences::hasKey(const std::string& key) {
    Statement s(db_, "SELECT 1 FROM prefs WHERE key = ?1");
    if (!s.ok()) return false;
    sqlite3_bind_text(s.get(), 1, key.c_str(), -1, SQLITE_TRANSIENT);
    return sqlite3_step(s.get()) == SQLITE_ROW;
}

void SqlitePreferences::setInt(const std::string& key, int value) {
    Statement s(db_, "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    if (!s.ok()) fail("cannot save '" + key + "'");
    sqlite3_bind_text(s.get(), 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(s.get(), 2, value);
    if (sqlite3_step(s.get()) != SQLITE_DONE) fail("cannot save '" + key + "'");
}

void SqlitePreferences::transaction(const std::function<void()>& writes) {
    if (depth_ > 0) {  // joins the transaction already open
        writes();
        return;
    }
    exec("BEGIN IMMEDIATE", "cannot start saving");
    ++depth_;
    try {
        writes();
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) fail("cannot finish saving");
    } catch (...) {
        --depth_;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    --depth_;
}

}  // namespace eng
