// The drawing pass goes by a subtree that lies wholly off the screen, and by nothing else: a child
// that reaches the screen from a parent far off it is drawn, and so is one moved, resized or made
// there after the last frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "support/test_world.h"

namespace {

using testing_support::TestWorld;

// A parent far to the right of the 1080-wide canvas, with one child back on it and one further off;
// each draws its name as a text.
constexpr const char* kScene = R"({"objects":[
  {"name":"Far","x":5000,"w":100,"h":100,"components":[{"type":"Text","text":"Far"}],"children":[
    {"name":"Back","x":-5000,"w":100,"h":100,"components":[{"type":"Text","text":"Back"}]},
    {"name":"Further","x":3000,"w":100,"h":100,"components":[{"type":"Text","text":"Further"}],"children":[
      {"name":"Deep","w":100,"h":100,"components":[{"type":"Text","text":"Deep"}]}]}]},
  {"name":"Wide","x":-3000,"w":100,"h":100,"components":[{"type":"Text","text":"Wide"}]}
]})";

std::vector<std::string> drawnTexts(TestWorld& t) {
    std::vector<std::string> texts;
    for (const auto& op : t.drawFrame().ops)
        if (op.kind == eng::RecordingCanvas::Op::Text) texts.push_back(op.detail);
    std::sort(texts.begin(), texts.end());
    return texts;
}

TEST(DrawingReach, OnlyWhatLiesOffTheScreenIsPassedBy) {
    const struct {
        const char* what;
        std::function<void(TestWorld&)> change;  // after one frame was drawn
        std::vector<std::string> drawn;          // sorted
    } cases[] = {
        {.what = "as loaded", .change = [](TestWorld&) {}, .drawn = {"Back"}},
        {.what = "a deep child moved onto the screen",
         .change = [](TestWorld& t) { t.obj("Far/Further/Deep").setLocalPosition({-8000, 0, 0}); },
         .drawn = {"Back", "Deep"}},
        {.what = "a parent moved onto the screen",
         .change = [](TestWorld& t) { t.obj("Far").setLocalPosition({0, 0, 0}); },
         .drawn = {"Far"}},
        {.what = "an object grown until it reaches the screen",
         .change = [](TestWorld& t) { t.obj("Wide").setSize({6200, 100}); },
         .drawn = {"Back", "Wide"}},
        {.what = "a child made on the screen under a parent off it",
         .change =
             [](TestWorld& t) {
                 eng::Object& made = t.world.createObject("Made", &t.obj("Far/Further"));
                 made.setLocalPosition({-8000, 300, 0});
                 t.world.addComponent<eng::Text>(made).setText("Made");
             },
         .drawn = {"Back", "Made"}},
        {.what = "the child on the screen destroyed",
         .change =
             [](TestWorld& t) {
                 t.world.destroy(t.obj("Far/Back"));
                 t.frames(1);
             },
         .drawn = {}},
    };
    for (const auto& c : cases) {
        TestWorld t;
        t.load(kScene);
        t.frames(1);
        ASSERT_EQ(drawnTexts(t), std::vector<std::string>{"Back"}) << c.what;
        c.change(t);
        EXPECT_EQ(drawnTexts(t), c.drawn) << c.what;
    }
}

}  // namespace
