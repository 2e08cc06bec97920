// The no-network notice on each screen, the blinking "on1", the loading picture and icon.

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "support/screen_fixture.h"

namespace {

using testing_support::ScreenTest;

// Adds nothing to ScreenTest; it gives these tests a suite name of their own, and each of them
// loads its own small scene.
class Indicators : public ScreenTest {};

TEST_F(Indicators, EveryScreenFollowsTheDeviceOnTheFrameItChanges) {
    // The object "X" fills the fields that a component needs but this test does not look at.
    // NoNetwork is the one that matters, and it is the same in all four scenes.
    const std::pair<const char*, const char*> screens[] = {
        {"title", R"({"type":"MovesTitle","NetworkWindow":"NoNetwork"})"},
        {"opening", R"({"type":"MoveOpening","NetworkWindow":"NoNetwork"})"},
        {"room1", R"({"type":"MovesWindow","storywindow":"X","seikou":"X","Howto":"X","Mneuwindow":"X","NetworkWindow":"NoNetwork","SNSwindow":"X","HINTwindow":"X","shippai":"X"})"},
        {"ending1", R"({"type":"MoveEnd","Cover1":"X","NetworkWindow":"NoNetwork"})"},
    };
    for (auto& [name, component] : screens) {
        SCOPED_TRACE(name);
        g.device.network = true;
        show(std::string(R"({"objects":[{"name":"X"},{"name":"NoNetwork","active":false},{"name":"S","components":[)") + component + "]}]}", name);
        g.frames(1);
        EXPECT_FALSE(g.obj("NoNetwork").activeSelf());
        g.device.network = false;
        g.frames(1);
        EXPECT_TRUE(g.obj("NoNetwork").activeSelf());
        // Flag 0 follows the device together with the notice: set while offline and cleared again
        // once the network is back. The blink test below sets it by hand.
        EXPECT_TRUE(g.flag(0));
        g.device.network = true;
        g.frames(1);
        EXPECT_FALSE(g.obj("NoNetwork").activeSelf());
        EXPECT_FALSE(g.flag(0));
    }
}

TEST_F(Indicators, TheEndingShowsItsNoticeAsTheSceneHasItUntilItsFirstFrame) {
    g.load(R"({"objects":[{"name":"X"},{"name":"NoNetwork","active":true},
      {"name":"S","components":[{"type":"MoveEnd","Cover1":"X","NetworkWindow":"NoNetwork"}]}]})", "ending1");
    // No frame has run since the load, so this is still the state written in the scene, although
    // the device is online.
    EXPECT_TRUE(g.obj("NoNetwork").activeSelf());
    g.frames(1);
    EXPECT_FALSE(g.obj("NoNetwork").activeSelf());
}

// The picture of "on1" switches once an interval while flag 0 is set, also after a long time
// online: the switches never come in a burst.
TEST_F(Indicators, TheBlinkKeepsItsPeriodAndNeverFlickers) {
    show(R"({"objects":[{"name":"on1","components":[{"type":"Image"}]},{"name":"B","components":[{"type":"NowNetwork","interval":0.5}]}]})", "title");
    auto* picture = g.obj("on1").get<eng::Image>();
    // A timer that kept adding up while online would owe 10 / 0.5 = 20 switches by now and would
    // pay them off in a burst once the flag is set.
    g.frames(10 * 60);  // ten seconds online
    g.setFlag(0, true);
    std::vector<double> switches;
    bool was = picture->enabled();
    for (int f = 0; f < 3 * 60; ++f) {
        g.frames(1);
        if (picture->enabled() != was) switches.push_back(g.world.time());
        was = picture->enabled();
    }
    ASSERT_GE(switches.size(), 5u);
    // Three seconds at half a second each make six switches. One more or one fewer is allowed,
    // because the first may come at any point of the interval.
    EXPECT_LE(switches.size(), 7u);
    // A switch is seen only at the end of a frame, so two neighbours may be off by about a frame.
    // The margin of 1.5 / 60 is 0.025 seconds.
    for (size_t i = 1; i < switches.size(); ++i) EXPECT_NEAR(switches[i] - switches[i - 1], 0.5, 1.5 / 60);
    g.setFlag(0, false);
    g.frames(60);
    EXPECT_EQ(picture->enabled(), was) << "the blink stops where it stood";
}

TEST_F(Indicators, TheLoadingPictureGoesAfterItsTimeAndTheIconTurnsAtEightyDegreesASecond) {
    show(R"({"objects":[{"name":"NowLoading"},{"name":"L","components":[{"type":"nowload"}]},
      {"name":"Icon","components":[{"type":"load_icon"}]}]})", "title");
    g.frames(1);
    EXPECT_FALSE(g.obj("NowLoading").activeSelf()) << "Del_time 0: gone on the first frame";
    const float before = g.obj("Icon").rotation();
    // Half as many frames as the second below, for the same 80 degrees. A turn by a fixed amount
    // per frame would give one of the two stretches twice the angle of the other.
    for (int f = 0; f < 30; ++f) g.world.step(1.0 / 30);  // one second at 30 frames a second
    EXPECT_NEAR(g.obj("Icon").rotation() - before, 80, 0.01);
    g.frames(60);
    EXPECT_NEAR(g.obj("Icon").rotation() - before, 160, 0.01);
}

}  // namespace
