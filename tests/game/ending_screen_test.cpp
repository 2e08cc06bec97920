// The ending screen: its cover, the way back to the title, the links, its music, and the quit
// dialog.

#include "engine/core/object.h"
#include "engine/audio/audio_source.h"
#include "support/screen_fixture.h"

namespace {

using testing_support::ScreenTest;
using Event = eng::RecordingAudio::Event;

// Loads a small ending screen and steps it frame by frame, checking what reaches the recorded ads,
// audio, opened pages and scene loads. Each test enters the screen through the same helper, and
// some enter it again after changing a flag or the device. Timings are counted in frames at 60 a
// second.
const char* kEnding = R"({"objects":[
  {"name":"Cover"},{"name":"NoNetwork","active":true},{"name":"Dialog","x":4500},
  {"name":"Music","components":[{"type":"AudioSource","clip":"ending.wav","loop":true},{"type":"EndSystem"}]},
  {"name":"Ads","components":[{"type":"AdHeader"},{"type":"AdFooter"}]},
  {"name":"End","components":[{"type":"MoveEnd","Cover1":"Cover","NetworkWindow":"NoNetwork"},{"type":"Daiarogu","end1":"Dialog"}]}]})";

class EndingScreen : public ScreenTest {
protected:
    void enter() {
        show(kEnding, "ending1");
        g.frames(1);
    }
    std::vector<Event::Kind> music() {
        std::vector<Event::Kind> out;
        // A Stop is kept whatever its clip, while other events count only for the ending music.
        for (auto& e : g.audio.events)
            if (e.clip == "ending.wav" || e.kind == Event::Stop) out.push_back(e.kind);
        return out;
    }
};

TEST_F(EndingScreen, TheCoverGoesAfterSixSeconds) {
    enter();
    // With the frame run on entering, this makes 356, just short of the 360 in six seconds; six
    // more make 362, just past it.
    g.frames(6 * 60 - 5);
    EXPECT_NE(g.world.find("Cover"), nullptr);
    g.frames(6);
    EXPECT_EQ(g.world.find("Cover"), nullptr);
}

TEST_F(EndingScreen, BackToTheTitleHidesBothBannersFirstAndEveryTapFades) {
    enter();
    // Remembers how many ad calls were made on entering, so only those caused by the tap are
    // compared.
    const size_t before = g.ads.calls().size();
    const double tappedAt = g.world.time();
    g.call("MoveEnd.OnTitle");
    const std::vector<std::string> calls(g.ads.calls().begin() + static_cast<long>(before), g.ads.calls().end());
    EXPECT_EQ(calls, (std::vector<std::string>{"banner 1 hide", "banner 2 hide"}));
    g.frames(10);
    g.call("MoveEnd.OnTitle");  // the component stays: a second fade follows the first
    // Counted from the second tap, so both three-second fades have time to load the title.
    g.frames(3 * 60 + 12);
    EXPECT_EQ(loadedScenes(), (std::vector<std::string>{"title", "title"}));
    // Allows two and a half frames around three seconds.
    EXPECT_NEAR(loads[0].time - tappedAt, 3.0, 2.5 / 60);
}

TEST_F(EndingScreen, LinksOpenTheirPages) {
    enter();
    const std::pair<const char*, const char*> links[] = {{"OnFollow", "TwitterPageUrl"}, {"OnReview", "StoreReviewPageUrl"}, {"AppGame", "StoreDeveloperIdPageUrl"}};
    for (auto& [op, setting] : links) {
        g.call(std::string("MoveEnd.") + op);
        EXPECT_EQ(g.app.opened.back(), urlOf(setting));
    }
}

TEST_F(EndingScreen, TheMusicStartsUnlessFlag149AsksForSilence) {
    enter();
    EXPECT_EQ(music(), std::vector<Event::Kind>{Event::Start});
    // Drops the first entry's Start, so the Stop must be the only event of the second.
    g.audio.events.clear();
    g.setFlag(149, true);
    enter();
    EXPECT_EQ(music(), std::vector<Event::Kind>{Event::Stop});
}

TEST_F(EndingScreen, TheBackKeyBringsTheQuitDialogWhereThePlayerHasOne) {
    const struct {
        const char* device;
        bool android, escapeIsBack;
        // 4500 is where the scene parks the dialog, out of view; 0 brings it in.
        float dialogX;
    } cases[] = {
        {.device = "a phone without a back key", .android = false, .escapeIsBack = false, .dialogX = 4500},
        {.device = "Android", .android = true, .escapeIsBack = false, .dialogX = 0},
        {.device = "the desktop, Escape", .android = false, .escapeIsBack = true, .dialogX = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        g.device.android = c.android;
        g.device.escapeIsBack = c.escapeIsBack;
        enter();
        g.device.back = true;
        g.frames(1);
        EXPECT_EQ(g.obj("Dialog").localPosition().x, c.dialogX);
        EXPECT_TRUE(g.takeSounds().empty());
    }
    // Carries on from the last case, whose dialog is still open.
    g.call("Daiarogu.PushNo");
    EXPECT_EQ(g.obj("Dialog").localPosition().x, 4500);
    EXPECT_EQ(g.takeSounds(), std::vector<int>{8});
    // Gives quitting something unsaved: had progress been stored, flag083 would now exist.
    g.setFlag(83, true);
    g.call("Daiarogu.PushYes");
    EXPECT_TRUE(g.app.quitRequested);
    EXPECT_FALSE(g.prefs.hasKey("flag083")) << "quitting stores nothing";
    EXPECT_TRUE(g.takeSounds().empty());
}

}  // namespace
