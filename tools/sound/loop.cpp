/*
 * Folds a render by adding each sample in at its index modulo the loop length, and judges a loop
 * by comparing its wrap-around jump with its inner steps.
 */
#include "tools/sound/loop.h"

#include <algorithm>
#include <cmath>

namespace sound {

Seam measureSeam(const Audio& loop) {
    Seam s;
    for (const auto& ch : loop.channels) {
        if (ch.size() < 2) continue;
        s.acrossSeam = std::max(s.acrossSeam, std::fabs(ch.front() - ch.back()));
        for (size_t i = 1; i < ch.size(); ++i) s.largestElsewhere = std::max(s.largestElsewhere, std::fabs(ch[i] - ch[i - 1]));
    }
    return s;
}

Audio wrapTail(const Audio& render, size_t loopFrames) {
    Audio loop{render.rate, {}};
    for (const auto& ch : render.channels) {
        std::vector<double> out(loopFrames, 0.0);
        // With 4 loop frames, samples 1, 5 and 9 all add into frame 1. loopFrames must not be
        // zero.
        for (size_t i = 0; i < ch.size(); ++i) out[i % loopFrames] += ch[i];
        loop.channels.push_back(std::move(out));
    }
    return loop;
}

}  // namespace sound
