#pragma once
// What the bad-store tests do to a store's surroundings, in ways that hold even when the tests run
// as root (who ignores file modes): a read-only bind mount of a file or folder, a small tmpfs that
// can be filled, the immutable attribute, and a lock held by another process. Mounts are made in a
// mount namespace of this process's own, so nothing outside it sees them, and undone by undo().
// Each returns false with the reason when this machine does not allow it.

#include <sys/types.h>

#include <string>
#include <vector>

namespace store_testing {

class Sandbox {
public:
    Sandbox() = default;
    ~Sandbox() { undo(); }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    // The file or folder becomes read-only: a read-only bind mount over it (root), or its write
    // permission taken away (others).
    bool makeReadOnly(const std::string& path, std::string& why);
    // The immutable attribute (chattr +i).
    bool makeImmutable(const std::string& file, std::string& why);
    // A tmpfs of `kib` KiB mounted on the (empty) folder.
    bool mountSmallFileSystem(const std::string& folder, int kib, std::string& why);
    // Writes a file into the folder until the file system says it is full.
    static void fill(const std::string& folder);
    // Another process opens the store and holds BEGIN EXCLUSIVE on it: for `holdMs` milliseconds,
    // or until undo() when holdMs is 0. Returns once the lock is held.
    bool lockInAnotherProcess(const std::string& store, int holdMs, std::string& why);
    // Another copy of the game, saving: another process rewrites every value of the store (so its
    // journal is beside it), holds it for `holdMs` milliseconds and commits. Returns once the
    // journal is there.
    bool saveInAnotherProcess(const std::string& store, int holdMs, std::string& why);

    // Unmounts, gives back permissions and attributes, ends the locking process.
    void undo();

private:
    bool holdInAnotherProcess(const std::string& store, const char* sql, int holdMs, bool commit, std::string& why);
    std::vector<std::string> mounts_;
    std::vector<std::pair<std::string, unsigned>> modes_;
    std::vector<std::string> immutable_;
    pid_t locker_ = -1;
};

}  // namespace store_testing
