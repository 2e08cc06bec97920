#pragma once
// Plain value types shared by the engine: positions, sizes, rectangles, colours.

#include <string>

namespace eng {

struct Vec3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vec3&) const = default;
};

struct Size {
    float w = 0, h = 0;
    bool operator==(const Size&) const = default;
};

// A rectangle on the display, in canvas units, top-left origin, y growing downwards.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    bool intersects(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
    float centreX() const { return x + w / 2; }
    float centreY() const { return y + h / 2; }
    // The same centre, at least `least` wide and high.
    Rect grownTo(float least) const { return grownTo(least, least); }
    Rect grownTo(float leastW, float leastH) const {
        const float gw = w < leastW ? leastW - w : 0, gh = h < leastH ? leastH - h : 0;
        return {x - gw / 2, y - gh / 2, w + gw, h + gh};
    }
    // The space between two rectangles, 0 where they touch or overlap.
    float gapTo(const Rect& o) const;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

// Parses "#rrggbb" or "#rrggbbaa"; returns false on anything else.
bool parseColor(const std::string& text, Color& out);

}  // namespace eng
