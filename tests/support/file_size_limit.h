#pragma once
// A cap on the size of every file the process writes (RLIMIT_FSIZE): a write past it fails, as on
// a full disk, with EFBIG instead of the process being killed (SIGXFSZ is ignored, and stays so
// across exec). Both are put back as they were when it goes.

#include <signal.h>
#include <sys/resource.h>

namespace testing_support {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : oldHandler_(::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit capped = old_;
        capped.rlim_cur = bytes;
        ok_ = ::setrlimit(RLIMIT_FSIZE, &capped) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool ok() const { return ok_; }

private:
    sighandler_t oldHandler_;
    rlimit old_{};
    bool ok_ = false;
};

}  // namespace testing_support
