// with_file_size_limit BYTES PROGRAM ARGS...: runs PROGRAM as on a disk that fills up after BYTES
// bytes of any one file (RLIMIT_FSIZE): a write past them fails, as a full disk's does, and does
// not kill the program (SIGXFSZ is ignored, which an exec keeps).

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/file_size_limit.h"

int main(int argc, char** argv) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long bytes = argc >= 3 ? std::strtoull(argv[1], &end, 10) : 0;
    if (argc < 3 || errno != 0 || *end != '\0' || *argv[1] == '\0') {
        std::fprintf(stderr, "usage: with_file_size_limit BYTES PROGRAM ARGS...\n");
        return 2;
    }
    const testing_support::FileSizeLimit limit(static_cast<rlim_t>(bytes));
    if (!limit.ok()) {
        std::fprintf(stderr, "with_file_size_limit: cannot set the limit (%s)\n", std::strerror(errno));
        return 2;
    }
    ::execvp(argv[2], argv + 2);
    std::fprintf(stderr, "with_file_size_limit: %s: %s\n", argv[2], std::strerror(errno));
    return 127;
}
