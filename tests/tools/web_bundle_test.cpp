// The browser bundle's host tools: the characters collected for the cut font from JSON strings and
// C++ literals (escapes decoded, comments and keys left out), and the packed PNG read back by
// SDL_image with every pixel as it was, whichever of its forms (palette of 2 to 256, RGB, RGBA)
// the picture took.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/error.h"
#include "tools/web/drawn_characters.h"
#include "tools/web/png_pack.h"

namespace {

// The characters collected beyond printable ASCII, which is always there.
std::u32string beyondAscii(const tools::DrawnCharacters& found) {
    std::u32string out;
    for (const auto& [cp, _] : found)
        if (cp > 0x7E) out += cp;
    return out;
}

std::u32string asciiIn(const tools::DrawnCharacters& found) {
    std::u32string out;
    for (const auto& [cp, _] : found)
        if (cp <= 0x7E) out += cp;
    return out;
}

struct SourceCase {
    const char* what;
    std::string source;
    std::u32string beyond;  // the non-ASCII characters found, in code point order
};

TEST(DrawnCharacters, SourceLiteralsWithTheirEscapesDecoded) {
    const SourceCase cases[] = {
        {.what = "a \\u escape", .source = R"(const char* up = "\u25B2";)", .beyond = U"\u25B2"},
        {.what = "a \\U escape", .source = R"(auto s = "\U0001F511 key";)", .beyond = U"\U0001F511"},
        {.what = "UTF-8 as written", .source = "text(\"次へ ▼\");", .beyond = U"▼へ次"},
        {.what = "UTF-8 as \\x bytes", .source = R"(const char* dot = "\xE3\x83\xBB";)", .beyond = U"\u30FB"},
        {.what = "UTF-8 as octal bytes", .source = R"(const char* dot = "\343\203\273";)", .beyond = U"\u30FB"},
        {.what = "an escaped quote does not end the literal", .source = R"(f("say \"é\" then ü");)", .beyond = U"éü"},
        {.what = "a raw string, taken as it stands", .source = "auto r = R\"x(a \"quoted\" \\u00e9 ß)x\";", .beyond = U"ß"},
        {.what = "a u8 raw string", .source = "auto r = u8R\"(ñ)\";", .beyond = U"ñ"},
        {.what = "a character literal", .source = "char32_t c = U'→';", .beyond = U"→"},
        {.what = "a digit separator is no character literal", .source = "int n = 1'000; auto s = \"ö\"; // 'ä", .beyond = U"ö"},
        {.what = "line comments are not drawn", .source = "// the arrow ▲ is drawn\nint x;", .beyond = U""},
        {.what = "block comments are not drawn", .source = "/* \"ß\" in a comment */ int y;", .beyond = U""},
        {.what = "a quote inside a comment opens nothing", .source = "// it's here\nauto s = \"ç\";", .beyond = U"ç"},
        {.what = "a name ending in R is no raw string", .source = "FOR\"(é)\";", .beyond = U"é"},
    };
    for (const SourceCase& c : cases) {
        tools::DrawnCharacters found;
        tools::addSourceLiterals(c.source, "test.cpp", found);
        EXPECT_EQ(beyondAscii(found), c.beyond) << c.what;
    }
}

TEST(DrawnCharacters, ControlsAreNeverCollected) {
    tools::DrawnCharacters found;
    // \x takes every hex digit after it, so the b stands in a literal of its own.
    tools::addSourceLiterals(R"(puts("a\n\t\a\x7f\x01" "b");)", "test.cpp", found);
    EXPECT_EQ(asciiIn(found), U"ab");
}

TEST(DrawnCharacters, JsonStringValuesNotKeysNorComments) {
    tools::DrawnCharacters found;
    tools::addJsonStrings("// a comment with 注\n{\"名\": [\"はじめる\", {\"k\": \"다음\"}], \"n\": 3}", "scene.json", found);
    EXPECT_EQ(beyondAscii(found), U"じはめる다음");
    EXPECT_EQ(found.at(U'다'), "scene.json");
}

TEST(DrawnCharacters, BadJsonIsOneErrorNamingTheFile) {
    tools::DrawnCharacters found;
    try {
        tools::addJsonStrings("{\"a\": [1, }", "scenes/broken.json", found);
        FAIL() << "a broken JSON file was read";
    } catch (const eng::LoadError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("scenes/broken.json:", 0), 0u) << e.what();
    }
}

TEST(DrawnCharacters, ShippedContentAndSourcesHaveThePickersArrows) {
    const tools::DrawnCharacters found = tools::collectDrawnCharacters(KH_CONTENT_DIR, {KH_SOURCE_DIR "/engine"});
    // ▲ is written by the code as an escape; ▼ stands in the consent scene; the country names' ô.
    for (char32_t cp : {U'\u25B2', U'\u25BC', U'\u00F4', U'A', U' '}) EXPECT_TRUE(found.count(cp)) << static_cast<unsigned>(cp);
}

// ------------------------------------------------ packed PNGs

tools::RgbaPicture pictureOf(int w, int h, int colours, bool translucent) {
    tools::RgbaPicture p{w, h, std::vector<std::uint8_t>(static_cast<size_t>(w) * h * 4)};
    for (int i = 0; i < w * h; ++i) {
        const int c = (i * 7 + i / w) % colours;
        p.rgba[i * 4 + 0] = static_cast<std::uint8_t>(c * 37);
        p.rgba[i * 4 + 1] = static_cast<std::uint8_t>(c >> 8);
        p.rgba[i * 4 + 2] = static_cast<std::uint8_t>(255 - c % 256);
        p.rgba[i * 4 + 3] = translucent && c % 3 == 0 ? static_cast<std::uint8_t>(c % 200) : 255;
    }
    return p;
}

struct PngCase {
    const char* what;
    int w, h, colours;
    bool translucent;
};

TEST(PackedPng, ReadsBackPixelForPixel) {
    // Odd widths leave part of a byte at each row's end for the 1-, 2- and 4-bit palettes.
    const PngCase cases[] = {
        {.what = "2 colours, 1 bit", .w = 13, .h = 5, .colours = 2, .translucent = false},
        {.what = "4 colours, 2 bits", .w = 7, .h = 3, .colours = 4, .translucent = false},
        {.what = "16 colours with transparency, 4 bits", .w = 9, .h = 9, .colours = 16, .translucent = true},
        {.what = "256 colours with transparency, 8 bits", .w = 40, .h = 30, .colours = 256, .translucent = true},
        {.what = "more than 256 colours, opaque: RGB", .w = 33, .h = 20, .colours = 600, .translucent = false},
        {.what = "more than 256 colours, translucent: RGBA", .w = 33, .h = 20, .colours = 600, .translucent = true},
        {.what = "one pixel", .w = 1, .h = 1, .colours = 1, .translucent = false},
    };
    for (const PngCase& c : cases) {
        const tools::RgbaPicture p = pictureOf(c.w, c.h, c.colours, c.translucent);
        const std::string png = tools::packPng(p);
        SDL_Surface* read = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
        ASSERT_NE(read, nullptr) << c.what << ": " << IMG_GetError();
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(read);
        ASSERT_NE(rgba, nullptr) << c.what;
        EXPECT_EQ(rgba->w, c.w) << c.what;
        EXPECT_EQ(rgba->h, c.h) << c.what;
        int wrong = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w * 4; ++x)
                wrong += static_cast<const std::uint8_t*>(rgba->pixels)[y * rgba->pitch + x] != p.rgba[(static_cast<size_t>(y) * c.w) * 4 + x];
        EXPECT_EQ(wrong, 0) << c.what;
        SDL_FreeSurface(rgba);
    }
}

}  // namespace
