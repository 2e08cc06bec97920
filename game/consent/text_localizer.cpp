/*
 * Replaces the words of the Text on its own object once, in start, when the device language is
 * Korean or Japanese; for other languages start only checks that the Text is there.
 */
#include "game/consent/text_localizer.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/platform/device.h"
#include "engine/platform/platform.h"
#include "engine/ui/text.h"

namespace game {
namespace {

// A size of 0 means none was given, so the Text keeps its own; 24 would set 24.
void apply(eng::Text& text, const std::string& translation, int fontSize) {
    text.setText(translation);
    if (fontSize != 0) text.setFontSize(fontSize);
}

}  // namespace

void TextLocalizer::start() {
    eng::Text* text = object().get<eng::Text>();
    // Tested before the language, so a component placed without a Text fails on every device, not
    // just on a Korean or Japanese one.
    if (!text) throw eng::Error("no Text on '" + object().name() + "' to translate");
    if (platform().dev().language() == eng::Language::Korean) apply(*text, koreanText, koreanFontSize);
    if (platform().dev().language() == eng::Language::Japanese) apply(*text, JapaneseText, JapaneseFontSize);
}

void TextLocalizer::registerType(eng::Registry& r) {
    r.add<TextLocalizer>("TextLocalizer")
        .field("JapaneseText", &TextLocalizer::JapaneseText, "the text on a Japanese device (empty shows empty)")
        .field("JapaneseFontSize", &TextLocalizer::JapaneseFontSize, "its font size, in canvas units; 0 keeps the Text's")
        .field("koreanText", &TextLocalizer::koreanText, "the text on a Korean device (empty shows empty)")
        .field("koreanFontSize", &TextLocalizer::koreanFontSize, "its font size, in canvas units; 0 keeps the Text's");
}

}  // namespace game
