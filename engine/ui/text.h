#pragma once
// A line or block of text drawn in the object's rectangle (UTF-8; the desktop font covers Japanese
// and Korean), broken into lines to its width by each language's rules (engine/ui/line_breaks.h).

#include <string>

#include "engine/core/canvas.h"
#include "engine/core/component.h"

namespace eng {

class Registry;

class Text : public Component {
public:
    // Far more than any line of the game needs, and a bound on what the text renderer is given.
    static constexpr size_t kMaxBytes = 4096;
    static constexpr int kMaxFontSize = 400;

    Color color{0, 0, 0, 1};
    Align align = Align::Centre;
    bool underline = false;  // drawn as a link

    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);

    void draw(Canvas& canvas, const Rect& r) override;
    void assets(AssetList& out) const override;

    static void registerType(Registry& r);

private:
    std::string text_;
    int fontSize_ = 48;
};

}  // namespace eng
