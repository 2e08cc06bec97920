#include "engine/sqlite/sqlite_preferences.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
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

// The store's own format, stamped in `PRAGMA user_version` when a store is made. Stores from before
// the stamp read 0 and have the same layout; a higher number was written by a newer game.
constexpr std::uint32_t kStoreVersion = 1;
// Saves are the player's alone.
constexpr mode_t kStoreMode = 0600;

// Where SQLite's file header says what reads the file (SQLite's documented file format).
constexpr size_t kHeaderSize = 100;
constexpr size_t kReadVersionAt = 18, kWriteVersionAt = 19;  // 1 legacy, 2 WAL; higher is newer
constexpr unsigned kNewestFileVersion = 2;
constexpr size_t kSchemaFormatAt = 44;                      // 1 to 4
constexpr std::uint32_t kNewestSchemaFormat = 4;
constexpr size_t kUserVersionAt = 60;

// A writer holds this byte of the store locked from its first write to its commit (SQLite's
// RESERVED lock, at PENDING_BYTE + 1): a journal beside a store so locked is that writer's, not
// a save cut short.
constexpr off_t kReservedLockByte = 0x40000000 + 1;

// A rollback journal that holds a save begins with these 8 bytes.
constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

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
    if (S_ISLNK(mode)) return "a link";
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

std::uint32_t bigEndian32(const unsigned char* at) {
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | std::uint32_t{at[3]};
}

// Why the store's header says a newer game wrote it, or empty.
std::string newerBecause(const unsigned char (&head)[kHeaderSize]) {
    if (head[kReadVersionAt] > kNewestFileVersion || head[kWriteVersionAt] > kNewestFileVersion)
        return "its file format is newer than this game reads";
    if (bigEndian32(head + kSchemaFormatAt) > kNewestSchemaFormat) return "its schema format is newer than this game reads";
    if (const std::uint32_t v = bigEndian32(head + kUserVersionAt); v > kStoreVersion)
        return "its store version is " + std::to_string(v) + ", this game's is " + std::to_string(kStoreVersion);
    return {};
}

// What is at a path, without following a link: 0 when nothing is there, else its st_mode; -1 with
// errno on another failure.
long modeAt(const std::string& path) {
    struct stat st{};
    if (::lstat(path.c_str(), &st) == 0) return static_cast<long>(st.st_mode);
    return errno == ENOENT ? 0 : -1;
}

// The journal holds a save (its header is a journal's), read without blocking or following links.
bool holdsASave(const std::string& journal) {
    const int fd = ::open(journal.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    unsigned char head[sizeof kJournalMagic] = {};
    const bool saved = ::pread(fd, head, sizeof head, 0) == static_cast<ssize_t>(sizeof head) &&
                       std::memcmp(head, kJournalMagic, sizeof head) == 0;
    ::close(fd);
    return saved;
}

// Another process is in the middle of a save into the store (it holds the writer's lock). Asked
// only while this process has no connection of its own to the store: closing the descriptor drops
// this process's locks on the file.
bool anotherProcessIsSaving(const std::string& store) {
    const int fd = ::open(store.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock lock{};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kReservedLockByte;
    lock.l_len = 1;
    const bool held = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

// A file name as an SQLite URI, so that ?, # and % in it stay part of the name.
std::string fileUri(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

// A stored value as the log shows it.
std::string shownValue(sqlite3_stmt* s, int column) {
    switch (sqlite3_column_type(s, column)) {
        case SQLITE_NULL: return "NULL";
        case SQLITE_TEXT: return "'" + shortened(reinterpret_cast<const char*>(sqlite3_column_text(s, column))) + "'";
        case SQLITE_BLOB: return "a blob of " + std::to_string(sqlite3_column_bytes(s, column)) + " bytes";
        default: return shortened(reinterpret_cast<const char*>(sqlite3_column_text(s, column)));
    }
}

// The column holds a whole number an int can hold.
bool intValue(sqlite3_stmt* s, int column, int& out) {
    if (sqlite3_column_type(s, column) != SQLITE_INTEGER) return false;
    const sqlite3_int64 v = sqlite3_column_int64(s, column);
    if (v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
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
    enum Kind { Sound, Damaged, Unavailable, Newer };
    Verdict(Kind k = Sound, std::string why = {}, bool tryAgain = false, std::string done = {})
        : kind(k), reason(std::move(why)), passing(tryAgain), note(std::move(done)) {}
    Kind kind;
    std::string reason;  // Damaged, Unavailable, Newer: why, in a few words
    bool passing;        // Unavailable: worth trying again
    std::string note;    // Sound: what was done to it on the way (a repair, an unfinished save undone)
};

// What could still be read from a damaged store, by a scan of its table that does not use the key
// index (which is what damage most often reaches). Never read past an unfinished save beside it:
// what the file holds then may be half of one save and half of the next.
struct SqlitePreferences::Salvage {
    std::vector<std::pair<std::string, int>> values;
    bool whole = false;       // the scan reached the end of the table
    std::string notReadBecause;  // why nothing was tried
};

SqlitePreferences::Salvage SqlitePreferences::salvage() const {
    Salvage out;
    if (const long mode = modeAt(path_); mode <= 0 || !S_ISREG(mode)) return out;  // a FIFO would block the read
    if (holdsASave(path_ + "-journal")) {
        out.notReadBecause = "an unfinished save is beside it";
        return out;
    }
    sqlite3* db = nullptr;
    // immutable: no locks, no journal; the file is only read.
    const std::string uri = fileUri(path_) + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr) == SQLITE_OK) {
        // A schema row that names a lost page (the index's) must not keep the table from being read.
        sqlite3_exec(db, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);
        Statement s(db, "SELECT key, value FROM prefs NOT INDEXED");
        int rc = s.ok() ? SQLITE_ROW : SQLITE_ERROR;
        while (s.ok() && (rc = sqlite3_step(s.get())) == SQLITE_ROW) {
            int value = 0;
            if (sqlite3_column_type(s.get(), 0) == SQLITE_TEXT && intValue(s.get(), 1, value))
                out.values.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)), value);
        }
        out.whole = rc == SQLITE_DONE;
    }
    sqlite3_close(db);
    return out;
}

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
        case Verdict::Damaged: replaceDamaged(v.reason); return;
        case Verdict::Unavailable:
            fallBackToMemory(path_ + ": cannot be used now (" + v.reason + "); left as it is, and progress will not be kept this run");
            return;
        case Verdict::Newer:
            fallBackToMemory(path_ + ": this save comes from a newer version of the game (" + v.reason +
                             "); it is kept untouched, and progress will not be kept this run");
            return;
    }
}

// Reads what can still be read, moves the file aside with its journal, and keeps what was read in
// a new store in its place.
void SqlitePreferences::replaceDamaged(const std::string& reason) {
    const Salvage saved = salvage();
    std::string error;
    if (!moveAside(error)) {
        fallBackToMemory(path_ + ": damaged (" + reason + ") and it cannot be moved aside (" + error +
                         "); left as it is, and progress will not be kept this run");
        return;
    }
    const Verdict fresh = tryOpen(false);
    if (fresh.kind != Verdict::Sound) {
        fallBackToMemory(path_ + ": damaged (" + reason + "); moved aside to " + movedAside_ + ", but a new store cannot be made (" +
                         fresh.reason + "); progress will not be kept this run");
        return;
    }
    std::string kept = "starting with an empty store";
    if (!saved.notReadBecause.empty()) kept += " (nothing was read from it: " + saved.notReadBecause + ")";
    if (!saved.values.empty()) {
        try {
            transaction([&] {
                for (const auto& [key, value] : saved.values) setInt(key, value);
            });
            kept = std::to_string(saved.values.size()) + " saved values were read from it and kept in a new store" +
                   (saved.whole ? "" : "; the rest of it could not be read");
        } catch (const Error& e) {
            kept += " (the values read from it could not be kept: " + std::string(e.what()) + ")";
        }
    }
    log_.error(oneLine(path_ + ": damaged (" + reason + "); moved aside to " + movedAside_ + ", " + kept));
}

SqlitePreferences::~SqlitePreferences() {
    if (db_) sqlite3_close(db_);
}

// Looks at what is in the store's place, then opens and checks it, trying again for a while if
// it is busy.
SqlitePreferences::Verdict SqlitePreferences::openFile() {
    // Links are not followed: a link would put the store (or its journal) outside the data folder.
    const long mode = modeAt(path_);
    if (mode < 0) return {Verdict::Unavailable, "cannot look at it: " + errnoText(errno)};
    if (mode == 0) return tryOpen(false);
    if (S_ISLNK(mode)) return {Verdict::Unavailable, "a link is in its place, and links are not followed"};
    if (!S_ISREG(mode)) return {Verdict::Damaged, std::string(kindOfFile(static_cast<mode_t>(mode))) + " is in its place"};
    const std::string journal = path_ + "-journal", keptJournal = path_ + "-journal.checking";
    if (const long journalMode = modeAt(journal); journalMode != 0 && !S_ISREG(journalMode))
        return {Verdict::Unavailable, journalMode < 0 ? "cannot look at its journal: " + errnoText(errno)
                                                      : std::string(kindOfFile(static_cast<mode_t>(journalMode))) + " is in its journal's place"};

    // Read without blocking: whatever is here now may not be what lstat saw.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {Verdict::Unavailable, "cannot read it: " + errnoText(errno)};
    struct stat st{};
    unsigned char head[kHeaderSize] = {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const ssize_t n = regular ? ::pread(fd, head, sizeof head, 0) : 0;
    const int readErrno = errno;
    ::close(fd);
    if (!regular) return {Verdict::Damaged, std::string(kindOfFile(st.st_mode)) + " is in its place"};
    if (n < 0) return {Verdict::Unavailable, "cannot read it: " + errnoText(readErrno)};
    const bool existing = n > 0;
    if (existing) {
        if (static_cast<size_t>(n) < sizeof kMagic || std::memcmp(head, kMagic, sizeof kMagic) != 0)
            return {Verdict::Damaged, "not an SQLite database"};
        if (static_cast<size_t>(n) == kHeaderSize)
            if (std::string newer = newerBecause(head); !newer.empty()) return {Verdict::Newer, newer};
    }

    // SQLite removes a journal it has played back (or cannot use) when it opens the store. Keep a
    // second link to it until the store has passed its check, so that a damaged store is moved aside
    // together with its journal. A journal is a save cut short only if it holds one and no other
    // process (another copy of the game on the same folder) is writing it now.
    std::error_code ec;
    fs::remove(keptJournal, ec);
    const bool hadJournal = existing && fs::is_regular_file(fs::symlink_status(journal, ec)) && fs::file_size(journal, ec) > 0;
    const bool cutShort = hadJournal && holdsASave(journal) && !anotherProcessIsSaving(path_);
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
    if (v.kind == Verdict::Sound && cutShort && !fs::exists(fs::symlink_status(journal, ec)) && v.note.empty())
        v.note = "a save had been cut short; it was undone, and the last whole save is kept";
    return v;
}

// Opens the file (making it if missing) and, if it held anything, checks it. Leaves db_ open only
// when the verdict is Sound.
SqlitePreferences::Verdict SqlitePreferences::tryOpen(bool existing) {
    if (!existing) {
        // Made here, not by SQLite, so that it is the player's alone (SQLite gives its journal the
        // same mode).
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, kStoreMode);
        if (fd >= 0) ::close(fd);
        else if (errno != EEXIST) return {Verdict::Unavailable, "cannot make it: " + errnoText(errno)};
    }
    const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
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
    Statement table(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
    if (table.ok() && sqlite3_step(table.get()) == SQLITE_ROW) return;
    const std::string make = "BEGIN; CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER NOT NULL); PRAGMA user_version = " +
                             std::to_string(kStoreVersion) + "; COMMIT";
    if (sqlite3_exec(db_, make.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        log_.error(oneLine(path_ + ": cannot prepare the preferences store: " + sqlite3_errmsg(db_)));
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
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
    int value = 0;
    if (intValue(s.get(), 0, value)) return value;
    // Never a number cut to fit: what the store holds here is not something the game wrote.
    log_.error(oneLine(path_ + ": '" + key + "' holds " + shownValue(s.get(), 0) + ", which is not a value the game saves; read as " +
                       std::to_string(defaultValue)));
    return defaultValue;
}

bool SqlitePreferences::hasKey(const std::string& key) {
    Statement s(db_, "SELECT 1 FROM prefs WHERE key = ?1");
    if (!s.ok()) return false;
    sqlite3_bind_text(s.get(), 1, key.c_str(), -1, SQLITE_TRANSIENT);
    return sqlite3_step(s.get()) == SQLITE_ROW;
}

namespace {

// Runs the store's onWriteEnded as the outermost write leaves, however it leaves.
class WriteEnd {
public:
    WriteEnd(const std::function<void()>& ended, bool outermost) : ended_(outermost ? &ended : nullptr) {}
    ~WriteEnd() {
        if (ended_ && *ended_) (*ended_)();
    }
    WriteEnd(const WriteEnd&) = delete;
    WriteEnd& operator=(const WriteEnd&) = delete;

private:
    const std::function<void()>* ended_;
};

}  // namespace

void SqlitePreferences::setInt(const std::string& key, int value) {
    const WriteEnd end(onWriteEnded, depth_ == 0);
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
    const WriteEnd end(onWriteEnded, true);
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
