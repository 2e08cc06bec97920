// Texts in the player's language.

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "support/game_fixture.h"

namespace {

// Each case loads a label reading "Door" at size 48, with a localizer beside it, on a device set
// to one language, then reads back what the label shows. The language is set before the load, and
// one frame runs before the check so that the swap has happened.
TEST(TextLocalizer, SwapsInTheDevicesLanguageWithItsSizeUnlessZero) {
    struct Case {
        eng::Language language;
        int japaneseSize, koreanSize;
        const char* text;
        int size;
    };
    // A size of 0 keeps the label's own: Korean with koreanSize 0 stays at 48 even though
    // japaneseSize is 24. Language Other keeps both "Door" and 48, whatever sizes are given.
    const Case cases[] = {
        {.language = eng::Language::Japanese, .japaneseSize = 0, .koreanSize = 0, .text = "ドア", .size = 48},
        {.language = eng::Language::Japanese, .japaneseSize = 24, .koreanSize = 30, .text = "ドア", .size = 24},
        {.language = eng::Language::Korean, .japaneseSize = 24, .koreanSize = 0, .text = "문", .size = 48},
        {.language = eng::Language::Korean, .japaneseSize = 0, .koreanSize = 30, .text = "문", .size = 30},
        {.language = eng::Language::Other, .japaneseSize = 24, .koreanSize = 30, .text = "Door", .size = 48},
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

// The localizer here has no koreanText at all, and the label still goes blank: a missing
// translation does not fall back to "Door".
TEST(TextLocalizer, AnEmptyTranslationIsShownEmpty) {
    testing_support::GameWorld g;
    g.device.lang = eng::Language::Korean;
    g.load(R"({"objects":[{"name":"Label","components":[{"type":"Text","text":"Door"},{"type":"TextLocalizer","JapaneseText":"ドア"}]}]})");
    g.frames(1);
    EXPECT_EQ(g.obj("Label").get<eng::Text>()->text(), "");
}

}  // namespace
