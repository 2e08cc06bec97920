/*
 * Holds code-made textures as RGBA bytes and records drawing calls as a list of ops. Each
 * DisplayList call goes through add(), which stores the fields the kinds share, and the caller
 * then fills in what its own kind needs. play() reverses this, turning an op back into the
 * matching call on another canvas, so a field recorded here must also be read there.
 */
#include "engine/core/canvas.h"

#include <algorithm>
#include <atomic>

namespace eng {
namespace {
// Starts at 1, so that 0, the default textureId of an op, never names a texture; atomic, so
// textures made on different threads get different ids.
std::atomic<std::uint64_t> nextTextureId{1};
}  // namespace

Texture::Texture(int width, int height, bool hasAlpha)
    : w_(std::max(1, width)), h_(std::max(1, height)), alpha_(hasAlpha),
      pixels_(static_cast<size_t>(w_) * h_ * 4, 0), id_(nextTextureId++) {
    // Pixels start as zeros, which is transparent black; without alpha each fourth byte becomes
    // 255, giving opaque black.
    if (!alpha_)
        for (size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;
}

// Adding 0.5 before the cast rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
static std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Leaves the version alone: until apply() is called, an op recorded for this texture still equals
// an earlier one.
void Texture::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    // Rows follow one another, 4 bytes a pixel: in a texture 10 wide, (3, 2) starts at (2 * 10 +
    // 3) * 4 = 92.
    auto* p = &pixels_[(static_cast<size_t>(y) * w_ + x) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = alpha_ ? toByte(c.a) : 255;
}

Color Texture::pixel(int x, int y) const {
    // A default Color is opaque white, so that is what a point outside reads as.
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {};
    const auto* p = &pixels_[(static_cast<size_t>(y) * w_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Every call is one op: its kind, rectangle, colour and one number (a rotation, a thickness, a size).
DrawOp& DisplayList::add(DrawOp::Kind kind, const Rect& r, Color c, float value) {
    // The reference holds only until the next op is added, as the vector may then move its
    // contents.
    DrawOp& op = ops.emplace_back();
    op.kind = kind;
    op.rect = r;
    op.color = c;
    op.value = value;
    return op;
}

void DisplayList::fillRect(const Rect& r, Color c, float rotationDeg) { add(DrawOp::FillRect, r, c, rotationDeg); }
void DisplayList::fillEllipse(const Rect& r, Color c) { add(DrawOp::Ellipse, r, c, 0); }
void DisplayList::outlineRect(const Rect& r, Color c, float thickness) { add(DrawOp::Outline, r, c, thickness); }

void DisplayList::line(float x1, float y1, float x2, float y2, Color c, float thickness) {
    DrawOp& op = add(DrawOp::Line, {x1, y1, 0, 0}, c, thickness);
    op.x2 = x2;
    op.y2 = y2;
}

void DisplayList::picture(const std::string& file, const Rect& r, Color tint, float rotationDeg) { add(DrawOp::Picture, r, tint, rotationDeg).text = file; }

void DisplayList::text(const std::string& utf8, const Rect& r, float fontSize, Color c, Align align) {
    DrawOp& op = add(DrawOp::Text, r, c, fontSize);
    op.align = align;
    op.text = utf8;
}

void DisplayList::underlinedText(const std::string& utf8, const Rect& r, float fontSize, Color c, Align align) {
    text(utf8, r, fontSize, c, align);
    ops.back().underline = true;
}

void DisplayList::texture(const eng::Texture& t, const Rect& r, Color tint) {
    DrawOp& op = add(DrawOp::Texture, r, tint, 0);
    // Only the pointer is kept, not the pixels, so the texture must outlive the drawing of this
    // op.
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
        case DrawOp::Text:
            if (op.underline) canvas.underlinedText(op.text, r, op.value, op.color, op.align);
            else canvas.text(op.text, r, op.value, op.color, op.align);
            break;
        case DrawOp::Texture:
            if (op.texture) canvas.texture(*op.texture, r, op.color);
            break;
    }
}

}  // namespace eng
