/*
 * Measures the gap between rectangles and turns hex colour text into fractions.
 */
#include "engine/core/geometry.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace eng {

float Rect::gapTo(const Rect& o) const {
    // Overlapping spans make both differences negative, so 0 wins; spans 0..10 and 14..20 give
    // max(0, 4, -20) = 4.
    const float dx = std::max({0.0f, o.x - (x + w), x - (o.x + o.w)});
    const float dy = std::max({0.0f, o.y - (y + h), y - (o.y + o.h)});
    return std::hypot(dx, dy);
}

bool parseColor(const std::string& text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // Alpha stays 1 when the text has only six digits.
    float parts[4] = {0, 0, 0, 1};
    for (size_t i = 1, p = 0; i < text.size(); i += 2, ++p) {
        int v = 0;
        for (size_t k = i; k < i + 2; ++k) {
            const char c = text[k];
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
            v = v * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10);
        }
        parts[p] = v / 255.0f;
    }
    // Written only once every digit has passed, so a failed parse leaves `out` untouched.
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

}  // namespace eng
