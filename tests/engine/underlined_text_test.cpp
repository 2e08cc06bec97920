// A text drawn as a link: the Text asks for the underline, the display list keeps it (so a frame
// whose only change is the underline is a changed frame), and plays it back as it was asked.

#include <gtest/gtest.h>

#include "engine/core/canvas.h"
#include "engine/recording/recording_platform.h"
#include "support/test_world.h"

namespace {

TEST(UnderlinedText, IsAskedForKeptAndPlayedBackAsALink) {
    struct Case {
        bool underline;
        const char* what;
    };
    const Case cases[] = {
        {.underline = true, .what = "a link"},
        {.underline = false, .what = "a plain text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestWorld t;
        t.load(std::string(R"({"objects":[{"name":"Link","w":400,"h":100,"components":[{"type":"Text","text":"Privacy policy","underline":)") +
               (c.underline ? "true" : "false") + "}]}]}");
        t.frames(1);
        const auto ops = t.drawFrame().ops;
        ASSERT_EQ(ops.size(), 1u);
        EXPECT_EQ(ops[0].underline, c.underline) << "the canvas is asked for what the Text says";

        eng::DisplayList list;
        if (c.underline) list.underlinedText("Privacy policy", {0, 0, 400, 100}, 44, {1, 1, 1, 1}, eng::Align::Centre);
        else list.text("Privacy policy", {0, 0, 400, 100}, 44, {1, 1, 1, 1}, eng::Align::Centre);
        ASSERT_EQ(list.ops.size(), 1u);
        EXPECT_EQ(list.ops[0].underline, c.underline);
        eng::DrawOp other = list.ops[0];
        other.underline = !other.underline;
        EXPECT_FALSE(other == list.ops[0]) << "an underline alone changes what a frame draws";

        eng::RecordingCanvas played;
        list.playAll(played);
        ASSERT_EQ(played.ops.size(), 1u);
        EXPECT_EQ(played.ops[0].underline, c.underline) << "played back as it was drawn";
    }
}

}  // namespace
