// The frame loop: hook order, start before the first update, delayed calls, routines, destruction.

#include <gtest/gtest.h>

#include "support/probe_test.h"
#include "support/temp_folder.h"

using testing_support::CountingRoutine;
using testing_support::Probe;

namespace {

using FrameTest = testing_support::ProbeTest;

const char* kTwoProbes = R"({"objects":[
  {"name":"A","components":[{"type":"Probe","label":"a"}]},
  {"name":"B","active":false,"components":[{"type":"Probe","label":"b"}]}
]})";

TEST_F(FrameTest, CreationAtLoadStartBeforeFirstUpdateThenUpdatesEveryFrame) {
    t.load(kTwoProbes);
    EXPECT_EQ(take(), (std::vector<std::string>{"a.awake"}));  // b's object is inactive: nothing yet
    t.frames(2);
    EXPECT_EQ(take(), (std::vector<std::string>{"a.start", "a.update", "a.update"}));

    // An object switched on mid-frame gets its creation and start hooks at the next frame's start.
    t.obj("B").setActive(true);
    t.frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"b.awake", "b.start", "a.update", "b.update"}));
}

// Notes its step in the journal together with the x of an object a slide is moving.
class NotingRoutine : public eng::Routine {
public:
    explicit NotingRoutine(eng::Object& watched) : watched_(&watched) {}
    bool step() override {
        Probe::journal->push_back("routine at x=" + std::to_string(static_cast<int>(watched_->localPosition().x)));
        return false;
    }

private:
    eng::Ref<eng::Object> watched_;
};

TEST_F(FrameTest, OneFrameRunsInputStartsUpdatesDelayedCallsRoutinesSlidesDestructionThenLoads) {
    t.load(R"({"objects":[
      {"name":"Old","components":[{"type":"Probe","label":"old"}]},
      {"name":"Tapper","components":[{"type":"Probe","label":"tapped"},{"type":"Button","onClick":[{"call":"Probe.Ping","object":"Tapper"}]}]},
      {"name":"Late","active":false,"components":[{"type":"Probe","label":"late"}]},
      {"name":"Slider","x":0}]})");
    t.frames(1);
    eng::Object& slider = t.obj("Slider");
    t.world.keepAcrossLoads(slider);
    t.obj("Old").get<Probe>()->startRoutine(std::make_unique<NotingRoutine>(slider));
    t.obj("Old").get<Probe>()->invoke("Ping", 0);
    t.world.slideX(slider, 1000, 0.5);
    t.obj("Late").setActive(true);
    t.world.destroy(t.obj("Old"));
    t.world.loadScene("inline");
    testing_support::TempFolder content("kh-order");
    content.writeScene("inline", R"({"objects":[{"name":"New","components":[{"type":"Probe","label":"new"}]}]})");
    t.world.setContentDir(content.str());
    take();
    t.world.press(540, 960);
    t.world.release();
    t.frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{
                          "tapped.ping",                          // 1. input
                          "late.awake", "late.start",             // 2. starts
                          "old.update", "tapped.update", "late.update",  // 3. updates
                          "old.ping",                             // 4. delayed calls
                          "routine at x=0",                       // 5. routines, before 6. slides move
                          "old.destroy",                          // 7. destruction
                          "tapped.destroy", "late.destroy",       // 8. the load: the old scene goes,
                          "new.awake"}));                         //    the new one is built
    EXPECT_GT(slider.localPosition().x, 0);  // the slide moved it, after the routine looked
}

TEST_F(FrameTest, InactiveObjectsAndTheirChildrenDoNotRun) {
    t.load(R"({"objects":[{"name":"P","active":false,"children":[
        {"name":"C","components":[{"type":"Probe","label":"c"}]}]}]})");
    t.frames(3);
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(t.obj("C").activeInHierarchy());
    EXPECT_TRUE(t.obj("C").activeSelf());
}

TEST_F(FrameTest, DestructionTakesEffectAtTheEndOfTheFrameAndReferencesGoEmpty) {
    t.load(kTwoProbes);
    t.frames(1);
    eng::Ref<eng::Object> a = &t.obj("A");
    eng::Ref<Probe> probe = a->get<Probe>();
    take();
    t.world.destroy(*a);
    EXPECT_TRUE(a);  // still there until the frame ends
    t.frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"a.update", "a.destroy"}));
    EXPECT_FALSE(a);
    EXPECT_FALSE(probe);
    EXPECT_EQ(t.world.find("A"), nullptr);
    EXPECT_THROW(probe->ping(), eng::Error);
}

TEST_F(FrameTest, DelayedDestructionWaitsItsTime) {
    t.load(kTwoProbes);
    eng::Ref<Probe> probe = t.obj("A").get<Probe>();
    t.world.destroy(*probe, 0.5);
    t.frames(30);  // frames at 0 .. 29/60 s
    EXPECT_TRUE(probe);
    t.frames(1);  // the frame at 0.5 s
    EXPECT_FALSE(probe);
    EXPECT_NE(t.world.find("A"), nullptr);  // only the component went
}

TEST_F(FrameTest, DelayedCallRunsOnTheFirstFrameAtOrAfterItsTimeAndDiesWithItsComponent) {
    t.load(kTwoProbes);
    Probe* a = t.obj("A").get<Probe>();
    t.frames(1);
    a->invoke("Ping", 0.1);  // asked for between frames, at time 1/60
    take();
    int frame = 0;
    while (std::find(journal.begin(), journal.end(), "a.ping") == journal.end() && frame < 20) {
        t.frames(1);
        ++frame;
    }
    // Asked for at 1/60 s, due at 7/60 s: the frames after the call start at 1/60, 2/60, ... 7/60 s.
    EXPECT_EQ(frame, 7);

    a->invoke("Ping", 0.1);
    t.world.destroy(*a);
    take();
    t.frames(10);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.ping"), 0);
    EXPECT_THROW(t.obj("B").get<Probe>()->invoke("NoSuchOperation", 1), eng::Error);
}

TEST_F(FrameTest, ErrorsAbandonOneCallWithOneLineAndTheFrameGoesOn) {
    t.load(R"({"objects":[
      {"name":"A","components":[{"type":"Probe","label":"a"}]},
      {"name":"Go","components":[{"type":"Button","onClick":["Probe.Fail","Probe.FailInTheLibrary","Probe.Ping"]}]}]})");
    t.frames(1);
    take();
    t.tapObject("Go");
    ASSERT_EQ(t.log.lines().size(), 2u);
    EXPECT_EQ(t.log.lines()[0], "Probe.Fail: probe failed on purpose");
    EXPECT_EQ(t.log.lines()[1].rfind("Probe.FailInTheLibrary: ", 0), 0u) << t.log.lines()[1];
    EXPECT_EQ(take(), (std::vector<std::string>{"a.ping", "a.update"}));
}

TEST_F(FrameTest, RoutinesStepOncePerFrameFromTheFrameAfterTheirStart) {
    t.load(kTwoProbes);
    t.frames(1);
    int steps = 0;
    t.obj("A").get<Probe>()->startRoutine(std::make_unique<CountingRoutine>(3, steps));
    EXPECT_EQ(steps, 1);  // the first step runs at once
    t.frames(1);
    EXPECT_EQ(steps, 2);
    t.frames(5);
    EXPECT_EQ(steps, 3);  // done after its third step
}

TEST_F(FrameTest, PauseAndResumeReachActiveComponents) {
    t.load(kTwoProbes);
    t.frames(1);
    take();
    t.world.setPaused(true);
    t.world.setPaused(false);
    t.frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"a.pause", "a.resume", "a.update"}));
}

}  // namespace
