#pragma once
// A text in the player's language: beside a Text, it swaps in the Japanese or Korean version (and
// its font size, unless 0) when the screen starts, by the device's language. Every other language
// keeps the text as authored. An empty translation is shown as empty: there is no fallback.

#include <string>

#include "engine/core/component.h"

namespace eng {
class Registry;
}

namespace game {

class TextLocalizer : public eng::Component {
public:
    std::string JapaneseText;
    int JapaneseFontSize = 0;
    std::string koreanText;
    int koreanFontSize = 0;

    void start() override;

    static void registerType(eng::Registry& r);
};

}  // namespace game
