#include "engine/ui/soft_shade.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// The shade's strength at distance d from the middle, the rim at 1: full inside, then a smooth
// fall (no visible edge where the fade starts or where it ends).
float strength(float d) {
    const float t = std::clamp((1.0f - d) / kSoftShadeFade, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Texture makeSoftShade() {
    Texture t(kSoftShadeSize, kSoftShadeSize, true);
    const float half = kSoftShadeSize / 2.0f;
    for (int y = 0; y < kSoftShadeSize; ++y)
        for (int x = 0; x < kSoftShadeSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half, dy = (static_cast<float>(y) + 0.5f - half) / half;
            t.setPixel(x, y, {1, 1, 1, strength(std::sqrt(dx * dx + dy * dy))});
        }
    t.apply();
    return t;
}

}  // namespace

const Texture& softShade() {
    static const Texture shade = makeSoftShade();
    return shade;
}

}  // namespace eng
