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
// contents changed so a backend uploads them again. Every texture made in a run has an id of its
// own, so a backend can tell a new texture from an old one that happened to get the same address.
class Texture {
public:
    Texture(int width, int height, bool hasAlpha);
    std::uint64_t id() const { return id_; }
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
    std::uint64_t id_;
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
    // A text with a line under each of its lines, as a link is drawn; a canvas that cannot draw the
    // line draws the text alone.
    virtual void underlinedText(const std::string& utf8, const Rect& r, float fontSize, Color c, Align align) { text(utf8, r, fontSize, c, align); }
    virtual void texture(const Texture& t, const Rect& r, Color tint) = 0;
};

// One drawing call with everything that decides its pixels. Two equal calls draw the same pixels
// (a texture is named by its id and version, never by its address).
struct DrawOp {
    enum Kind : std::uint8_t { FillRect, Ellipse, Outline, Line, Picture, Text, Texture };
    Kind kind = FillRect;
    Align align = Align::Left;
    Rect rect;         // for a line: its first end in (x, y), its second in (x2, y2)
    float x2 = 0, y2 = 0;
    Color color;       // the fill, the text's colour, or a picture's or texture's tint
    float value = 0;   // rotation (rectangles, pictures), thickness (outlines, lines), font size (text)
    std::string text;  // the picture file or the text
    const eng::Texture* texture = nullptr;  // valid only while the frame that recorded it is drawn
    std::uint64_t textureId = 0, textureVersion = 0;
    bool underline = false;  // a text drawn as a link

    bool operator==(const DrawOp& o) const {
        return kind == o.kind && align == o.align && underline == o.underline && rect.x == o.rect.x && rect.y == o.rect.y && rect.w == o.rect.w && rect.h == o.rect.h &&
               x2 == o.x2 && y2 == o.y2 &&
               color == o.color && value == o.value && textureId == o.textureId && textureVersion == o.textureVersion && text == o.text;
    }
};

// A canvas that keeps the calls of one frame, in order, to be drawn later on another canvas (or
// compared with the calls of an earlier frame, to find what changed).
class DisplayList : public Canvas {
public:
    explicit DisplayList(Size size = {1080, 1920}) : size_(size) {}
    std::vector<DrawOp> ops;

    Size size() const override { return size_; }
    void fillRect(const Rect& r, Color c, float rotationDeg = 0) override;
    void fillEllipse(const Rect& r, Color c) override;
    void outlineRect(const Rect& r, Color c, float thickness) override;
    void line(float x1, float y1, float x2, float y2, Color c, float thickness) override;
    void picture(const std::string& file, const Rect& r, Color tint, float rotationDeg) override;
    void text(const std::string& utf8, const Rect& r, float fontSize, Color c, Align align) override;
    void underlinedText(const std::string& utf8, const Rect& r, float fontSize, Color c, Align align) override;
    void texture(const eng::Texture& t, const Rect& r, Color tint) override;

    // Draws one call, or all of them in order, on `canvas`.
    static void play(const DrawOp& op, Canvas& canvas);
    void playAll(Canvas& canvas) const {
        for (const DrawOp& op : ops) play(op, canvas);
    }

private:
    DrawOp& add(DrawOp::Kind kind, const Rect& r, Color c, float value);
    Size size_;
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
