#pragma once
// A dropdown: options of a text and a picture, a current index and a caption that shows the current
// option. Tapping the closed dropdown opens its list below it, scrolled to the current option, which
// is highlighted. The list scrolls under the finger (drag, or flick and let it glide) and pages with
// its first and last rows; a tap without movement picks an option; a tap outside the list closes it.
// Each change of the index tells the listener the new index.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace eng {

class Dropdown : public Component {
public:
    struct Option {
        std::string text;
        std::string picture;
    };

    std::vector<Option> options;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    // How many options the open list shows at once; the list pages with its first and last rows.
    int visibleRows = 8;
    float rowHeight = 110;

    int value() const { return value_; }
    void setValue(int index);
    void setOptions(std::vector<Option> o);
    void setListener(std::function<void(int)> l) { listener_ = std::move(l); }
    void refreshCaption();
    bool isOpen() const { return open_; }

    static constexpr float kDragSlop = 12;  // canvas units a press may move and still be a tap

    void start() override { refreshCaption(); }
    void update() override;  // the glide after a flick
    void draw(Canvas& canvas, const Rect& r) override;
    void onGui(Gui& gui) override;
    bool takesTaps() const override { return true; }
    bool takesDrags() const override { return open_; }
    void onPress(float x, float y) override;
    void onDrag(float x, float y) override;
    void onRelease() override;
    // The first option row's index, with a fraction while it scrolls.
    float scroll() const { return scroll_; }

    static void registerType(Registry& r);

private:
    Rect rowRect(int row) const;
    int optionRows() const;
    float maxScroll() const;
    void scrollTo(float s);
    void pick(float x, float y);
    void close();
    int value_ = 0;
    bool open_ = false;
    float scroll_ = 0;
    // The press in the open list: where it started, and whether it has moved far enough to scroll.
    bool pressed_ = false, moved_ = false;
    float pressX_ = 0, pressY_ = 0, pressScroll_ = 0, lastY_ = 0;
    double lastTime_ = 0;
    float velocity_ = 0;  // rows a second, gliding after a flick
    std::function<void(int)> listener_;
};

}  // namespace eng
