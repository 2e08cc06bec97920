#include "engine/sqlite/sqlite_preferences.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <fstream>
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

// Every SQLite database starts with these 16 bytes.
bool hasDatabaseHeader(const std::string& path) {
    static const char magic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    std::ifstream in(path, std::ios::binary);
    char head[16] = {};
    in.read(head, sizeof head);
    return in.gcount() == sizeof head && std::equal(head, head + sizeof head, magic);
}

// Puts the journal kept during the check back under its own name, if SQLite removed it.
void restoreJournal(bool kept, const std::string& keptJournal) {
    if (!kept) return;
    const std::string journal = keptJournal.substr(0, keptJournal.size() - std::string(".checking").size());
    std::error_code ec;
    if (fs::exists(journal, ec)) fs::remove(keptJournal, ec);
    else fs::rename(keptJournal, journal, ec);
}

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
    if (existing && !hasDatabaseHeader(path_)) {
        moveAside("not an SQLite database");
        return false;
    }
    // SQLite removes a journal it cannot use when it opens the store. Keep a second link to it
    // until the store has passed its check, so a damaged store is moved aside with its journal.
    const std::string journal = path_ + "-journal", keptJournal = path_ + "-journal.checking";
    fs::remove(keptJournal, ec);
    const bool journalKept = existing && fs::exists(journal, ec) && (fs::create_hard_link(journal, keptJournal, ec), !ec);
    struct Forget {
        bool active;
        std::string file;
        ~Forget() {
            std::error_code e;
            if (active) fs::remove(file, e);
        }
    } forgetKept{journalKept, keptJournal};
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        if (!existing) return false;
        const std::string reason = sqlite3_errmsg(db_);
        restoreJournal(journalKept, keptJournal);
        forgetKept.active = false;
        moveAside(reason);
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
            restoreJournal(journalKept, keptJournal);
            forgetKept.active = false;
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
