#pragma once
// The game's sixteen sound effects, one row each, by the numbers of game/sound/sounds.h.

#include <vector>

#include "tools/sound/audio.h"

namespace sound {

inline constexpr int kEffectRate = 44100;
// Every effect is levelled to this largest momentary loudness (see loudness.h).
inline constexpr double kEffectLoudnessLufs = -20;

struct EffectSound {
    int number;
    const char* what;
    Audio audio;
};

std::vector<EffectSound> makeEffects();

}  // namespace sound
