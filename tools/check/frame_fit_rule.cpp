/*
 * Measures how far a text's lines reach past the inner frame line of the picture behind them.
 * check() climbs from the text's object to the nearest one with a picture, asks frameOf() for that
 * picture's frame, scales it from SVG units to where the picture stands on the canvas, and words
 * each side the lines cross. frameOf() keeps one answer per picture in frames_, so the SVG is read
 * at most once for each.
 */
#include "tools/check/frame_fit_rule.h"

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace tools {

namespace {

// The number an attribute of one SVG tag holds, or `otherwise`.
float attribute(const std::string& tag, const char* name, float otherwise) {
    // The blank before the name keeps "width" from matching inside "stroke-width". A value with a
    // unit, such as "12px", does not match and gives `otherwise`.
    const std::regex re(std::string("\\s") + name + "=\"([-0-9.]+)\"");
    std::smatch m;
    return std::regex_search(tag, m, re) ? std::stof(m[1].str()) : otherwise;
}

std::string whole(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

}  // namespace

std::optional<InnerFrame> readInnerFrame(const std::string& svg) {
    std::smatch root, frame;
    if (!std::regex_search(svg, root, std::regex("<svg[^>]*>"))) return std::nullopt;
    if (!std::regex_search(svg, frame, std::regex("<rect[^>]*id=\"inner-frame\"[^>]*>"))) return std::nullopt;
    const std::string tag = frame.str();
    const float stroke = attribute(tag, "stroke-width", 0);
    InnerFrame f;
    f.svgW = attribute(root.str(), "width", 0);
    f.svgH = attribute(root.str(), "height", 0);
    const float x = attribute(tag, "x", 0), y = attribute(tag, "y", 0), w = attribute(tag, "width", 0), h = attribute(tag, "height", 0);
    // A stroke is centred on the rect's edge, so half of it lies inside: x 10, width 100 and
    // stroke 4 leave a space from 12 that is 96 wide.
    f.inside = {x + stroke / 2, y + stroke / 2, w - stroke, h - stroke};
    // check() divides by the SVG's size, so a missing or zero size must end here as no frame.
    if (f.svgW <= 0 || f.svgH <= 0 || f.inside.w <= 0 || f.inside.h <= 0) return std::nullopt;
    return f;
}

const std::optional<InnerFrame>& FrameFitRule::frameOf(const std::string& picture) {
    auto it = frames_.find(picture);
    if (it != frames_.end()) return it->second;
    std::optional<InnerFrame> frame;
    if (picture.size() > 4 && picture.compare(picture.size() - 4, 4, ".png") == 0) {
        std::ifstream in(contentDir_ + "/" + picture.substr(0, picture.size() - 4) + ".svg");
        std::stringstream text;
        text << in.rdbuf();
        if (in) frame = readInnerFrame(text.str());
    }
    // An empty answer is stored too, so a picture without a usable SVG is not looked for again. A
    // std::map keeps its elements in place, so the returned reference outlasts later insertions.
    return frames_.emplace(picture, frame).first->second;
}

std::string FrameFitRule::check(const eng::Text& t, float w, float h) {
    // The nearest picture the text is drawn on: its own object's, else its parent's, and so on.
    const eng::Object* on = &t.object();
    const eng::Image* image = nullptr;
    for (; on; on = on->parent())
        if ((image = on->get<eng::Image>()) && !image->picture().empty()) break;
    // `on` is what tells whether a picture was found: `image` may still point to an image without
    // one.
    if (!on) return {};
    const std::optional<InnerFrame>& frame = frameOf(image->picture());
    if (!frame) return {};

    // The frame's inner line on the canvas, less the padding.
    const eng::Rect pic = on->screenRect();
    // An SVG 200 wide drawn 400 wide gives sx 2, so an inside.x of 10 lands 20 units from the
    // picture's left. The padding is in canvas units and is added after scaling.
    const float sx = pic.w / frame->svgW, sy = pic.h / frame->svgH;
    const eng::Rect room{pic.x + frame->inside.x * sx + kFramePadding, pic.y + frame->inside.y * sy, frame->inside.w * sx - 2 * kFramePadding,
                         frame->inside.h * sy};

    // Where the lines are drawn in the text's box (SdlCanvas::textRect).
    const eng::Rect box = t.object().screenRect();
    // Lines wider than the box stick out of it: centred, w 120 in a box 100 wide starts 10 left of
    // box.x.
    const float x = t.align == eng::Align::Left ? box.x : t.align == eng::Align::Right ? box.x + box.w - w : box.x + (box.w - w) / 2;
    const float y = box.y + (box.h - h) / 2;

    struct Side {
        const char* name;
        float past;
    };
    // Each difference is signed so that a positive one lies past the line.
    const Side sides[] = {
        {"left", room.x - x},
        {"right", (x + w) - (room.x + room.w)},
        {"top", room.y - y},
        {"bottom", (y + h) - (room.y + room.h)},
    };
    std::vector<std::string> out;
    // Half a unit or less is let go, so a reported distance rounds to at least 1.
    for (const Side& s : sides)
        if (s.past > 0.5f) out.push_back(whole(s.past) + " past its " + s.name);
    if (out.empty()) return {};
    std::string said;
    for (size_t i = 0; i < out.size(); ++i) said += (i ? ", " : "") + out[i];
    return "runs into the frame of '" + on->name() + "' (" + image->picture() + "): " + said + ", where a text keeps " + whole(kFramePadding) +
           " inside the frame's inner line at its sides, and inside the line above and below";
}

}  // namespace tools
