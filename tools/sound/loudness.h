#pragma once
// Loudness after ITU-R BS.1770-4 / EBU R128: K-weighting, mean square over 400 ms blocks, and for
// the integrated figure the absolute (-70 LUFS) and relative (-10 LU) gates.
//
// A mono sound is counted as it is heard: the mixer plays it on both speakers, so its one channel
// is weighed twice (3 dB above BS.1770's one-channel figure). Stereo channels are weighed once each.

#include <limits>

#include "tools/sound/audio.h"

namespace sound {

inline constexpr double kSilentLufs = -std::numeric_limits<double>::infinity();

// Integrated loudness over the whole sound, gated; kSilentLufs when every block is below the gate.
double integratedLoudness(const Audio& audio);

// The largest momentary loudness (a 400 ms window moved in 10 ms steps), the sound padded with
// silence on both sides so a sound shorter than the window is measured whole. Used for effects.
double maxMomentaryLoudness(const Audio& audio);

}  // namespace sound
