#pragma once
// A test-only SQLite VFS that can stop the writer at its N-th I/O operation and then lose power.
//
// It passes every operation through to the real files, and keeps beside them what a disk would
// hold for good: a file's contents as of its last sync, and which names a folder holds as of its
// last sync (SQLite syncs the folder after making a journal, and after removing one when asked to).
// Writes not yet synced are kept in order, cut into sectors. After the crash every operation fails,
// as from a machine that stopped; losePower() then puts on disk what survives: the synced state and
// none, all, or a random subset of the unsynced sector writes.
//
// While it lives it is SQLite's default VFS, so the store under test opens through it without
// knowing. One at a time.

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

struct sqlite3_vfs;

namespace store_testing {

class CrashVfs {
public:
    CrashVfs(std::string folder, int sectorSize);
    ~CrashVfs();
    CrashVfs(const CrashVfs&) = delete;
    CrashVfs& operator=(const CrashVfs&) = delete;

    // Everything now in the folder counts as on the disk for good, and counting starts afresh.
    void settle();
    // The n-th I/O operation from now (1-based: opens, reads, writes, truncates, syncs, deletes) and
    // every later one fail. 0: none.
    void crashAt(long n);
    // The first removal of a file from now fails, and everything after it: a save stopped just
    // before it commits.
    void crashAtFirstDelete();
    long operations() const { return ops_; }
    bool crashed() const { return crashed_; }

    enum class Unsynced { Lost, Kept, RandomlyKept };
    // The folder's files become what survives a power loss at this moment. Call with no connection open.
    void losePower(Unsynced unsynced, std::mt19937& rng);

    // For the VFS's callbacks.
    struct Write {
        bool truncate;
        std::int64_t offset;  // truncate: the new size
        std::string data;
    };
    struct Inode {
        std::string synced;          // its contents as of its last sync
        std::vector<Write> pending;  // since then
        bool nameDurable = false;    // the folder's synced state names this inode
    };
    struct Entry {
        std::optional<std::string> durable;  // what the synced folder holds under this name, if anything
        std::optional<Inode> live;           // the file there now, if any
    };
    bool failNext(bool isDelete = false);
    bool tracks(const std::string& path) const;
    Entry& entry(const std::string& path) { return files_[path]; }
    void syncFile(const std::string& path);
    void syncFolder();
    int sectorSize() const { return sector_; }
    sqlite3_vfs* real() const { return real_; }

private:
    std::string folder_;
    int sector_;
    sqlite3_vfs* real_;
    sqlite3_vfs* vfs_;
    std::map<std::string, Entry> files_;
    long ops_ = 0;
    long crashAt_ = 0;
    bool crashAtDelete_ = false;
    bool crashed_ = false;
};

}  // namespace store_testing
