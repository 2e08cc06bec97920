#include "engine/ui/dropdown.h"

#include <algorithm>
#include <cmath>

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

int Dropdown::optionRows() const {
    const bool paged = static_cast<int>(options.size()) > visibleRows;
    return paged ? visibleRows - 2 : visibleRows;
}

float Dropdown::maxScroll() const { return static_cast<float>(std::max(0, static_cast<int>(options.size()) - optionRows())); }

void Dropdown::scrollTo(float s) {
    s = std::clamp(s, 0.0f, maxScroll());
    if (s == scroll_) return;
    scroll_ = s;
    world().markVisualChange();
}

void Dropdown::close() {
    open_ = pressed_ = false;
    velocity_ = 0;
    world().captureTaps(nullptr);
    world().markVisualChange();
}

void Dropdown::onPress(float x, float y) {
    const int n = static_cast<int>(options.size());
    if (!open_) {
        if (n == 0) return;
        open_ = true;
        scroll_ = 0;
        scrollTo(static_cast<float>(value_ - optionRows() / 2));
        world().captureTaps(this);
        world().markVisualChange();
        return;
    }
    // A press in the open list: a tap or the start of a scroll, known once it moves or lets go.
    pressed_ = true;
    moved_ = false;
    pressX_ = x;
    pressY_ = lastY_ = y;
    pressScroll_ = scroll_;
    lastTime_ = world().time();
    velocity_ = 0;
}

void Dropdown::onDrag(float, float y) {
    if (!pressed_) return;
    if (std::fabs(y - pressY_) > kDragSlop) moved_ = true;
    if (!moved_) return;
    // The rows follow the finger; the speed of the last move carries into the glide.
    scrollTo(pressScroll_ - (y - pressY_) / rowHeight);
    const double now = world().time();
    if (now > lastTime_) velocity_ = static_cast<float>(-(y - lastY_) / rowHeight / (now - lastTime_));
    lastY_ = y;
    lastTime_ = now;
}

void Dropdown::onRelease() {
    if (!pressed_) return;
    pressed_ = false;
    if (!moved_) {
        velocity_ = 0;
        pick(pressX_, pressY_);
    }
}

void Dropdown::update() {
    if (!open_ || pressed_ || velocity_ == 0) return;
    const float dt = static_cast<float>(world().deltaTime());
    scrollTo(scroll_ + velocity_ * dt);
    velocity_ *= std::pow(0.02f, dt);  // most of the speed gone within a second
    if (std::fabs(velocity_) < 0.5f || scroll_ <= 0 || scroll_ >= maxScroll()) velocity_ = 0;
}

void Dropdown::pick(float x, float y) {
    const int n = static_cast<int>(options.size());
    const bool paged = n > visibleRows;
    for (int row = 0; row < visibleRows; ++row) {
        const Rect rr = rowRect(row);
        if (!rr.contains(x, y)) continue;
        if (paged && row == 0) {
            scrollTo(std::round(scroll_) - static_cast<float>(optionRows()));
        } else if (paged && row == visibleRows - 1) {
            scrollTo(std::round(scroll_) + static_cast<float>(optionRows()));
        } else {
            // Which option sits under the point, as the list is scrolled.
            const float firstTop = rowRect(paged ? 1 : 0).y;
            const int index = static_cast<int>(std::floor(scroll_ + (y - firstTop) / rowHeight));
            if (index < 0 || index >= n) return;
            close();
            setValue(index);
        }
        return;
    }
    close();  // a tap outside the list closes it, nothing picked
}

void Dropdown::draw(Canvas& canvas, const Rect& r) { canvas.outlineRect(r, {0.2f, 0.2f, 0.2f, 1}, 4); }

// The open list is drawn in the overlay pass so that nothing of the scene covers it. Only the rows
// on the list are drawn (and their flags decoded). A row the scroll has half out of the list is
// drawn whole, flag and name, and the paging rows drawn after it cover what lies past the list's
// edge: that is its clip. A short list does not scroll, so nothing of it lies past an edge.
void Dropdown::onGui(Gui& gui) {
    if (!open_) return;
    Canvas& canvas = gui.canvas();
    const int n = static_cast<int>(options.size());
    const bool paged = n > visibleRows;
    const Rect listTop = rowRect(0), listBottom = rowRect(visibleRows - 1);
    canvas.fillRect({listTop.x, listTop.y, listTop.w, listBottom.y + listBottom.h - listTop.y}, {0.97f, 0.97f, 0.97f, 1});
    const float firstTop = rowRect(paged ? 1 : 0).y, areaBottom = rowRect(paged ? visibleRows - 1 : visibleRows).y;
    const int from = static_cast<int>(std::floor(scroll_));
    for (int index = from; index < n && index <= from + optionRows(); ++index) {
        const Rect rr{listTop.x, firstTop + (static_cast<float>(index) - scroll_) * rowHeight, listTop.w, rowHeight};
        if (rr.y + rr.h <= firstTop + 0.5f || rr.y >= areaBottom - 0.5f) continue;
        const Option& o = options[static_cast<size_t>(index)];
        if (index == value_) {
            canvas.fillRect(rr, {1.0f, 0.93f, 0.72f, 1});
            canvas.fillRect({rr.x, rr.y, 14, rr.h}, {0.9f, 0.6f, 0.1f, 1});
        }
        canvas.outlineRect(rr, {0.75f, 0.75f, 0.75f, 1}, 2);
        const float picW = rr.h * 4 / 3 - 16;  // flags are 4:3
        if (!o.picture.empty()) canvas.picture(o.picture, {rr.x + 24, rr.y + 8, picW, rr.h - 16}, {1, 1, 1, 1}, 0);
        canvas.text(o.text, {rr.x + picW + 48, rr.y, rr.w - picW - 60, rr.h}, rowHeight * 0.42f, {0, 0, 0, 1}, Align::Left);
    }
    if (paged) {
        for (int row : {0, visibleRows - 1}) {
            const Rect rr = rowRect(row);
            canvas.fillRect(rr, {0.88f, 0.88f, 0.86f, 1});
            canvas.outlineRect(rr, {0.6f, 0.6f, 0.6f, 1}, 2);
            canvas.text(row == 0 ? "\u25B2" : "\u25BC", rr, rowHeight * 0.45f, {0.2f, 0.2f, 0.2f, 1}, Align::Centre);
        }
    }
}

void Dropdown::registerType(Registry& registry) {
    registry.add<Dropdown>("Dropdown")
        .field("captionText", &Dropdown::captionText, "the Text that shows the current option's text")
        .field("captionImage", &Dropdown::captionImage, "the Image that shows the current option's picture")
        .field("visibleRows", &Dropdown::visibleRows, "how many options the open list shows at once (8)")
        .field("rowHeight", &Dropdown::rowHeight, "the height of one row of the open list, in canvas units (110)")
        .field<int>(
            "value", std::function<void(Dropdown&, const Json&, FieldContext&)>([](Dropdown& d, const Json& j, FieldContext& ctx) { d.value_ = FieldCodec<int>::read(j, ctx); }),
            "the index of the option chosen at start, from 0")
        .field<std::vector<Json>>(
            "options",
            std::function<void(Dropdown&, const Json&, FieldContext&)>([](Dropdown& d, const Json& j, FieldContext& ctx) {
            if (!j.is_array()) ctx.fail("must be a list of { \"text\": ..., \"picture\": ... }");
            for (const Json& o : j) {
                if (!o.is_object()) ctx.fail("each option is { \"text\": ..., \"picture\": ... }");
                d.options.push_back({o.value("text", std::string()), o.value("picture", std::string())});
            }
        }),
            "the choices, each { \"text\": ..., \"picture\": ... } (a PNG under content/, or empty)");
}

}  // namespace eng
