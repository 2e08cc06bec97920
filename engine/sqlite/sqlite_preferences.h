#pragma once
// The preferences store on SQLite: one table of (key, integer) in one file. Writes are synchronous
// (journal_mode=DELETE, synchronous=EXTRA): a save reported as done survives a power loss, and a save
// cut short by one is rolled back whole the next time the store is opened. ":memory:" gives a store
// that lives as long as the object.
//
// Opening a file, in order:
//  - Only a regular file is opened, without blocking and without following a link; a folder, a FIFO
//    or a device in its place is moved aside. A link in its place, or anything but a regular file
//    in its journal's place, is left as it is and the run plays on a store in memory. A store the
//    game makes is the player's alone (0600), and so is its journal.
//  - A store whose header says a newer game wrote it (a newer file or schema format, or a
//    `user_version` above this game's) is kept untouched, and the run plays on a store in memory.
//  - The store is checked with `PRAGMA integrity_check`. Damage that REINDEX repairs (the key index
//    out of step with the table) is repaired in place. Any other verdict of damage (SQLITE_CORRUPT,
//    SQLITE_NOTADB, a problem row) moves the file aside, with its journal, and a new store takes its
//    place, holding every value that a scan of the old table (not using its index) could still
//    read, unless an unfinished save is beside it: nothing is deleted, overwritten or half-read.
//  - A journal beside the store is a save cut short only if it holds a save and no other process
//    holds the store's writer lock (another copy of the game, saving now).
//  - A store that is sound but cannot be used now (busy, read-only with an unfinished save beside it,
//    an I/O error) is never moved: after waiting a little longer for it, the game plays on a store in
//    memory, and inMemoryBecause() says why. A read-only store (file, folder or file system) is read;
//    a save into it throws, saying plainly that nothing can be saved there.
// Each of these is said in one line of the log, at open. A stored value that is not a whole number
// an int holds (2^32, 0.5, 'yes') reads as the default, with one line naming the key and the value.

#include <functional>
#include <string>

#include "engine/platform/preferences.h"

struct sqlite3;

namespace eng {

class Log;

class SqlitePreferences : public Preferences {
public:
    struct Options {
        // How long a store that is busy (or gives a passing I/O error) at open is tried again before
        // the game gives up on it for this run.
        int openWaitMs = 2000;
    };

    SqlitePreferences(std::string path, Log& log) : SqlitePreferences(std::move(path), log, Options{}) {}
    SqlitePreferences(std::string path, Log& log, Options options);
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    int getInt(const std::string& key, int defaultValue = 0) override;
    bool hasKey(const std::string& key) override;
    void setInt(const std::string& key, int value) override;
    void transaction(const std::function<void()>& writes) override;
    std::string inMemoryBecause() const override { return inMemoryBecause_; }

    // Told once each time a write to the file has ended (a save, or a lone setInt), whether it was
    // committed or refused: the file may have changed. A platform whose files live in memory until
    // copied out (the browser's) copies them then; the desktop's file is on the disk already and
    // leaves this empty.
    std::function<void()> onWriteEnded;

    const std::string& path() const { return path_; }
    // Where a damaged file was moved at open, or empty.
    const std::string& movedAside() const { return movedAside_; }
    // Why nothing can be saved into the file (it is read-only), or empty.
    const std::string& readOnlyBecause() const { return readOnlyBecause_; }

private:
    struct Verdict;
    struct Salvage;
    Verdict openFile();
    Salvage salvage() const;
    void replaceDamaged(const std::string& reason);
    Verdict tryOpen(bool existing);
    Verdict check();
    void checkWritable();
    void fallBackToMemory(const std::string& line);
    void prepare();
    bool moveAside(std::string& error);
    void refuseIfReadOnly(const std::string& what);
    void exec(const char* sql, const std::string& what);
    [[noreturn]] void fail(const std::string& what);

    std::string path_;
    Log& log_;
    Options options_;
    sqlite3* db_ = nullptr;
    int depth_ = 0;
    std::string movedAside_;
    std::string readOnlyBecause_;
    std::string inMemoryBecause_;
    bool toldInMemory_ = false;
};

}  // namespace eng
