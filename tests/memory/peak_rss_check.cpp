// peak_rss_check: runs the game binary on a replay that marks its resident memory after the first
// frame ('mark rss', which the trace keeps), and holds the run's peak resident memory (the kernel's
// high-water mark of the process, from wait4) to within LIMIT times that mark.
//
//   peak_rss_check LIMIT TRACE -- GAME ARGS...     (ARGS must write the trace to TRACE)
//
// Prints both figures and their ratio; exits 1 when the run fails or the peak is over the limit.

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The first 'rss N KiB marked' line of a trace ("FRAME TIME rss N KiB marked"), or -1.
long markedKiB(const std::string& trace) {
    std::ifstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        const size_t at = line.find(" rss ");
        if (at == std::string::npos || line.find("KiB marked", at) == std::string::npos) continue;
        return std::strtol(line.c_str() + at + 5, nullptr, 10);
    }
    return -1;
}

double mb(long kib) { return static_cast<double>(kib) / 1024.0; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5 || std::string(argv[3]) != "--") {
        std::fprintf(stderr, "usage: peak_rss_check LIMIT TRACE -- GAME ARGS...\n");
        return 2;
    }
    const double limit = std::atof(argv[1]);
    const std::string trace = argv[2];
    std::remove(trace.c_str());

    const pid_t pid = fork();
    if (pid < 0) return std::perror("peak_rss_check: fork"), 2;
    if (pid == 0) {
        execv(argv[4], argv + 4);
        std::perror(argv[4]);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return std::perror("peak_rss_check: wait4"), 2;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "peak_rss_check: the run did not finish cleanly (status %d)\n", status);
        return 1;
    }
    const long peak = usage.ru_maxrss;  // KiB on Linux
    const long first = markedKiB(trace);
    if (first <= 0) {
        std::fprintf(stderr, "peak_rss_check: %s holds no 'rss ... KiB marked' line (the replay must 'mark rss')\n", trace.c_str());
        return 1;
    }
    const double ratio = static_cast<double>(peak) / static_cast<double>(first);
    std::printf("resident memory: %.1f MB after the first frame, %.1f MB at the peak: %.2f times (limit %.2f)\n", mb(first),
                mb(peak), ratio, limit);
    if (ratio > limit) {
        std::fprintf(stderr, "peak_rss_check: the peak is %.2f times the first frame's, over the limit of %.2f\n", ratio, limit);
        return 1;
    }
    return 0;
}
