// Reading UTF-8 one code point at a time: each case is the bytes, the code point read from them and
// how many bytes that took. A malformed sequence reads as U+FFFD.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/utf8.h"

namespace {

struct Case {
    const char* name;
    std::string bytes;
    char32_t read;
    size_t took;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Utf8 : public testing::TestWithParam<Case> {};

TEST_P(Utf8, ReadsOneCodePoint) {
    const Case& c = GetParam();
    size_t i = 0;
    EXPECT_EQ(static_cast<unsigned>(eng::nextCodepoint(c.bytes, i)), static_cast<unsigned>(c.read));
    EXPECT_EQ(i, c.took);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8,
    testing::Values(Case{.name = "Ascii", .bytes = "a", .read = U'a', .took = 1},
                    Case{.name = "TwoBytes", .bytes = "\xC3\xA9", .read = U'é', .took = 2},
                    Case{.name = "ThreeBytes", .bytes = "\xE3\x80\x82", .read = U'。', .took = 3},
                    Case{.name = "FourBytes", .bytes = "\xF0\x9F\x98\x80", .read = 0x1F600, .took = 4},
                    Case{.name = "AContinuationByteAlone", .bytes = "\x89", .read = 0xFFFD, .took = 1},
                    Case{.name = "CutShort", .bytes = "\xE3\x80", .read = 0xFFFD, .took = 2},
                    Case{.name = "ALeadByteWithoutItsContinuation", .bytes = "\xE3" "a", .read = 0xFFFD, .took = 1},
                    // A longer form of a shorter character is not that character: "\xC0\x89" is no tab
                    // (the line breaking took it for a space and dropped it).
                    Case{.name = "AnOverlongTab", .bytes = "\xC0\x89", .read = 0xFFFD, .took = 2},
                    Case{.name = "AnOverlongFullStop", .bytes = "\xE0\x80\xAE", .read = 0xFFFD, .took = 3},
                    Case{.name = "AnOverlongOfThreeBytes", .bytes = "\xF0\x83\x80\x82", .read = 0xFFFD, .took = 4},
                    Case{.name = "ASurrogate", .bytes = "\xED\xA0\x80", .read = 0xFFFD, .took = 3},
                    Case{.name = "PastTheLastCodePoint", .bytes = "\xF4\x90\x80\x80", .read = 0xFFFD, .took = 4}),
    [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
