// Slides, taps, and a routine that outlives the scene load it asks for.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/slider.h"
#include "support/probe_test.h"
#include "support/temp_folder.h"

using testing_support::Probe;

namespace {

using MotionTest = testing_support::ProbeTest;

TEST_F(MotionTest, SlideFollowsEaseOutExpoAndEndsExactlyOnTarget) {
    t.load(R"({"objects":[{"name":"Window","x":-4500}]})");
    eng::Object& w = t.obj("Window");
    t.world.slideX(w, 0, 1.0);
    const float a = -4500, b = 0;
    for (int frame = 1; frame <= 59; ++frame) {
        t.frames(1);
        const double elapsed = frame / 60.0;
        const float expected = a + (b - a) * static_cast<float>(1 - std::pow(2.0, -10 * elapsed / 1.0));
        ASSERT_NEAR(w.localPosition().x, expected, 0.01) << "frame " << frame;
    }
    EXPECT_TRUE(t.world.sliding(w));
    t.frames(1);
    EXPECT_EQ(w.localPosition().x, 0.0f);
    EXPECT_FALSE(t.world.sliding(w));
}

TEST_F(MotionTest, ZeroSecondsMovesAtOnceAndANewSlideReplacesTheOldOne) {
    t.load(R"({"objects":[{"name":"Window","x":-4500,"y":30}]})");
    eng::Object& w = t.obj("Window");
    t.world.slideX(w, 0, 1.0);
    t.frames(10);
    t.world.slideX(w, -4500, 0);
    EXPECT_EQ(w.localPosition().x, -4500);
    EXPECT_EQ(w.localPosition().y, 30);
    t.frames(60);
    EXPECT_EQ(w.localPosition().x, -4500);  // the first slide is gone

    t.world.slideX(w, 0, 1.0);
    t.frames(30);
    t.world.slideX(w, -1000, 1.0);  // turns back from where it stands
    t.frames(60);
    EXPECT_EQ(w.localPosition().x, -1000);
}

const char* kStacked = R"({"objects":[
  {"name":"P","components":[{"type":"Probe","label":"p"}]},
  {"name":"Back","w":400,"h":400,"components":[{"type":"Button","onClick":["Probe.Ping"]}]},
  {"name":"Cover","x":150,"w":200,"h":200,"components":[{"type":"Image","color":"#000000"}]},
  {"name":"Deco","x":-150,"w":200,"h":200,"components":[{"type":"Image","raycastTarget":false}]}
]})";

TEST_F(MotionTest, TapsGoToTheTopmostTakerAndCoveringImagesBlockThem) {
    t.load(kStacked);
    t.frames(1);
    auto pings = [&] { return std::count(journal.begin(), journal.end(), "p.ping"); };
    t.tap(540, 960);  // display centre: the button, uncovered there
    EXPECT_EQ(pings(), 1);
    t.tap(540 + 150, 960);  // under the black image
    EXPECT_EQ(pings(), 1);
    t.tap(540 - 150, 960);  // under an image that lets taps through
    EXPECT_EQ(pings(), 2);
    t.obj("Cover").setActive(false);
    t.tap(540 + 150, 960);
    EXPECT_EQ(pings(), 3);
    t.tap(10, 10);  // nothing there
    EXPECT_EQ(pings(), 3);
}

TEST_F(MotionTest, SliderTapSetsValueAndRunsItsBindingWithTheValue) {
    t.load(R"({"objects":[{"name":"S","w":1000,"h":80,"components":[
        {"type":"Slider","minValue":0,"maxValue":1,"value":0.5}]}]})");
    auto* s = t.obj("S").get<eng::Slider>();
    float heard = -1;
    s->setListener([&](float v) { heard = v; });
    t.tap(540 - 500 + 250, 960);
    EXPECT_NEAR(s->value(), 0.25f, 1e-4);
    EXPECT_NEAR(heard, 0.25f, 1e-4);
    s->setValue(7);
    EXPECT_EQ(s->value(), 1.0f);
}

// The world's one hit test decides who takes a press; only a press on a control that takes drags
// (a slider) makes the pointer's moves go to it, wherever they are, until the release.
TEST_F(MotionTest, APressOnASliderTakesTheDragAndNothingElseDoes) {
    t.load(R"({"objects":[
        {"name":"Plain","y":-300,"w":1000,"h":100,"components":[{"type":"Image"}]},
        {"name":"S","w":1000,"h":80,"components":[{"type":"Slider","minValue":0,"maxValue":1,"value":0.5}]}]})");
    auto* s = t.obj("S").get<eng::Slider>();
    const struct {
        float pressX, pressY, dragX, dragY;
        float value;  // the slider's value after the press, the drag and the release
        const char* what;
    } cases[] = {
        {540, 960, 540 + 250, 960 + 400, 0.75f, "from the slider, the drag goes on to it off the track"},
        {540, 960, 2000, 960, 1.0f, "past its end it clamps"},
        {540, 960 + 300, 540 - 500, 960, 0.5f, "a press elsewhere takes no drag, even over the slider"},
    };
    for (const auto& c : cases) {
        s->setValue(0.5f);
        t.world.press(c.pressX, c.pressY);
        t.world.drag(c.dragX, c.dragY);
        t.world.release();
        t.world.drag(540 - 500, 960);  // after the release, moves go nowhere
        t.frames(1);
        EXPECT_NEAR(s->value(), c.value, 1e-4) << c.what;
    }
}

// A routine that asks for a scene load carries on into the new scene when its owner survives.
class LoadingRoutine : public eng::Routine {
public:
    LoadingRoutine(eng::World& w, int& steps) : world_(w), steps_(steps) {}
    bool step() override {
        ++steps_;
        if (steps_ == 2) world_.loadScene("next");
        return steps_ == 4;
    }

private:
    eng::World& world_;
    int& steps_;
};

TEST_F(MotionTest, RoutineOfASurvivorOutlivesTheLoadItRequests) {
    t.load(R"({"objects":[{"name":"Keeper","components":[{"type":"Probe"}]},
                          {"name":"Local","components":[{"type":"Probe"}]}]})");
    t.world.keepAcrossLoads(t.obj("Keeper"));
    int kept = 0, local = 0;
    t.obj("Keeper").get<Probe>()->startRoutine(std::make_unique<LoadingRoutine>(t.world, kept));
    t.obj("Local").get<Probe>()->startRoutine(std::make_unique<testing_support::CountingRoutine>(100, local));
    testing_support::TempFolder content("kh-routine");
    content.writeScene("next", R"({"objects":[{"name":"New"}]})");
    t.world.setContentDir(content.str());
    t.frames(1);
    EXPECT_EQ(t.world.sceneName(), "next");
    EXPECT_EQ(kept, 2);
    const int localBefore = local;
    t.frames(3);
    EXPECT_EQ(kept, 4);            // went on after the load, then finished
    EXPECT_EQ(local, localBefore);  // the unloaded scene's routine died with it
}

}  // namespace
