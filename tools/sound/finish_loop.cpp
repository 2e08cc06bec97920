// finish_loop: makes a seamless loop of a render that rang on past the loop, at a set loudness.
//
//   finish_loop RENDER_WAV LOOP_SECONDS TARGET_LUFS OUT_WAV
//
// Everything after LOOP_SECONDS is folded onto the start (loop.h), then the whole is scaled to
// TARGET_LUFS integrated loudness (loudness.h). Fails if that would clip.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/sound/audio.h"
#include "tools/sound/loop.h"
#include "tools/sound/loudness.h"

namespace {
constexpr double kMostPeak = 0.98;  // headroom for the encoder's own overshoot
}

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: finish_loop RENDER_WAV LOOP_SECONDS TARGET_LUFS OUT_WAV\n");
        return 2;
    }
    char* end = nullptr;
    const double seconds = std::strtod(argv[2], &end);
    const bool secondsOk = *end == '\0' && seconds > 0;
    const double target = std::strtod(argv[3], &end);
    if (!secondsOk || *end != '\0') {
        std::fprintf(stderr, "finish_loop: LOOP_SECONDS and TARGET_LUFS must be numbers (got %s, %s)\n", argv[2], argv[3]);
        return 2;
    }
    sound::Audio render;
    std::string error;
    if (!sound::readWav(argv[1], render, error)) {
        std::fprintf(stderr, "finish_loop: %s\n", error.c_str());
        return 1;
    }
    sound::Audio loop = sound::wrapTail(render, static_cast<size_t>(std::lround(seconds * render.rate)));
    sound::applyGain(loop, sound::dbToGain(target - sound::integratedLoudness(loop)));
    if (sound::peak(loop) > kMostPeak) {
        std::fprintf(stderr, "finish_loop: %s: peaks at %.2f at %.1f LUFS; choose a lower loudness\n", argv[1], sound::peak(loop), target);
        return 1;
    }
    if (!sound::writeWav(argv[4], loop, error)) {
        std::fprintf(stderr, "finish_loop: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s  %.2f s  %.1f LUFS  peak %.2f\n", argv[4], loop.seconds(), target, sound::peak(loop));
    return 0;
}
