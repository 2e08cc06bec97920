#pragma once
// The pressed look of a spot drawn into its view: a hit area has no picture of its own, so the
// darkening is an oval that fades out towards the area's edges, over the thing drawn there, and
// never a hard-edged box round the hit area.

#include "engine/core/canvas.h"

namespace eng {

// A white oval filling the texture, opaque in its middle and fading to clear at its rim; drawn
// tinted with the shade's colour and alpha. Made once and shared.
const Texture& softShade();

// Of the oval's radius, the outer part over which the shade fades out.
inline constexpr float kSoftShadeFade = 0.5f;
inline constexpr int kSoftShadeSize = 96;  // texels a side; drawn stretched to the hit area, smoothly

}  // namespace eng
