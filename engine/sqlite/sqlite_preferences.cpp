#include "engine/sqlite/sqlite_preferences.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/log.h"

namespace eng {
namespace fs = std::filesystem;
namespace {

constexpr int kBusyTimeoutMs = 300;       // one statement's wait for a lock held elsewhere
constexpr int kRetryPauseMs = 50;         // between tries of a store that is busy at open
constexpr unsigned long kNearlyFullKiB = 64;  // less free space than this is reported at open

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

// Text for a log line: no line breaks.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    return text;
}

// A reason given by SQLite, short enough for a line.
std::string shortened(std::string text) {
    text = oneLine(std::move(text));
    if (text.size() > 160) text = text.substr(0, 157) + "...";
    return text;
}

std::string errnoText(int e) { return std::strerror(e); }

const char* kindOfFile(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

// Codes that may clear up if the open is tried again a little later.
bool passing(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_IOERR;
}

bool damage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Every SQLite database starts with these 16 bytes.
constexpr char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};

// Runs a pragma that answers in rows of text; the rows, or the statement's error code.
int rowsOf(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
    rows.clear();
    Statement s(db, sql);
    if (!s.ok()) return sqlite3_extended_errcode(db);
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(s.get(), 0);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    return rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
}

bool saysOk(const std::vector<std::string>& rows) { return rows.size() == 1 && rows[0] == "ok"; }

// integrity_check's rows as a few words.
std::string summary(const std::vector<std::string>& rows) {
    if (rows.empty()) return "no verdict";
    std::string first = rows[0];
    const std::string banner = "*** in database main ***";
    if (first.rfind(banner, 0) == 0) first = first.substr(banner.size());
    while (!first.empty() && (first[0] == '\n' || first[0] == ' ')) first.erase(0, 1);
    std::string s = shortened(first);
    if (rows.size() > 1) s += " (and " + std::to_string(rows.size() - 1) + " more problems)";
    return s;
}

// The rows say only that an index does not match its table: what REINDEX rebuilds.
bool onlyIndexProblems(const std::vector<std::string>& rows) {
    for (const auto& r : rows)
        if (r.find("missing from index") == std::string::npos && r.find("wrong # of entries in index") == std::string::npos &&
            r.find("non-unique entry in index") == std::string::npos)
            return false;
    return !rows.empty();
}

// Puts the journal kept during the check back under its own name, if SQLite removed it.
void restoreJournal(const std::string& journal, const std::string& keptJournal) {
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

std::string folderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

}  // namespace

struct SqlitePreferences::Verdict {
    enum Kind { Sound, Damaged, Unavailable };
    Verdict(Kind k = Sound, std::string why = {}, bool tryAgain = false, std::string done = {})
        : kind(k), reason(std::move(why)), passing(tryAgain), note(std::move(done)) {}
    Kind kind;
    std::string reason;  // Damaged, Unavailable: why, in a few words
    bool passing;        // Unavailable: worth trying again
    std::string note;    // Sound: what was done to it on the way (a repair, an unfinished save undone)
};

SqlitePreferences::SqlitePreferences(std::string path, Log& log, Options options)
    : path_(std::move(path)), log_(log), options_(options) {
    if (path_ == ":memory:") {
        sqlite3_open(":memory:", &db_);
        prepare();
        return;
    }
    const Verdict v = openFile();
    switch (v.kind) {
        case Verdict::Sound:
            if (!v.note.empty()) log_.error(oneLine(path_ + ": " + v.note));
            if (!readOnlyBecause_.empty()) {
                log_.error(oneLine(path_ + ": read-only (" + readOnlyBecause_ + "); the saved game is read, but nothing will be saved this run"));
            } else {
                struct statvfs fsInfo{};
                if (::statvfs(folderOf(path_).c_str(), &fsInfo) == 0) {
                    const unsigned long freeKiB = static_cast<unsigned long>(fsInfo.f_bavail * fsInfo.f_frsize / 1024);
                    if (freeKiB < kNearlyFullKiB)
                        log_.error(path_ + ": the disk is nearly full (" + std::to_string(freeKiB) + " KiB free); a save may not fit");
                }
            }
            return;
        case Verdict::Damaged: {
            std::string error;
            if (!moveAside(error)) {
                fallBackToMemory(path_ + ": damaged (" + v.reason + ") and it cannot be moved aside (" + error +
                                 "); left as it is, playing without saving this run");
                return;
            }
            const Verdict fresh = tryOpen(false);
            if (fresh.kind != Verdict::Sound) {
                fallBackToMemory(path_ + ": damaged (" + v.reason + "); moved aside to " + movedAside_ +
                                 ", but a new store cannot be made (" + fresh.reason + "); playing without saving this run");
                return;
            }
            log_.error(oneLine(path_ + ": damaged (" + v.reason + "); moved aside to " + movedAside_ +
                               ", starting with an empty store"));
            return;
        }
        case Verdict::Unavailable:
            fallBackToMemory(path_ + ": cannot be used now (" + v.reason + "); left as it is, playing without saving this run");
            return;
    }
}

SqlitePreferences::~SqlitePreferences() {
    if (db_) sqlite3_close(db_);
}

// Looks at what is in the store's place, then opens and checks it, trying again for a while if
// it is busy.
SqlitePreferences::Verdict SqlitePreferences::openFile() {
    struct stat st{};
    if (::stat(path_.c_str(), &st) != 0) {
        if (errno == ENOENT) return tryOpen(false);
        return {Verdict::Unavailable, "cannot look at it: " + errnoText(errno)};
    }
    if (!S_ISREG(st.st_mode)) return {Verdict::Damaged, std::string(kindOfFile(st.st_mode)) + " is in its place"};
    const bool existing = st.st_size > 0;
    if (existing) {
        // Read without blocking: whatever is here now may not be what stat saw.
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) return {Verdict::Unavailable, "cannot read it: " + errnoText(errno)};
        struct stat fst{};
        char head[sizeof kMagic] = {};
        const bool regular = ::fstat(fd, &fst) == 0 && S_ISREG(fst.st_mode);
        const ssize_t n = regular ? ::pread(fd, head, sizeof head, 0) : 0;
        const int readErrno = errno;
        ::close(fd);
        if (!regular) return {Verdict::Damaged, std::string(kindOfFile(fst.st_mode)) + " is in its place"};
        if (n < 0) return {Verdict::Unavailable, "cannot read it: " + errnoText(readErrno)};
        if (n != sizeof head || std::memcmp(head, kMagic, sizeof head) != 0) return {Verdict::Damaged, "not an SQLite database"};
    }
    // SQLite removes a journal it has played back (or cannot use) when it opens the store. Keep a
    // second link to it until the store has passed its check, so that a damaged store is moved aside
    // together with its journal.
    std::error_code ec;
    const std::string journal = path_ + "-journal", keptJournal = path_ + "-journal.checking";
    fs::remove(keptJournal, ec);
    const bool hadJournal = existing && fs::is_regular_file(journal, ec) && fs::file_size(journal, ec) > 0;
    const bool journalKept = hadJournal && (fs::create_hard_link(journal, keptJournal, ec), !ec);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options_.openWaitMs);
    Verdict v;
    while (true) {
        v = tryOpen(existing);
        if (v.kind != Verdict::Unavailable || !v.passing || std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(kRetryPauseMs));
    }
    if (journalKept) {
        if (v.kind == Verdict::Damaged) restoreJournal(journal, keptJournal);
        else fs::remove(keptJournal, ec);
    }
    if (v.kind == Verdict::Sound && hadJournal && !fs::exists(journal, ec) && v.note.empty())
        v.note = "a save had been cut short; it was undone, and the last whole save is kept";
    return v;
}

// Opens the file (making it if missing) and, if it held anything, checks it. Leaves db_ open only
// when the verdict is Sound.
SqlitePreferences::Verdict SqlitePreferences::tryOpen(bool existing) {
    const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const int code = db_ ? sqlite3_extended_errcode(db_) : rc;
        const int sysErr = db_ ? sqlite3_system_errno(db_) : 0;
        std::string reason = shortened(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        if (sysErr) reason += ": " + errnoText(sysErr);
        sqlite3_close(db_);
        db_ = nullptr;
        if (damage(code)) return {Verdict::Damaged, reason};
        return {Verdict::Unavailable, reason, passing(code)};
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db_, 1);
    Verdict v;
    if (existing) v = check();
    if (v.kind != Verdict::Sound) {
        sqlite3_close(db_);
        db_ = nullptr;
        return v;
    }
    checkWritable();
    prepare();
    return v;
}

// integrity_check (on a store of a few pages it costs no more than quick_check, and unlike it sees
// an index that no longer matches its table). Such an index is rebuilt, in a transaction that is
// kept only if the store then checks whole.
SqlitePreferences::Verdict SqlitePreferences::check() {
    std::vector<std::string> rows;
    if (const int code = rowsOf(db_, "PRAGMA integrity_check", rows); code != SQLITE_OK) {
        if (damage(code)) return {Verdict::Damaged, sqlite3_errmsg(db_)};
        return {Verdict::Unavailable, sqlite3_errmsg(db_), passing(code)};
    }
    if (saysOk(rows)) return {};
    const std::string problems = summary(rows);
    if (!onlyIndexProblems(rows) || sqlite3_db_readonly(db_, "main") == 1) return {Verdict::Damaged, problems};
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const int code = sqlite3_extended_errcode(db_);
        return {Verdict::Unavailable, std::string("the key index needs rebuilding, but ") + sqlite3_errmsg(db_), passing(code)};
    }
    int code = sqlite3_exec(db_, "REINDEX", nullptr, nullptr, nullptr) == SQLITE_OK ? SQLITE_OK : sqlite3_extended_errcode(db_);
    std::vector<std::string> after;
    if (code == SQLITE_OK) code = rowsOf(db_, "PRAGMA integrity_check", after);
    if (code == SQLITE_OK && saysOk(after) && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK)
        return {Verdict::Sound, {}, false, "the key index did not match the saved values (" + problems + "); it was rebuilt and the saved game is kept"};
    if (code == SQLITE_OK) code = sqlite3_extended_errcode(db_);
    const std::string error = sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    const int primary = code & 0xff;
    // What kept the rebuild from being tried is not damage; a rebuild that fails or does not help is.
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_IOERR || primary == SQLITE_READONLY ||
        primary == SQLITE_FULL || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM)
        return {Verdict::Unavailable, "the key index needs rebuilding, but " + error, passing(code)};
    return {Verdict::Damaged, problems};
}

// A store that SQLite opened read-only, or whose folder cannot take the journal a save needs.
void SqlitePreferences::checkWritable() {
    if (sqlite3_db_readonly(db_, "main") == 1) {
        readOnlyBecause_ = "the file cannot be written";
        if (::faccessat(AT_FDCWD, path_.c_str(), W_OK, AT_EACCESS) != 0) readOnlyBecause_ += ": " + errnoText(errno);
        return;
    }
    if (::faccessat(AT_FDCWD, folderOf(path_).c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        readOnlyBecause_ = "its folder cannot be written, so no save can begin: " + errnoText(errno);
}

void SqlitePreferences::fallBackToMemory(const std::string& line) {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    readOnlyBecause_.clear();
    inMemoryBecause_ = oneLine(line);
    log_.error(inMemoryBecause_);
    sqlite3_open(":memory:", &db_);
    prepare();
}

void SqlitePreferences::prepare() {
    sqlite3_exec(db_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    // EXTRA: the journal's removal, which is what commits a save, is itself made durable, so a save
    // that has returned is still there after a power loss, even one during the next save.
    sqlite3_exec(db_, "PRAGMA synchronous=EXTRA", nullptr, nullptr, nullptr);
    if (!readOnlyBecause_.empty()) return;  // a read-only store reads what it has
    if (sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value INTEGER NOT NULL)", nullptr,
                     nullptr, nullptr) != SQLITE_OK)
        log_.error(oneLine(path_ + ": cannot prepare the preferences store: " + sqlite3_errmsg(db_)));
}

bool SqlitePreferences::moveAside(std::string& error) {
    std::error_code ec;
    std::string target = path_ + ".damaged-" + timestamp();
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)) || fs::exists(target + "-journal", ec); ++n)
        target = path_ + ".damaged-" + timestamp() + "-" + std::to_string(n);
    fs::rename(path_, target, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    if (fs::exists(path_ + "-journal", ec)) fs::rename(path_ + "-journal", target + "-journal", ec);
    movedAside_ = target;
    return true;
}

void SqlitePreferences::refuseIfReadOnly(const std::string& what) {
    if (!readOnlyBecause_.empty()) throw Error(oneLine(path_ + ": " + what + ": read-only (" + readOnlyBecause_ + ")"));
    if (!inMemoryBecause_.empty() && !toldInMemory_) {
        toldInMemory_ = true;
        log_.error(path_ + ": saves stay in memory this run; nothing reaches the disk");
    }
}

void SqlitePreferences::fail(const std::string& what) {
    throw Error(oneLine(path_ + ": " + what + ": " + sqlite3_errmsg(db_)));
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
    if (depth_ == 0) refuseIfReadOnly("cannot save '" + key + "'");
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
    refuseIfReadOnly("cannot save");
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
