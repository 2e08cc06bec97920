#include "engine/core/canvas.h"

#include <algorithm>
#include <atomic>

namespace eng {
namespace {
std::atomic<std::uint64_t> nextTextureId{1};
}  // namespace

Texture::Texture(int width, int height, bool hasAlpha)
    : w_(std::max(1, width)), h_(std::max(1, height)), alpha_(hasAlpha),
      pixels_(static_cast<size_t>(w_) * h_ * 4, 0), id_(nextTextureId++) {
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

void DisplayList::fillRect(const Rect& r, Color c, float rotationDeg) {
    DrawOp& op = ops.emplace_back();
    op.kind = DrawOp::FillRect;
    op.rect = r;
    op.color = c;
    op.value = rotationDeg;
}

void DisplayList::fillEllipse(const Rect& r, Color c) {
    DrawOp& op = ops.emplace_back();
    op.kind = DrawOp::Ellipse;
    op.rect = r;
    op.color = c;
}

void DisplayList::outlineRect(const Rect& r, Color c, float thickness) {
    DrawOp& op = ops.emplace_back();
    op.kind = DrawOp::Outline;
    op.rect = r;
    op.color = c;
    op.value = thickness;
}

void DisplayList::line(float x1, float y1, float x2, float y2, Color c, float thickness) {
    DrawOp& op = ops.emplace_back();
    op.kind = DrawOp::Line;
    op.rect = {x1, y1, 0, 0};
    op.x2 = x2;
    op.y2 = y2;
    op.color = c;
    op.value = thickness;
}

void DisplayList::picture(const std::string& file, const Rect& r, Color tint, float rotationDeg) {
    DrawOp& op = ops.emplace_back();
    op.kind = DrawOp::Picture;
    op.rect = r;
    op.color = tint;
    op.value = rotationDeg;
    op.text = file;
}

void DisplayList::text(const std::string& utf8, const Rect& r, float fontSize, Color c, Align align) {
    DrawOp& op = ops.emplace_back();
    op.kind = DrawOp::Text;
    op.rect = r;
    op.color = c;
    op.value = fontSize;
    op.align = align;
    op.text = utf8;
}

void DisplayList::texture(const eng::Texture& t, const Rect& r, Color tint) {
    DrawOp& op = ops.emplace_back();
    op.kind = DrawOp::Texture;
    op.rect = r;
    op.color = tint;
    op.texture = &t;
    op.textureId = t.id();
    op.textureVersion = t.version();
}

void DisplayList::play(const DrawOp& op, Canvas& canvas) {
    const Rect& r = op.rect;
    switch (op.kind) {
        case DrawOp::FillRect: canvas.fillRect(r, op.color, op.value); break;
        case DrawOp::Ellipse: canvas.fillEllipse(r, op.color); break;
        case DrawOp::Outline: canvas.outlineRect(r, op.color, op.value); break;
        case DrawOp::Line: canvas.line(r.x, r.y, op.x2, op.y2, op.color, op.value); break;
        case DrawOp::Picture: canvas.picture(op.text, r, op.color, op.value); break;
        case DrawOp::Text: canvas.text(op.text, r, op.value, op.color, op.align); break;
        case DrawOp::Texture:
            if (op.texture) canvas.texture(*op.texture, r, op.color);
            break;
    }
}

}  // namespace eng
