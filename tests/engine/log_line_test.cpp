// An error line quotes what a file holds (names, texts, paths); whatever bytes those are, the line
// stays one line and says all of itself.

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace {

TEST(LogLines, ControlCharactersFromAFileAreEscapedOnOneLine) {
    testing_support::TestWorld w;
    // A NUL and a newline in a name, as a scene may spell them; then a mistake in that object.
    EXPECT_FALSE(w.world.loadSceneText(R"({ "objects": [ { "name": "Door\u0000\nKnob\u001b", "x": "far" } ] })", "escapes"));
    ASSERT_EQ(w.log.lines().size(), 1u);
    const std::string& line = w.log.lines()[0];
    EXPECT_NE(line.find(R"(object 'Door\x00 Knob\x1b': "x" must be a number)"), std::string::npos) << line;
    EXPECT_EQ(line.find_first_of(std::string("\n\0\x1b", 3)), std::string::npos) << line;
}

}  // namespace
