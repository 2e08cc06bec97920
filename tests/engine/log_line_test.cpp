// An error line quotes what a file holds (names, texts, paths); whatever bytes those are, the line
// stays one line of UTF-8 and says all of itself.

#include <gtest/gtest.h>

#include "engine/core/error.h"
#include "engine/core/utf8.h"
#include "support/test_world.h"

namespace {

bool allWellFormed(const std::string& line) {
    for (size_t i = 0; i < line.size();) {
        const size_t length = eng::wellFormedLength(line, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

TEST(LogLines, ControlCharactersFromAFileAreEscapedOnOneLine) {
    testing_support::TestWorld w;
    // A NUL and a newline in a name, as a scene may spell them; then a mistake in that object.
    EXPECT_FALSE(w.world.loadSceneText(R"({ "objects": [ { "name": "Door\u0000\nKnob\u001b", "x": "far" } ] })", "escapes"));
    ASSERT_EQ(w.log.lines().size(), 1u);
    const std::string& line = w.log.lines()[0];
    EXPECT_NE(line.find(R"(object 'Door\x00 Knob\x1b': "x" must be a number)"), std::string::npos) << line;
    EXPECT_EQ(line.find_first_of(std::string("\n\0\x1b", 3)), std::string::npos) << line;
}

// Bytes that are not UTF-8 (a Latin-1 letter, a sequence cut short, an overlong form, a surrogate)
// are written "\xNN", byte by byte; Japanese and Korean stay as they are.
TEST(LogLines, BytesThatAreNotUtf8AreEscapedAndUtf8StaysAsItIs) {
    struct Case {
        std::string text;  // the scene file
        std::string name;  // the scene's name, which its path in the line carries
        std::string expected;
    };
    const Case cases[] = {
        {.text = "{\"objects\": [{\"name\": \"Caf\xe9\"}]}", .name = "latin1", .expected = "last read: '\"Caf\\xe9\"'"},
        {.text = "{\"objects\": [{\"name\": \"\xe6\x89\"}]}", .name = "cut", .expected = "last read: '\"\\xe6\\x89\"'"},
        {.text = "{\"objects\": [{\"name\": \"\xc0\xaf\"}]}", .name = "overlong", .expected = "last read: '\"\\xc0"},
        {.text = "[1]", .name = "caf\xe9", .expected = "scenes/caf\\xe9.json: a scene file must be a JSON object"},
        {.text = "[1]", .name = "s\xed\xa0\x80", .expected = "scenes/s\\xed\\xa0\\x80.json"},
        {.text = "[1]", .name = "f\xf4\x90\x80\x80", .expected = "scenes/f\\xf4\\x90\\x80\\x80.json"},
        {.text = R"({"objects": [{"name": "扉の鍵", "x": "far"}]})", .name = "ja", .expected = "object '扉の鍵': \"x\" must be a number"},
        {.text = R"({"objects": [{"name": "열쇠 😀", "x": "far"}]})", .name = "ko", .expected = "object '열쇠 😀': \"x\" must be a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld w;
        EXPECT_FALSE(w.world.loadSceneText(c.text, c.name));
        ASSERT_EQ(w.log.lines().size(), 1u);
        const std::string& line = w.log.lines()[0];
        EXPECT_NE(line.find(c.expected), std::string::npos) << line;
        EXPECT_TRUE(allWellFormed(line)) << line;
    }
    // An eng::Error says the same of itself, whoever reads its what().
    EXPECT_STREQ(eng::Error("caf\xe9 \xe6\x89\xe9").what(), "caf\\xe9 \\xe6\\x89\\xe9");
}

}  // namespace
