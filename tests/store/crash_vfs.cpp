/*
 * Puts a modelled disk between SQLite and the real unix VFS. The callbacks find the one live
 * CrashVfs through current; opens, reads, writes, truncates, syncs and deletes first ask
 * failNext() whether the crash has come. What succeeds on a file directly in the folder is
 * recorded in its Entry: live follows the file as it is now, durable what the synced folder holds.
 * Syncs move state from live to durable without touching the real disk. losePower() rewrites the
 * folder from that record and empties it, so settle() has to run before the next round.
 */
#include "store/crash_vfs.h"

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace store_testing {
namespace fs = std::filesystem;
namespace {

// The callbacks are plain functions that receive only SQLite's pointers, so they reach the
// object's state through this.
CrashVfs* current = nullptr;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file opened through the VFS: ours in front, the real one right behind it in the same block.
struct File {
    // Must stay the first member: SQLite sees only this part, and of() casts its address back to
    // the whole File.
    sqlite3_file base;
    std::string* path;  // empty for files SQLite names nothing (temporary ones)
    bool syncFolderOnFirstSync;
    // The bytes just past this struct, which exist because the constructor adds the real VFS's
    // szOsFile to sizeof(File).
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

int xClose(sqlite3_file* f) {
    File* file = of(f);
    const int rc = file->real()->pMethods ? file->real()->pMethods->xClose(file->real()) : SQLITE_OK;
    delete file->path;
    return rc;
}

int xRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
    if (current->failNext()) return SQLITE_IOERR_READ;
    return of(f)->real()->pMethods->xRead(of(f)->real(), buf, amount, offset);
}

int xWrite(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
    File* file = of(f);
    if (current->failNext()) return SQLITE_IOERR_WRITE;
    const int rc = file->real()->pMethods->xWrite(file->real(), buf, amount, offset);
    // Recorded only after the real write succeeded, because syncFile() reads the real file back
    // and the two must agree.
    if (rc == SQLITE_OK && current->tracks(*file->path)) {
        auto& e = current->entry(*file->path);
        // live is empty once the file was deleted; a write through a handle still open then has no
        // name to survive under.
        if (e.live) e.live->pending.push_back({false, offset, std::string(static_cast<const char*>(buf), static_cast<size_t>(amount))});
    }
    return rc;
}

int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    File* file = of(f);
    if (current->failNext()) return SQLITE_IOERR_TRUNCATE;
    const int rc = file->real()->pMethods->xTruncate(file->real(), size);
    if (rc == SQLITE_OK && current->tracks(*file->path)) {
        auto& e = current->entry(*file->path);
        // Shares one list with the writes, so that losePower() replays cuts and writes in the
        // order they happened.
        if (e.live) e.live->pending.push_back({true, size, {}});
    }
    return rc;
}

// The real fsync is left out: what counts as synced is what this VFS records.
int xSync(sqlite3_file* f, int) {
    File* file = of(f);
    // Failing before syncFile() leaves the writes pending, so a crash at a sync still puts them at
    // risk.
    if (current->failNext()) return SQLITE_IOERR_FSYNC;
    if (current->tracks(*file->path)) {
        current->syncFile(*file->path);
        if (file->syncFolderOnFirstSync) {  // as SQLite's own unix VFS does for a new journal
            file->syncFolderOnFirstSync = false;
            current->syncFolder();
        }
    }
    return SQLITE_OK;
}

int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    // Asks crashed() and not failNext(), so size queries do not use up operation numbers; xLock
    // and xAccess do the same.
    if (current->crashed()) return SQLITE_IOERR_FSTAT;
    return of(f)->real()->pMethods->xFileSize(of(f)->real(), size);
}

int xLock(sqlite3_file* f, int level) {
    if (current->crashed()) return SQLITE_IOERR_LOCK;
    return of(f)->real()->pMethods->xLock(of(f)->real(), level);
}

// Works even after the crash, as xClose does, so that SQLite can let go of its files before
// losePower() is called.
int xUnlock(sqlite3_file* f, int level) { return of(f)->real()->pMethods->xUnlock(of(f)->real(), level); }

int xCheckReservedLock(sqlite3_file* f, int* out) {
    return of(f)->real()->pMethods->xCheckReservedLock(of(f)->real(), out);
}

int xFileControl(sqlite3_file* f, int op, void* arg) { return of(f)->real()->pMethods->xFileControl(of(f)->real(), op, arg); }

// The same size by which losePower() cuts writes, so SQLite plans its journal for the tearing that
// is simulated.
int xSectorSize(sqlite3_file*) { return current->sectorSize(); }

// No promises: a sector write may tear its neighbours, appends are not safe, nothing is atomic.
int xDeviceCharacteristics(sqlite3_file*) { return 0; }

// Version 1 tells SQLite there are no shared-memory or memory-map methods, so the six null entries
// are not called.
const sqlite3_io_methods kMethods = {
    1, xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock, xCheckReservedLock, xFileControl,
    xSectorSize, xDeviceCharacteristics,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = of(f);
    // SQLite calls xClose after a failed open if pMethods is set; null keeps it away from a File
    // whose path was never filled in.
    file->base.pMethods = nullptr;
    if (current->failNext()) return SQLITE_CANTOPEN;
    const std::string path = name ? name : "";
    // Has to be asked before the real open, which may create the file.
    const bool existed = !path.empty() && fs::exists(path);
    const int rc = current->real()->xOpen(current->real(), name, file->real(), flags, outFlags);
    if (rc != SQLITE_OK) return rc;
    file->base.pMethods = &kMethods;
    file->path = new std::string(path);
    const int type = flags & 0x0FFF00;
    file->syncFolderOnFirstSync = (flags & SQLITE_OPEN_CREATE) && type == SQLITE_OPEN_MAIN_JOURNAL;
    // Only live is replaced. durable keeps an older file of this name until the folder is synced,
    // so its old contents can still come back.
    if (current->tracks(path) && !existed) current->entry(path).live = CrashVfs::Inode{};  // a new inode, not yet in the synced folder
    return SQLITE_OK;
}

int xDelete(sqlite3_vfs*, const char* name, int syncFolder) {
    if (current->failNext(/*isDelete=*/true)) return SQLITE_IOERR_DELETE;
    // The real VFS gets 0 because the folder sync is only modelled, by syncFolder() below.
    const int rc = current->real()->xDelete(current->real(), name, 0);
    if (rc == SQLITE_OK && current->tracks(name)) {
        // durable stays: without a folder sync, a removed journal reappears after the power loss.
        current->entry(name).live.reset();
        if (syncFolder) current->syncFolder();
    }
    return rc;
}

int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    if (current->crashed()) return SQLITE_IOERR_ACCESS;
    return current->real()->xAccess(current->real(), name, flags, out);
}

int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return current->real()->xFullPathname(current->real(), name, n, out);
}

int xRandomness(sqlite3_vfs*, int n, char* out) { return current->real()->xRandomness(current->real(), n, out); }
int xSleep(sqlite3_vfs*, int us) { return current->real()->xSleep(current->real(), us); }
int xCurrentTime(sqlite3_vfs*, double* t) { return current->real()->xCurrentTime(current->real(), t); }
int xGetLastError(sqlite3_vfs*, int n, char* out) { return current->real()->xGetLastError(current->real(), n, out); }

}  // namespace

// tracks() compares paths as text, so the folder is kept in one resolved form and not as the
// caller spelled it.
CrashVfs::CrashVfs(std::string folder, int sectorSize)
    : folder_(fs::weakly_canonical(folder).string()), sector_(sectorSize), real_(sqlite3_vfs_find("unix")) {
    if (current) throw std::logic_error("one CrashVfs at a time");
    if (!real_) throw std::runtime_error("no unix VFS");
    vfs_ = new sqlite3_vfs{};
    vfs_->iVersion = 1;
    // SQLite allocates this many bytes for each open file: our File followed by the real VFS's
    // own.
    vfs_->szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_->mxPathname = real_->mxPathname;
    vfs_->zName = "kh-crash";
    vfs_->xOpen = xOpen;
    vfs_->xDelete = xDelete;
    vfs_->xAccess = xAccess;
    vfs_->xFullPathname = xFullPathname;
    vfs_->xRandomness = xRandomness;
    vfs_->xSleep = xSleep;
    vfs_->xCurrentTime = xCurrentTime;
    vfs_->xGetLastError = xGetLastError;
    current = this;
    sqlite3_vfs_register(vfs_, /*makeDefault=*/1);
    settle();
}

CrashVfs::~CrashVfs() {
    // Connections opened through this VFS must be closed by now, since their callbacks still go
    // through current.
    sqlite3_vfs_unregister(vfs_);
    delete vfs_;
    current = nullptr;
}

void CrashVfs::settle() {
    files_.clear();
    for (const auto& f : fs::directory_iterator(folder_)) {
        if (!f.is_regular_file()) continue;
        Entry& e = files_[f.path().string()];
        e.durable = readAll(f.path().string());
        // Synced contents equal to durable, nothing pending and a durable name: the state in which
        // a power loss changes nothing.
        e.live = Inode{*e.durable, {}, true};
    }
    ops_ = 0;
    crashAt_ = 0;
    crashAtDelete_ = false;
    crashed_ = false;
}

// Restarts the count but does not clear crashed_; after a crash only settle() lets operations
// through again.
void CrashVfs::crashAt(long n) {
    ops_ = 0;
    crashAt_ = n;
}

void CrashVfs::crashAtFirstDelete() { crashAtDelete_ = true; }

// Counts before it compares: after crashAt(3) two operations pass and the third sets crashed_.
// Later calls return early, so ops_ stays at 3.
bool CrashVfs::failNext(bool isDelete) {
    if (crashed_) return true;
    ++ops_;
    if ((crashAt_ > 0 && ops_ >= crashAt_) || (isDelete && crashAtDelete_)) crashed_ = true;
    return crashed_;
}

// True only for names directly in the folder. With folder_ "/tmp/s", "/tmp/s/a" passes, while
// "/tmp/s2/a" fails on the separator and "/tmp/s/d/a" on the second slash.
bool CrashVfs::tracks(const std::string& path) const {
    const size_t n = folder_.size();
    return path.size() > n + 1 && path.compare(0, n, folder_) == 0 && path[n] == '/' && path.find('/', n + 1) == std::string::npos;
}

void CrashVfs::syncFile(const std::string& path) {
    Entry& e = files_[path];
    if (!e.live) return;
    // Each recorded write already went to the real file, so reading it back gives the old synced
    // bytes with the pending ones applied.
    e.live->synced = readAll(path);
    e.live->pending.clear();
    // Synced contents under a name the folder has not synced are still unreachable after a power
    // loss, so durable waits for syncFolder().
    if (e.live->nameDurable) e.durable = e.live->synced;
}

void CrashVfs::syncFolder() {
    for (auto& [path, e] : files_) {
        if (e.live) {
            e.live->nameDurable = true;
            // Takes the synced bytes, not the current ones: a new file whose folder was synced
            // before its contents survives as an empty file.
            e.durable = e.live->synced;
        } else {
            e.durable.reset();
        }
    }
}

void CrashVfs::losePower(Unsynced unsynced, std::mt19937& rng) {
    std::bernoulli_distribution coin(0.5);
    for (auto& [path, e] : files_) {
        std::error_code ec;
        // The synced folder lacks this name, so the file goes even if its contents were synced.
        if (!e.durable) {
            fs::remove(path, ec);
            continue;
        }
        if (!e.live || !e.live->nameDurable) {  // the name still holds an older file, as last synced
            writeAll(path, *e.durable);
            continue;
        }
        std::string bytes = e.live->synced;
        for (const Write& w : e.live->pending) {
            if (w.truncate) {
                if (unsynced == Unsynced::Kept || (unsynced == Unsynced::RandomlyKept && coin(rng))) bytes.resize(static_cast<size_t>(w.offset));
                continue;
            }
            // Each sector the write touches reaches the disk, or does not, on its own.
            const std::int64_t end = w.offset + static_cast<std::int64_t>(w.data.size());
            for (std::int64_t at = w.offset; at < end;) {
                // Ends the piece at the next sector boundary. With sectors of 512, a write of 600
                // bytes at 500 becomes 500-512, 512-1024 and 1024-1100.
                const std::int64_t next = std::min(end, (at / sector_ + 1) * sector_);
                // The coin is tossed only for RandomlyKept, and files_ is walked in name order, so
                // the same operations and seed give the same survivors.
                const bool keep = unsynced == Unsynced::Kept || (unsynced == Unsynced::RandomlyKept && coin(rng));
                if (keep) {
                    // A kept sector may lie past the end when earlier ones were lost; the gap
                    // reads as zeros.
                    if (bytes.size() < static_cast<size_t>(next)) bytes.resize(static_cast<size_t>(next), '\0');
                    std::memcpy(&bytes[static_cast<size_t>(at)], w.data.data() + (at - w.offset), static_cast<size_t>(next - at));
                }
                at = next;
            }
        }
        writeAll(path, bytes);
    }
    // Files made after the last settle that the synced folder never named are gone.
    for (const auto& f : fs::directory_iterator(folder_)) {
        std::error_code ec;
        if (f.is_regular_file() && !files_.count(f.path().string())) fs::remove(f.path(), ec);
    }
    files_.clear();
}

}  // namespace store_testing
