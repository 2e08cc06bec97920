#include "engine/ui/text.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace eng {

void Text::setText(const std::string& t) {
    if (text_ == t) return;
    text_ = t;
    world().markVisualChange();
}

void Text::setFontSize(int size) {
    if (fontSize_ == size) return;
    fontSize_ = size;
    world().markVisualChange();
}

void Text::draw(Canvas& canvas, const Rect& r) {
    if (!text_.empty()) canvas.text(text_, r, static_cast<float>(fontSize_), color, align);
}

void Text::registerType(Registry& registry) {
    using Setter = std::function<void(Text&, const Json&, FieldContext&)>;
    registry.add<Text>("Text")
        .field("color", &Text::color)
        .field("text", Setter([](Text& t, const Json& j, FieldContext& ctx) { t.text_ = FieldCodec<std::string>::read(j, ctx); }))
        .field("fontSize", Setter([](Text& t, const Json& j, FieldContext& ctx) {
            t.fontSize_ = FieldCodec<int>::read(j, ctx);
            if (t.fontSize_ <= 0) ctx.fail("must be above 0");
        }))
        .field("align", Setter([](Text& t, const Json& j, FieldContext& ctx) {
            const std::string s = FieldCodec<std::string>::read(j, ctx);
            if (s == "left") t.align = Align::Left;
            else if (s == "centre" || s == "center") t.align = Align::Centre;
            else if (s == "right") t.align = Align::Right;
            else ctx.fail("must be \"left\", \"centre\" or \"right\"");
        }));
}

}  // namespace eng
