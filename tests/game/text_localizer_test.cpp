// Texts in the player's language.

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "support/game_fixture.h"

namespace {

TEST(TextLocalizer, SwapsInTheDevicesLanguageWithItsSizeUnlessZero) {
    struct Case {
        eng::Language language;
        int japaneseSize, koreanSize;
        const char* text;
        int size;
    };
    const Case cases[] = {
        {eng::Language::Japanese, 0, 0, "ドア", 48},
        {eng::Language::Japanese, 24, 30, "ドア", 24},
        {eng::Language::Korean, 24, 0, "문", 48},
        {eng::Language::Korean, 0, 30, "문", 30},
        {eng::Language::Other, 24, 30, "Door", 48},
    };
    for (const Case& c : cases) {
        testing_support::GameWorld g;
        g.device.lang = c.language;
        g.load(R"({"objects":[{"name":"Label","components":[{"type":"Text","text":"Door","fontSize":48},
          {"type":"TextLocalizer","JapaneseText":"ドア","JapaneseFontSize":)" + std::to_string(c.japaneseSize) +
                   R"(,"koreanText":"문","koreanFontSize":)" + std::to_string(c.koreanSize) + "}]}]}");
        g.frames(1);
        const eng::Text& text = *g.obj("Label").get<eng::Text>();
        EXPECT_EQ(text.text(), c.text);
        EXPECT_EQ(text.fontSize(), c.size);
    }
}

TEST(TextLocalizer, AnEmptyTranslationIsShownEmpty) {
    testing_support::GameWorld g;
    g.device.lang = eng::Language::Korean;
    g.load(R"({"objects":[{"name":"Label","components":[{"type":"Text","text":"Door"},{"type":"TextLocalizer","JapaneseText":"ドア"}]}]})");
    g.frames(1);
    EXPECT_EQ(g.obj("Label").get<eng::Text>()->text(), "");
}

}  // namespace
