#pragma once
// The clocks and the median the bench programs give their figures by, in milliseconds.

#include <time.h>

#include <algorithm>
#include <vector>

namespace bench {

// Wall time, on a clock that never steps.
inline double wallMs() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// CPU time of the whole process: all its threads, so a renderer's own threads count.
inline double cpuMs() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The middle figure (of an even count, the upper of the two middle ones); 0 for none.
inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace bench
