/*
 * Holds a string and its font size within fixed limits and draws them in a rectangle. The setters
 * check first, so a refused value throws and leaves the old one in place, and they mark a visual
 * change only when the value differs. Values read through the registry are written straight to the
 * fields, and a bad one is reported to the field context instead.
 */
#include "engine/ui/text.h"

#include "engine/core/asset_list.h"
#include "engine/core/error.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace eng {

namespace {

// The limit counts UTF-8 bytes, not characters: kana take three each, so 1365 of them (4095 bytes)
// pass and 1366 do not.
void checkLength(const std::string& t) {
    if (t.size() > Text::kMaxBytes)
        throw Error("a text of " + std::to_string(t.size()) + " bytes is longer than the " + std::to_string(Text::kMaxBytes) + " a Text holds");
}
void checkFontSize(int size) {
    if (size < 1 || size > Text::kMaxFontSize) throw Error("a font size must be from 1 to " + std::to_string(Text::kMaxFontSize) + ", not " + std::to_string(size));
}

}  // namespace

void Text::setText(const std::string& t) {
    checkLength(t);
    // Setting the same text again, say on every frame, costs a comparison and marks no change.
    if (text_ == t) return;
    text_ = t;
    world().markVisualChange();
}

void Text::setFontSize(int size) {
    checkFontSize(size);
    if (fontSize_ == size) return;
    fontSize_ = size;
    world().markVisualChange();
}

void Text::assets(AssetList& out) const { out.text(text_); }

void Text::draw(Canvas& canvas, const Rect& r) {
    if (text_.empty()) return;
    // Both calls take the same rectangle, size, colour and alignment, so the flag changes only
    // which canvas call draws the text.
    if (underline) canvas.underlinedText(text_, r, static_cast<float>(fontSize_), color, align);
    else canvas.text(text_, r, static_cast<float>(fontSize_), color, align);
}

void Text::registerType(Registry& registry) {
    using Setter = std::function<void(Text&, const Json&, FieldContext&)>;
    registry.add<Text>("Text")
        .field("color", &Text::color, "the colour of the letters (black)")
        .field("underline", &Text::underline, "true: a line under each line of the text, as a link is drawn (false)")
        .field<std::string>(
            "text", Setter([](Text& t, const Json& j, FieldContext& ctx) {
            // Stored before it is checked, and without setText, so no world is needed here and no
            // visual change is marked.
            t.text_ = FieldCodec<std::string>::read(j, ctx);
            if (t.text_.size() > kMaxBytes) ctx.fail("is " + std::to_string(t.text_.size()) + " bytes long; a Text holds " + std::to_string(kMaxBytes) + " at most");
        }),
            "what it says (UTF-8)")
        .field<int>(
            "fontSize", Setter([](Text& t, const Json& j, FieldContext& ctx) {
            t.fontSize_ = FieldCodec<int>::read(j, ctx);
            if (t.fontSize_ < 1 || t.fontSize_ > kMaxFontSize) ctx.fail("must be from 1 to " + std::to_string(kMaxFontSize));
        }),
            "the letters' height, in canvas units (48)")
        .field<std::string>(
            "align", Setter([](Text& t, const Json& j, FieldContext& ctx) {
            const std::string s = FieldCodec<std::string>::read(j, ctx);
            // Both spellings of the middle are accepted; the match is case-sensitive, so "Left"
            // fails.
            if (s == "left") t.align = Align::Left;
            else if (s == "centre" || s == "center") t.align = Align::Centre;
            else if (s == "right") t.align = Align::Right;
            else ctx.fail("must be \"left\", \"centre\" or \"right\"");
        }),
            "\"left\", \"centre\" (the default) or \"right\"");
}

}  // namespace eng
