#include "engine/core/canvas.h"

#include <algorithm>

namespace eng {

Texture::Texture(int width, int height, bool hasAlpha)
    : w_(std::max(1, width)), h_(std::max(1, height)), alpha_(hasAlpha),
      pixels_(static_cast<size_t>(w_) * h_ * 4, 0) {
    if (!alpha_)
        for (size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;
}

static std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void Texture::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    auto* p = &pixels_[(static_cast<size_t>(y) * w_ + x) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = alpha_ ? toByte(c.a) : 255;
}

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {};
    const auto* p = &pixels_[(static_cast<size_t>(y) * w_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace eng
