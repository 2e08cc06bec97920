// Files read and written by name: only a regular file is opened for what it is (a folder, a FIFO
// with nobody at its other end, a device are each turned down, and nothing waits on them), a
// cap is kept on what is read whatever size the file claims, and a write that fails is reported.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/regular_file.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

constexpr const char* kEleven = "hello world";

struct OddFiles {
    TempFolder dir;
    std::string fifo = dir.str() + "/fifo";
    std::string eleven = dir.str() + "/eleven.txt";  // kEleven, 11 bytes
    explicit OddFiles(const char* name) : dir(name) {
        EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
        std::ofstream(eleven) << kEleven;
    }
};

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(RegularFile, OnlyARegularFileIsReadAndNoMoreThanTheCap) {
    const OddFiles odd("regular_file_read");
    const struct {
        std::string path;
        std::size_t cap;
        const char* why;  // empty: read whole
    } cases[] = {
        {.path = odd.dir.str(), .cap = 64, .why = "it is a folder, not a regular file"},
        {.path = odd.fifo, .cap = 64, .why = "it is a FIFO, not a regular file"},
        {.path = "/dev/zero", .cap = 64, .why = "it is a device, not a regular file"},
        {.path = odd.dir.str() + "/missing.txt", .cap = 64, .why = "No such file or directory"},
        {.path = odd.eleven, .cap = 10, .why = "longer than 10 bytes"},
        {.path = odd.eleven, .cap = 11, .why = ""},
        // Regular files that say they hold nothing: the cap holds on what is read.
        {.path = "/proc/self/status", .cap = 16, .why = "longer than 16 bytes"},
        {.path = "/proc/self/pagemap", .cap = std::size_t{4} << 20, .why = "longer than 4 MiB"},
    };
    for (const auto& c : cases) {
        std::string text, why;
        EXPECT_EQ(eng::readRegularFile(c.path, c.cap, text, why), *c.why == '\0') << c.path << ": " << why;
        EXPECT_EQ(why, c.why) << c.path;
        if (*c.why == '\0') {
            EXPECT_EQ(text, kEleven);
        }
    }
}

TEST(RegularFile, WrittenOnlyWhereARegularFileIsOrCanBe) {
    const OddFiles odd("regular_file_write");
    const struct {
        std::string path;
        const char* why;  // empty: written
    } cases[] = {
        {.path = odd.dir.str(), .why = "it is a folder, not a regular file"},
        {.path = odd.fifo, .why = "it is a FIFO, not a regular file"},
        {.path = "/dev/full", .why = "it is a device, not a regular file"},
        {.path = "/dev/null", .why = "it is a device, not a regular file"},
        {.path = odd.dir.str() + "/none/out.txt", .why = "No such file or directory"},
        {.path = odd.eleven + "/out.txt", .why = "Not a directory"},
        {.path = odd.dir.str() + "/new.txt", .why = ""},
        {.path = odd.eleven, .why = ""},  // emptied first
    };
    for (const auto& c : cases) {
        const std::string before = fs::is_regular_file(c.path) ? readFile(c.path) : "";
        const std::string looked = eng::whyNotWritable(c.path);
        EXPECT_NE(looked.find(c.why), std::string::npos) << c.path << ": " << looked;
        EXPECT_EQ(looked.empty(), *c.why == '\0') << c.path << ": " << looked;
        std::string why;
        eng::FileWriter file;
        const bool opened = file.open(c.path, why);
        EXPECT_EQ(opened, *c.why == '\0') << c.path << ": " << why;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.path << ": " << why;
        if (!opened) {
            EXPECT_EQ(fs::is_regular_file(c.path) ? readFile(c.path) : "", before) << c.path << " was changed";
            continue;
        }
        file.write("abc");
        EXPECT_TRUE(file.close(why)) << why;
        EXPECT_EQ(readFile(c.path), "abc");
    }
}

TEST(RegularFile, AFailedWriteIsReportedAndAWholeFileLeavesNoPiece) {
    constexpr rlim_t kRoom = 16;  // bytes a file may hold, as on a disk about to be full
    const TempFolder dir("regular_file_full");
    const std::string lines = dir.str() + "/lines.txt", whole = dir.str() + "/whole.png";
    std::string why, wholeWhy;
    bool closed = true, written = true;
    {
        const testing_support::FileSizeLimit limit(kRoom);
        ASSERT_TRUE(limit.ok());
        eng::FileWriter file;
        ASSERT_TRUE(file.open(lines, why)) << why;
        file.write("0123456789\n");
        file.write("0123456789\n");
        file.write("dropped\n");
        closed = file.close(why);
        written = eng::writeRegularFile(whole, std::string(2 * kRoom, 'x'), wholeWhy);
    }
    EXPECT_FALSE(closed);
    EXPECT_EQ(why, std::strerror(EFBIG));
    EXPECT_EQ(readFile(lines), "0123456789\n01234") << "what fitted stays";
    EXPECT_FALSE(written);
    EXPECT_EQ(wholeWhy, std::strerror(EFBIG));
    EXPECT_FALSE(fs::exists(whole)) << "a piece of a picture is worse than none";
}

}  // namespace
