#pragma once
// A dropdown: options of a text and a picture, a current index and a caption that shows the current
// option. Tapping the closed dropdown opens its list below it; tapping an option picks it; tapping
// outside the list closes it. Each change of the index tells the listener the new index.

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

    void start() override { refreshCaption(); }
    void draw(Canvas& canvas, const Rect& r) override;
    void onGui(Gui& gui) override;
    bool takesTaps() const override { return true; }
    void onTap(float x, float y) override;

    static void registerType(Registry& r);

private:
    Rect rowRect(int row) const;
    int value_ = 0;
    bool open_ = false;
    int firstRow_ = 0;
    std::function<void(int)> listener_;
};

}  // namespace eng
