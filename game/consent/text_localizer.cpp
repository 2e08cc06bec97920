#include "game/consent/text_localizer.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/platform/device.h"
#include "engine/platform/platform.h"
#include "engine/ui/text.h"

namespace game {
namespace {

void apply(eng::Text& text, const std::string& translation, int fontSize) {
    text.setText(translation);
    if (fontSize != 0) text.setFontSize(fontSize);
}

}  // namespace

void TextLocalizer::start() {
    eng::Text* text = object().get<eng::Text>();
    if (!text) throw eng::Error("no Text on '" + object().name() + "' to translate");
    if (platform().dev().language() == eng::Language::Korean) apply(*text, koreanText, koreanFontSize);
    if (platform().dev().language() == eng::Language::Japanese) apply(*text, JapaneseText, JapaneseFontSize);
}

void TextLocalizer::registerType(eng::Registry& r) {
    r.add<TextLocalizer>("TextLocalizer")
        .field("JapaneseText", &TextLocalizer::JapaneseText)
        .field("JapaneseFontSize", &TextLocalizer::JapaneseFontSize)
        .field("koreanText", &TextLocalizer::koreanText)
        .field("koreanFontSize", &TextLocalizer::koreanFontSize);
}

}  // namespace game
