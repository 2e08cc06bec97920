/*
 * Reads and writes whole regular files through POSIX descriptors, turning away folders, FIFOs,
 * sockets and devices, and reports failures as text for an error line. Both directions check the
 * path before opening and the descriptor after, because the name may lead to something else by
 * then. FileWriter keeps its first write failure until close(), so a caller may write several
 * times and look at the result once.
 */
#include "engine/core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace eng {
namespace {

constexpr std::size_t kKiB = std::size_t{1} << 10;
constexpr std::size_t kMiB = std::size_t{1} << 20;
// Read in pieces of this size, so that a cap is met after at most one piece too many.
constexpr std::size_t kReadChunk = 64 * kKiB;

std::string notRegular(mode_t mode) {
    const char* kind = S_ISDIR(mode)                     ? "a folder"
                       : S_ISFIFO(mode)                  ? "a FIFO"
                       : S_ISSOCK(mode)                  ? "a socket"
                       : S_ISCHR(mode) || S_ISBLK(mode)  ? "a device"
                                                         : "something else";
    return std::string("it is ") + kind + ", not a regular file";
}

std::string sizeText(std::size_t bytes) {
    // Only exact multiples get the larger unit: 2097152 gives "2 MiB", while 1536 gives "1536
    // bytes".
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + " bytes";
}

std::string errnoText(int code) { return std::strerror(code); }

// What was opened, whatever stood at its name when that was looked at.
std::string whyNotRegular(int fd) {
    // An empty result means a regular file.
    struct stat st {};
    if (::fstat(fd, &st) != 0) return errnoText(errno);
    return S_ISREG(st.st_mode) ? std::string() : notRegular(st.st_mode);
}

// Closes a descriptor when the scope ends.
struct ClosesFd {
    int fd;
    ~ClosesFd() { ::close(fd); }
};

}  // namespace

// On false, why holds the reason. The text is left alone until the file has passed both checks; a
// later failure leaves in it what was read so far.
bool readRegularFile(const std::string& path, std::size_t maxBytes, std::string& text, std::string& why) {
    // Looked at before it is opened: opening some devices does something of its own.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        why = errnoText(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        why = notRegular(st.st_mode);
        return false;
    }
    // O_NONBLOCK keeps the open from waiting for a writer should a FIFO now stand at the path, and
    // O_NOCTTY keeps a terminal from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why = errnoText(errno);
        return false;
    }
    const ClosesFd closes{fd};
    if (const std::string bad = whyNotRegular(fd); !bad.empty()) {
        why = bad;
        return false;
    }
    text.clear();
    std::array<char, kReadChunk> chunk;
    while (true) {
        const ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = errnoText(errno);
            return false;
        }
        if (n == 0) return true;
        // Checked before appending, so text never grows past the cap. With a cap of 100, a file of
        // 100 bytes passes and one of 101 fails.
        if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
            why = "longer than " + sizeText(maxBytes);
            return false;
        }
        text.append(chunk.data(), static_cast<std::size_t>(n));
    }
}

// Answers without creating or opening anything; empty means no obstacle was found at this moment,
// so the later open can still fail.
std::string whyNotWritable(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return notRegular(st.st_mode);
        return ::access(path.c_str(), W_OK) == 0 ? std::string() : errnoText(errno);
    }
    // Only a missing file leads on to the folder check, since it could still be created there.
    if (errno != ENOENT) return errnoText(errno);
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare name such as "out.txt" has no parent path and belongs to the current folder.
    if (folder.empty()) folder = ".";
    if (::stat(folder.c_str(), &st) != 0) return folder.string() + ": " + errnoText(errno);
    if (!S_ISDIR(st.st_mode)) return folder.string() + ": " + errnoText(ENOTDIR);
    // Creating an entry needs write permission on the folder and search permission to reach inside
    // it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return folder.string() + ": " + errnoText(errno);
    return {};
}

FileWriter::~FileWriter() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileWriter::open(const std::string& path, std::string& why) {
    std::string ignored;
    // A file still open from before is closed first and its result dropped; clearing failure_ then
    // keeps its error out of the new file's result.
    close(ignored);
    failure_.clear();
    struct stat st {};
    // A failed stat is not an error here: the file may not exist yet, and open creates it or gives
    // the reason.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        why = notRegular(st.st_mode);
        return false;
    }
    // Not emptied on opening (O_TRUNC): only once it is known to be a regular file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        why = errnoText(errno);
        return false;
    }
    if (const std::string bad = whyNotRegular(fd); !bad.empty()) {
        why = bad;
        ::close(fd);
        return false;
    }
    if (::ftruncate(fd, 0) != 0) {
        why = errnoText(errno);
        ::close(fd);
        return false;
    }
    // Non-blocking mode was wanted only for the open; it is taken off so that writes wait as
    // usual.
    if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    fd_ = fd;
    return true;
}

void FileWriter::write(std::string_view bytes) {
    // After one failure later pieces are skipped, so nothing is written behind a gap and the first
    // reason is kept.
    if (fd_ < 0 || !failure_.empty()) return;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failure_ = n < 0 ? errnoText(errno) : "nothing more could be written";
            return;
        }
        // A write may take only part: if 4 of 10 bytes went out, the loop goes on with the other
        // 6.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

bool FileWriter::close(std::string& why) {
    if (fd_ >= 0) {
        // Some file systems report a failed write only here.
        if (::close(fd_) != 0 && failure_.empty()) failure_ = errnoText(errno);
        fd_ = -1;
    }
    // A second close() finds no descriptor and gives the same result again.
    why = failure_;
    return failure_.empty();
}

bool writeRegularFile(const std::string& path, std::string_view bytes, std::string& why) {
    FileWriter file;
    // A failed open returns before the unlink below, so whatever stands at the path is not
    // removed.
    if (!file.open(path, why)) return false;
    file.write(bytes);
    if (file.close(why)) return true;
    // What is there is a piece of it (a picture cut short): worse than nothing.
    ::unlink(path.c_str());
    return false;
}

}  // namespace eng
