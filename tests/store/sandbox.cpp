/*
 * Makes a store's surroundings fail on demand, by mounts, modes, attributes or a lock held in a
 * forked child. What a method changes is noted in mounts_, modes_, immutable_ or locker_, and
 * undo(), which the destructor also runs, works from those notes. Root's mounts are made only
 * after ownMountNamespace() has succeeded, while other users get a plain chmod in makeReadOnly().
 */
#include "store/sandbox.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace store_testing {
namespace fs = std::filesystem;
namespace {

bool root() { return ::geteuid() == 0; }

// Once per process: a mount namespace of its own, whose mounts do not travel back out.
bool ownMountNamespace(std::string& why) {
    // Tried once; later calls repeat the first answer and its reason.
    static int state = 0;  // 0 not yet, 1 done, -1 refused
    static std::string refused;
    if (state == 0) {
        // The new namespace starts as a copy whose mounts may still be shared with the old one, so
        // everything under / is made private before anything is mounted.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            refused = std::string("no mount namespace of its own for this test: ") + std::strerror(errno);
            state = -1;
        } else {
            state = 1;
        }
    }
    why = refused;
    return state == 1;
}

}  // namespace

bool Sandbox::makeReadOnly(const std::string& path, std::string& why) {
    if (!root()) {
        struct stat st{};
        if (::stat(path.c_str(), &st) != 0) return why = std::strerror(errno), false;
        // Keeps the permission bits without the file type, for undo() to restore. The mask below
        // then turns 0644 into 0444.
        modes_.emplace_back(path, st.st_mode & 07777);
        ::chmod(path.c_str(), st.st_mode & 0555);
        return true;
    }
    if (!ownMountNamespace(why)) return false;
    if (::mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0)
        return why = std::string("cannot bind-mount ") + path + ": " + std::strerror(errno), false;
    // Noted before the remount, so that undo() removes the bind mount even if the next step fails.
    mounts_.push_back(path);
    // A second call is needed because Linux does not apply MS_RDONLY while creating a bind mount.
    if (::mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        return why = std::string("cannot make a bind mount read-only: ") + std::strerror(errno), false;
    return true;
}

bool Sandbox::makeImmutable(const std::string& file, std::string& why) {
    if (std::system(("chattr +i '" + file + "' 2>/dev/null").c_str()) != 0)
        return why = "chattr +i is not possible here (needs root and a file system that has the attribute)", false;
    immutable_.push_back(file);
    return true;
}

bool Sandbox::mountSmallFileSystem(const std::string& folder, int kib, std::string& why) {
    if (!root()) return why = "mounting a small tmpfs needs root", false;
    if (!ownMountNamespace(why)) return false;
    const std::string options = "size=" + std::to_string(kib) + "k";
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
        return why = std::string("cannot mount a tmpfs: ") + std::strerror(errno), false;
    mounts_.push_back(folder);
    return true;
}

void Sandbox::fill(const std::string& folder) {
    const int fd = ::open((fs::path(folder) / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    static const char block[4096] = {};
    // Each size is written until a write fails or comes up short, then a smaller one takes what is
    // left, down to single bytes. Only a full file system or another write error ends this, so the
    // folder should be on a small one.
    for (size_t size : {sizeof block, size_t{512}, size_t{1}})
        while (::write(fd, block, size) == static_cast<ssize_t>(size)) {
        }
    ::close(fd);
}

bool Sandbox::lockInAnotherProcess(const std::string& store, int holdMs, std::string& why) {
    return holdInAnotherProcess(store, "BEGIN EXCLUSIVE", holdMs, /*commit=*/false, why);
}

bool Sandbox::saveInAnotherProcess(const std::string& store, int holdMs, std::string& why) {
    // Flipping twice gives each value back (1 to 0 to 1), so pages are changed and journalled but
    // the committed contents stay the same.
    return holdInAnotherProcess(store, "BEGIN EXCLUSIVE; UPDATE prefs SET value = 1 - value; UPDATE prefs SET value = 1 - value", holdMs, /*commit=*/true, why);
}

bool Sandbox::holdInAnotherProcess(const std::string& store, const char* sql, int holdMs, bool commit, std::string& why) {
    // The child reports through this pipe, so the parent returns only after the SQL has run or
    // failed.
    int ready[2];
    if (::pipe(ready) != 0) return why = std::strerror(errno), false;
    const pid_t pid = ::fork();
    if (pid < 0) return why = std::strerror(errno), false;
    // The child leaves through _exit, so its copies of the parent's objects, this Sandbox
    // included, are not destroyed there and undo nothing.
    if (pid == 0) {
        ::close(ready[0]);
        sqlite3* db = nullptr;
        char ok = 0;
        if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
            sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
            ok = 1;
        (void)!::write(ready[1], &ok, 1);
        // With 0 it sleeps until undo() kills it, and the COMMIT below is not reached.
        if (holdMs > 0) ::usleep(static_cast<useconds_t>(holdMs) * 1000);
        else ::pause();
        if (commit) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        ::_exit(0);  // the lock goes with the process
    }
    ::close(ready[1]);
    char ok = 0;
    // The parent has closed its own write end, so a child that dies early gives end of file here
    // and not an endless wait.
    const bool got = ::read(ready[0], &ok, 1) == 1 && ok == 1;
    ::close(ready[0]);
    // Kept even when the lock failed, since the child is still waiting and undo() has to end and
    // reap it.
    locker_ = pid;
    if (!got) return why = "the other process could not lock the store", false;
    return true;
}

void Sandbox::undo() {
    // A child that already finished stays a zombie until waitpid, so its pid cannot have passed to
    // another process. Waiting also makes sure its locks are gone on return.
    if (locker_ > 0) {
        ::kill(locker_, SIGKILL);
        ::waitpid(locker_, nullptr, 0);
        locker_ = -1;
    }
    // Newest first, so a mount made on top of another comes off before it; MNT_DETACH works even
    // while files there are open.
    for (auto it = mounts_.rbegin(); it != mounts_.rend(); ++it) ::umount2(it->c_str(), MNT_DETACH);
    mounts_.clear();
    for (const auto& [path, mode] : modes_) ::chmod(path.c_str(), mode);
    modes_.clear();
    for (const auto& f : immutable_) (void)!std::system(("chattr -i '" + f + "' 2>/dev/null").c_str());
    // With the lists emptied and locker_ reset, the destructor's second undo() finds nothing to
    // do.
    immutable_.clear();
}

}  // namespace store_testing
