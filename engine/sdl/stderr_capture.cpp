#include "engine/sdl/stderr_capture.h"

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

}  // namespace

StderrCapture::StderrCapture() {
    std::fflush(stderr);
    file_ = ::memfd_create("kh-stderr", MFD_CLOEXEC);
    if (file_ < 0) return;
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ < 0 || ::dup2(file_, STDERR_FILENO) < 0) {
        if (saved_ >= 0) ::close(saved_);
        ::close(file_);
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
    ::close(file_);
    file_ = -1;
    return folded(text);
}

}  // namespace eng
