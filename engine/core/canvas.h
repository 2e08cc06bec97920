#pragma once
// What the engine draws with. The desktop backend draws these calls with SDL; the headless backend
// records them so tests can read what a frame showed.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace eng {

enum class Align { Left, Centre, Right };

// A small picture made in code (the fade's overlay). Pixels are RGBA bytes; `apply()` marks the
// contents changed so a backend uploads them again.
class Texture {
public:
    Texture(int width, int height, bool hasAlpha);
    int width() const { return w_; }
    int height() const { return h_; }
    bool hasAlpha() const { return alpha_; }
    void setPixel(int x, int y, Color c);
    Color pixel(int x, int y) const;
    void apply() { ++version_; }
    std::uint64_t version() const { return version_; }
    const std::vector<std::uint8_t>& rgba() const { return pixels_; }

private:
    int w_, h_;
    bool alpha_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 0;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual Size size() const = 0;
    virtual void fillRect(const Rect& r, Color c, float rotationDeg = 0) = 0;
    virtual void fillEllipse(const Rect& r, Color c) = 0;
    virtual void outlineRect(const Rect& r, Color c, float thickness) = 0;
    virtual void line(float x1, float y1, float x2, float y2, Color c, float thickness) = 0;
    virtual void picture(const std::string& file, const Rect& r, Color tint, float rotationDeg) = 0;
    virtual void text(const std::string& utf8, const Rect& r, float fontSize, Color c, Align align) = 0;
    virtual void texture(const Texture& t, const Rect& r, Color tint) = 0;
};

// The immediate-mode drawing pass: a drawing colour and textures stretched over display rectangles.
class Gui {
public:
    explicit Gui(Canvas& canvas) : canvas_(canvas) {}
    Size displaySize() const { return canvas_.size(); }
    void setColor(Color c) { color_ = c; }
    Color color() const { return color_; }
    void drawTexture(const Rect& r, const Texture& t) { canvas_.texture(t, r, color_); }
    // Controls that draw over everything (an open dropdown list) use the canvas directly.
    Canvas& canvas() { return canvas_; }

private:
    Canvas& canvas_;
    Color color_{1, 1, 1, 1};
};

}  // namespace eng
