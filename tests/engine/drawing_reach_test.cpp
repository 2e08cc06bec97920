// The drawing pass goes by a subtree that lies wholly off the screen, and by nothing else: a child
// that reaches the screen from a parent far off it is drawn, and so is one moved, resized or made
// there after the last frame. A hit test goes by a subtree away from the tap the same way, with
// tap areas larger than their pictures counted in.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/button.h"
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

// A button far below the tap, under a parent that lies away from it; the tap is at the canvas
// centre. Each change brings the button's tap area over the tap after a first hit test missed it.
constexpr const char* kTapScene = R"({"objects":[
  {"name":"Strip","y":-2000,"w":100,"h":100,"children":[
    {"name":"Latch","y":1700,"w":80,"h":80,"components":[{"type":"Image"},{"type":"Button","tapHeight":100}]},
    {"name":"Plate","y":1900,"w":80,"h":80,"components":[{"type":"Image"},{"type":"Button","tapHeight":100}]}]}
]})";

TEST(DrawingReach, AHitTestFindsWhatChangedUnderTheTapSinceTheLastOne) {
    const struct {
        const char* what;
        std::function<void(TestWorld&)> change;
        const char* hit;  // the object the tap reaches after the change
    } cases[] = {
        {.what = "the parent moved under the tap", .change = [](TestWorld& t) { t.obj("Strip").setLocalPosition({0, -1900, 0}); }, .hit = "Plate"},
        {.what = "a child moved under the tap", .change = [](TestWorld& t) { t.obj("Strip/Latch").setLocalPosition({0, 2000, 0}); }, .hit = "Latch"},
        {.what = "a child grown under the tap", .change = [](TestWorld& t) { t.obj("Strip/Plate").setSize({80, 300}); }, .hit = "Plate"},
        // The plate's picture ends 60 units short of the tap; the new button's tap area reaches it.
        {.what = "a tap area grown over the tap",
         .change =
             [](TestWorld& t) {
                 eng::Object& plate = t.obj("Strip/Plate");
                 plate.setSize({80, 40});
                 plate.setLocalPosition({0, 1940, 0});
                 t.world.hitTest(540, 960);
                 t.world.addComponent<eng::Button>(plate).tapHeight = 200;
             },
         .hit = "Plate"},
    };
    for (const auto& c : cases) {
        TestWorld t;
        t.load(kTapScene);
        t.frames(1);
        ASSERT_EQ(t.world.hitTest(540, 960), nullptr) << c.what;
        c.change(t);
        const eng::Object* hit = t.world.hitTest(540, 960);
        EXPECT_EQ(hit ? hit->name() : "nothing", c.hit) << c.what;
    }
}

}  // namespace
