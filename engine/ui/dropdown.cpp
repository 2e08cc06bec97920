#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/canvas.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace eng {

void Dropdown::setValue(int index) {
    if (options.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    if (index == value_) return;
    value_ = index;
    refreshCaption();
    if (listener_) listener_(value_);
}

void Dropdown::setOptions(std::vector<Option> o) {
    options = std::move(o);
    value_ = std::clamp(value_, 0, std::max(0, static_cast<int>(options.size()) - 1));
    refreshCaption();
}

void Dropdown::refreshCaption() {
    if (options.empty()) return;
    const Option& o = options[static_cast<size_t>(value_)];
    if (captionText) captionText->setText(o.text);
    if (captionImage) captionImage->setPicture(o.picture);
    world().markVisualChange();
}

// Rows of the open list: row 0 and the last row page up and down when the options do not all fit.
Rect Dropdown::rowRect(int row) const {
    const Rect r = object().screenRect();
    const float listH = rowHeight * static_cast<float>(visibleRows);
    const float top = std::clamp(r.y + r.h, 0.0f, std::max(0.0f, world().canvasSize().h - listH));
    return {r.x, top + rowHeight * static_cast<float>(row), r.w, rowHeight};
}

void Dropdown::onTap(float x, float y) {
    const int n = static_cast<int>(options.size());
    if (!open_) {
        if (n == 0) return;
        open_ = true;
        firstRow_ = std::clamp(value_ - visibleRows / 2, 0, std::max(0, n - 1));
        world().captureTaps(this);
        world().markVisualChange();
        return;
    }
    const bool paged = n > visibleRows;
    const int optionRows = paged ? visibleRows - 2 : visibleRows;
    for (int row = 0; row < visibleRows; ++row) {
        if (!rowRect(row).contains(x, y)) continue;
        if (paged && row == 0) {
            firstRow_ = std::max(0, firstRow_ - optionRows);
        } else if (paged && row == visibleRows - 1) {
            firstRow_ = std::min(std::max(0, n - optionRows), firstRow_ + optionRows);
        } else {
            const int index = firstRow_ + row - (paged ? 1 : 0);
            if (index >= n) return;
            open_ = false;
            world().captureTaps(nullptr);
            setValue(index);
        }
        world().markVisualChange();
        return;
    }
    open_ = false;  // a tap outside the list closes it
    world().captureTaps(nullptr);
    world().markVisualChange();
}

void Dropdown::draw(Canvas& canvas, const Rect& r) { canvas.outlineRect(r, {0.2f, 0.2f, 0.2f, 1}, 4); }

// The open list is drawn in the overlay pass so that nothing of the scene covers it.
void Dropdown::onGui(Gui& gui) {
    if (!open_) return;
    Canvas& canvas = gui.canvas();
    const int n = static_cast<int>(options.size());
    const bool paged = n > visibleRows;
    for (int row = 0; row < visibleRows; ++row) {
        const Rect rr = rowRect(row);
        canvas.fillRect(rr, {0.97f, 0.97f, 0.97f, 1});
        canvas.outlineRect(rr, {0.6f, 0.6f, 0.6f, 1}, 2);
        std::string label;
        if (paged && row == 0) label = "\u25B2";
        else if (paged && row == visibleRows - 1) label = "\u25BC";
        else {
            const int index = firstRow_ + row - (paged ? 1 : 0);
            if (index >= n) continue;
            const Option& o = options[static_cast<size_t>(index)];
            if (!o.picture.empty()) canvas.picture(o.picture, {rr.x + 10, rr.y + 10, rr.h * 1.5f - 20, rr.h - 20}, {1, 1, 1, 1}, 0);
            label = o.text;
            if (index == value_) canvas.fillRect({rr.x, rr.y, 12, rr.h}, {0.9f, 0.7f, 0.2f, 1});
        }
        canvas.text(label, {rr.x + rr.h * 1.5f, rr.y, rr.w - rr.h * 1.5f, rr.h}, rowHeight * 0.45f, {0, 0, 0, 1}, Align::Left);
    }
}

void Dropdown::registerType(Registry& registry) {
    registry.add<Dropdown>("Dropdown")
        .field("captionText", &Dropdown::captionText)
        .field("captionImage", &Dropdown::captionImage)
        .field("visibleRows", &Dropdown::visibleRows)
        .field("rowHeight", &Dropdown::rowHeight)
        .field("value", std::function<void(Dropdown&, const Json&, FieldContext&)>(
                            [](Dropdown& d, const Json& j, FieldContext& ctx) { d.value_ = FieldCodec<int>::read(j, ctx); }))
        .field("options", std::function<void(Dropdown&, const Json&, FieldContext&)>([](Dropdown& d, const Json& j, FieldContext& ctx) {
            if (!j.is_array()) ctx.fail("must be a list of { \"text\": ..., \"picture\": ... }");
            for (const Json& o : j) {
                if (!o.is_object()) ctx.fail("each option is { \"text\": ..., \"picture\": ... }");
                d.options.push_back({o.value("text", std::string()), o.value("picture", std::string())});
            }
        }));
}

}  // namespace eng
