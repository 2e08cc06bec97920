#include "engine/sdl/stderr_capture.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

namespace eng {
namespace {

// Longer than anything a decoder says about one file; the rest is dropped.
constexpr size_t kMostKept = 4096;

std::string folded(const std::string& text) {
    std::istringstream in(text);
    std::string line, out;
    while (std::getline(in, line)) {
        for (const char* prefix : {"libpng error: ", "libpng warning: "})
            if (line.rfind(prefix, 0) == 0) line.erase(0, std::char_traits<char>::length(prefix));
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty()) continue;
        out += (out.empty() ? "" : "; ") + line;
    }
    return out;
}

// The file that holds what is printed: a memfd on Linux. The browser has no memfd, and its dup2
// opens the file again by name, so there it is a named file in its in-memory /tmp until the end.
#ifdef __EMSCRIPTEN__
constexpr const char* kCaptureFile = "/tmp/kh-stderr";
int openCaptureFile() { return ::open(kCaptureFile, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600); }
void closeCaptureFile(int fd) {
    ::close(fd);
    ::unlink(kCaptureFile);
}
#else
int openCaptureFile() { return ::memfd_create("kh-stderr", MFD_CLOEXEC); }
void closeCaptureFile(int fd) { ::close(fd); }
#endif

}  // namespace

StderrCapture::StderrCapture() {
    std::fflush(stderr);
    file_ = openCaptureFile();
    if (file_ < 0) return;
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ < 0 || ::dup2(file_, STDERR_FILENO) < 0) {
        if (saved_ >= 0) ::close(saved_);
        closeCaptureFile(file_);
        saved_ = file_ = -1;
    }
}

StderrCapture::~StderrCapture() { finish(); }

std::string StderrCapture::finish() {
    if (saved_ < 0) return {};
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
    std::string text(kMostKept, '\0');
    const ssize_t n = ::pread(file_, text.data(), text.size(), 0);
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    closeCaptureFile(file_);
    file_ = -1;
    return folded(text);
}

}  // namespace eng
