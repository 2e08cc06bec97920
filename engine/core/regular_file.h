#pragma once
// Files the game reads or writes by a name it was given (a replay script, a trace, a screenshot):
// only a regular file will do. A FIFO or a device named in its place would block the open, never
// end or swallow what is written, and a folder reads as nothing; each is turned down without being
// opened for what it is. What is checked is what was opened, so nothing can be swapped in between.
//
// Each "why" below is a short reason for the caller's line "FILE: cannot read the replay (WHY)".

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// Reads the whole of a regular file of at most `maxBytes` bytes (counted as they are read, not
// taken from the file's stated size). False with `why` when it cannot.
bool readRegularFile(const std::string& path, std::size_t maxBytes, std::string& text, std::string& why);

// Empty when `path` can be written as a file: a regular file is there, or nothing is and the
// folder it would go in is there. Else why not. Looks only; creates nothing.
std::string whyNotWritable(const std::string& path);

// A file being written: created, or emptied if it is a regular file already. A failed write (a
// full disk, a file size limit) is kept, later writes are dropped, and close() reports it.
class FileWriter {
public:
    FileWriter() = default;
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    bool open(const std::string& path, std::string& why);
    void write(std::string_view bytes);
    // False with `why` when any write, or the close itself, failed. A closed writer drops writes.
    bool close(std::string& why);

private:
    int fd_ = -1;
    std::string failure_;
};

// Opens, writes and closes: false with `why` at the first thing that fails, and then no piece of
// the file is left.
bool writeRegularFile(const std::string& path, std::string_view bytes, std::string& why);

}  // namespace eng
