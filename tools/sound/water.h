#pragma once
// The water ambience: rain on the cabin and the waterfall outside, as one seamless loop.

#include "tools/sound/audio.h"

namespace sound {

inline constexpr int kWaterRate = 44100;
inline constexpr double kWaterSeconds = 20;
inline constexpr double kWaterLoudnessLufs = -22;

Audio makeWater();

}  // namespace sound
