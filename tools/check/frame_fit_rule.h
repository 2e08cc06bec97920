#pragma once
// The overflow rule as a player sees it: a text drawn on a framed picture (a button's face, a
// dialog's board, a window) keeps inside the frame's inner line by a margin, not only inside its
// own box, which may reach past that line. The picture's SVG marks its inner frame: the element
// with id="inner-frame" (a rect; its stroke's inner edge is the line the text keeps off).

#include <map>
#include <optional>
#include <string>

#include "engine/core/geometry.h"

namespace eng {
class Text;
}

namespace tools {

// The space a text keeps from the inner frame line, in canvas units, at its sides. Above and below,
// a line's own height already holds the font's leading round its glyphs: the lines keep inside the
// frame's line, with no more.
inline constexpr float kFramePadding = 12;

// The inner edge of a picture's frame, in its SVG's own units, with that SVG's size.
struct InnerFrame {
    eng::Rect inside;
    float svgW = 0, svgH = 0;
};

// The inner frame an SVG marks, or nothing when it marks none or cannot be read.
std::optional<InnerFrame> readInnerFrame(const std::string& svgText);

class FrameFitRule {
public:
    explicit FrameFitRule(std::string contentDir) : contentDir_(std::move(contentDir)) {}

    // For a text whose lines take w x h (after any shrinking to its box) and are placed in its box
    // as the desktop backend places them: what lies past the inner frame, less the padding, of
    // the nearest picture it is drawn on ("runs 7 past ..."); empty when it keeps inside, or when
    // that picture marks no frame.
    std::string check(const eng::Text& t, float w, float h);

private:
    const std::optional<InnerFrame>& frameOf(const std::string& picture);

    std::string contentDir_;
    std::map<std::string, std::optional<InnerFrame>> frames_;  // by picture, read once
};

}  // namespace tools
