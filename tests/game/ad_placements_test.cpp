// The ad placements: which requests consent asks for, the video ad's choice of network, the guard
// that keeps the resume interstitial from following a video, and the ending's way to the title.

#include <algorithm>

#include "engine/core/object.h"
#include "engine/platform/simulated_ads.h"
#include "game/ads/banner_slots.h"
#include "game/state/gd_manager.h"
#include "support/screen_fixture.h"

namespace {

using testing_support::ScreenTest;

// Runs two small scenes, a room and an ending, against the simulated ad network and judges them by
// the network's call log, the full-screen ad, the slots' banners and the "Loading" cover. enter()
// sets consent, loads a scene, runs a frame and then marks the log. From there a test acts and
// reads the calls made since. Reading moves the mark, so what one read returns the next no longer
// sees.
const char* kRoom = R"({"objects":[{"name":"Loading","active":false},
  {"name":"Ads","components":[{"type":"AdHeader","Android_Banner":"unit-top"},{"type":"AdFooter","Android_Banner":"unit-bottom"},
     {"type":"AdBackground","Load1":"Loading"},{"type":"AdMovie"}]}]})";
const char* kEnding = R"({"objects":[{"name":"Ads","components":[{"type":"AdHeader"},{"type":"AdFooter"},{"type":"AdEnding"}]},
  {"name":"ToTitle","w":300,"h":200,"components":[{"type":"Button","onClick":["AdEnding.AdTitle"]}]}]})";

class AdPlacements : public ScreenTest {
protected:
    // Consent is set before the scene loads because the requests go out as the scene starts. The
    // mark at the end drops those opening calls, so a test that wants to see them has to take
    // these steps itself without it.
    void enter(const char* scene, const char* name, bool nonPersonal = false) {
        game::setConsent(g.world, 1, nonPersonal);
        show(scene, name);
        g.frames(1);
        mark();
    }
    void mark() { seen = g.ads.calls().size(); }
    // The network's calls since the last mark.
    std::vector<std::string> calls() {
        std::vector<std::string> out(g.ads.calls().begin() + static_cast<long>(seen), g.ads.calls().end());
        mark();
        return out;
    }
    // Reads through calls(), so the calls that don't match are used up as well: a second search
    // for another word would find only what came later.
    std::vector<std::string> callsWith(const std::string& word) {
        std::vector<std::string> out;
        for (const std::string& c : calls())
            if (c.find(word) != std::string::npos) out.push_back(c);
        return out;
    }
    void resume() {
        g.world.setPaused(true);
        g.frames(1);
        g.world.setPaused(false);
        g.frames(1);
    }
    // The banner in the bottom slot.
    bool bottomBannerShown() {
        // The slot holds a weak pointer: a banner that is gone locks to null, the cast keeps it
        // null, and that counts as not shown.
        auto b = std::dynamic_pointer_cast<eng::SimulatedAds::SimBanner>(game::AdFooter::bannerView.lock());
        return b && b->visible();
    }
    // Index into the network's log of the first call not read yet.
    size_t seen = 0;
};

TEST_F(AdPlacements, EveryRequestIsNonPersonalExactlyWhenConsentAsks) {
    for (bool nonPersonal : {false, true}) {
        SCOPED_TRACE(nonPersonal ? "consent flag 1 set" : "consent flag 1 clear");
        const std::string extra = nonPersonal ? " npa=1" : "";
        game::setConsent(g.world, 1, nonPersonal);
        // Marked before the scenes load, where enter() would mark after, so that the opening
        // requests of both scenes are counted.
        seen = g.ads.calls().size();
        show(kRoom, "room1");
        g.frames(1);
        show(kEnding, "ending1");
        g.frames(1);
        std::vector<std::string> requests;
        // "banner 1 load npa=1" is kept as " load npa=1", while "banner 1 loaded" is the network's
        // answer and is skipped. Cutting the front off lets all requests be compared with one
        // string.
        for (const std::string& c : calls())
            if (c.find(" load") != std::string::npos && c.find(" loaded") == std::string::npos) requests.push_back(c.substr(c.find(" load")));
        // Banners top and bottom and the resume interstitial in the room, then the ending's three.
        EXPECT_EQ(requests, std::vector<std::string>(6, " load" + extra));
    }
}

// Room, ending, title by the ending's way (both banners hidden), room again: each screen's banners
// take the slots and destroy the ones before, so only the screen in front has banners alive.
TEST_F(AdPlacements, OnlyTheScreenInFrontHasBannersAlive) {
    constexpr int kBannersOfAScreen = 2;
    enter(kRoom, "room1");
    // Repeated rounds show up a leak: a banner left alive by one screen would push the count above
    // two.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        enter(kEnding, "ending1");
        EXPECT_EQ(g.ads.bannersAlive(), kBannersOfAScreen) << "on the ending";
        g.tapObject("ToTitle");
        // Half a second, enough for the 0.3 seconds the way to the title takes when an ad is
        // ready.
        g.frames(30);
        if (g.ads.showingFullScreen()) g.ads.closeFullScreen();
        mark();
        enter(kRoom, "room1");
        EXPECT_EQ(g.ads.bannersAlive(), kBannersOfAScreen) << "in the room";
        EXPECT_TRUE(bottomBannerShown());
    }
}

TEST_F(AdPlacements, TheVideoComesFromTheFirstNetworkOnlyWithoutConsentsAskAndElseFromTheFallback) {
    struct Case {
        bool nonPersonal, videoReady, fallbackReady;
        const char* shown;  // "video", "fallback" or nothing
    };
    const Case cases[] = {
        {.nonPersonal = false, .videoReady = true, .fallbackReady = true, .shown = "video show"},
        {.nonPersonal = false, .videoReady = false, .fallbackReady = true, .shown = "fallback show"},
        {.nonPersonal = false, .videoReady = true, .fallbackReady = false, .shown = "video show"},
        {.nonPersonal = false, .videoReady = false, .fallbackReady = false, .shown = nullptr},
        {.nonPersonal = true, .videoReady = true, .fallbackReady = true, .shown = "fallback show"},
        {.nonPersonal = true, .videoReady = false, .fallbackReady = true, .shown = "fallback show"},
        {.nonPersonal = true, .videoReady = true, .fallbackReady = false, .shown = nullptr},
        {.nonPersonal = true, .videoReady = false, .fallbackReady = false, .shown = nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "npa " << c.nonPersonal << ", video ready " << c.videoReady << ", fallback ready " << c.fallbackReady);
        // True becomes a rate of 1 and false a rate of 0, so chance plays no part. Both are set
        // before enter() loads the room.
        g.ads.video.fillRate = c.videoReady;
        g.ads.fallback.fillRate = c.fallbackReady;
        if (g.ads.showingFullScreen()) g.ads.closeFullScreen();
        enter(kRoom, "room1", c.nonPersonal);
        g.frames(1);
        // Cleared first, so that finding it set afterwards can only come from this MoviePlay.
        g.setFlag(150, false);
        mark();
        g.call("AdMovie.MoviePlay");
        const auto shows = callsWith(" show");
        if (c.shown) {
            EXPECT_EQ(shows.size(), 1u);
            // rfind from position 0 can match only at the start, so this asks which network the
            // call begins with.
            EXPECT_EQ(shows.front().rfind(c.shown, 0), 0u) << shows.front();
        } else {
            EXPECT_TRUE(shows.empty());
        }
        EXPECT_EQ(g.flag(150), c.shown != nullptr);
        EXPECT_EQ(bottomBannerShown(), c.shown == nullptr) << "the bottom banner makes way for a video";
    }
}

TEST_F(AdPlacements, BackFromAVideoTheResumeShowsNoInterstitialOnce) {
    enter(kRoom, "room1");
    g.call("AdMovie.MoviePlay");
    ASSERT_TRUE(g.ads.showingFullScreen());
    // Marked before the close, so the calls read below are those the return to the app caused.
    mark();
    g.ads.closeFullScreen();  // the app comes back to the foreground
    g.frames(2);
    EXPECT_FALSE(g.obj("Loading").activeSelf());
    EXPECT_FALSE(g.ads.showingFullScreen());
    // Playing the video set flag 150. The return clears it again, so the guard covers this one
    // resume and not the next.
    EXPECT_FALSE(g.flag(150));
    EXPECT_TRUE(bottomBannerShown());
    const auto after = calls();
    EXPECT_NE(std::find_if(after.begin(), after.end(), [](auto& c) { return c.find("interstitial") == 0 && c.find(" destroy") != std::string::npos; }), after.end())
        << "the loaded interstitial is replaced by a fresh request";
    // Banner creations name their place before the unit, as in "create top unit=", so they cannot
    // match this.
    EXPECT_NE(std::find_if(after.begin(), after.end(), [](auto& c) { return c.find(" create unit=") != std::string::npos; }), after.end());
}

TEST_F(AdPlacements, AResumeWithAnAdReadyShowsItATenthOfASecondLaterAndItsCloseAsksForTheNext) {
    g.ads.mobile.delaySeconds = 0.5;  // as a real network takes
    enter(kRoom, "room1");
    // 40 frames are about 0.67 seconds, past the half second the network needs, so the
    // interstitial is loaded before the app pauses.
    g.frames(40);
    mark();
    g.world.setPaused(true);
    g.frames(1);
    EXPECT_TRUE(calls().empty()) << "going to the background does nothing";
    g.world.setPaused(false);
    g.frames(1);
    EXPECT_TRUE(g.obj("Loading").activeSelf());
    EXPECT_FALSE(g.ads.showingFullScreen());
    // With the frame already run since the resume this makes 8 frames, about 0.13 seconds, just
    // past the tenth of a second.
    g.frames(7);
    ASSERT_TRUE(g.ads.showingFullScreen());
    g.frames(4 * 60);
    EXPECT_TRUE(g.obj("Loading").activeSelf()) << "until the player closes it";
    g.ads.tap(g.ads.closeControl(g.world.canvasSize()).centreX(), g.ads.closeControl(g.world.canvasSize()).centreY(), g.world.canvasSize());
    EXPECT_FALSE(g.ads.showingFullScreen());
    EXPECT_FALSE(g.obj("Loading").activeSelf());
    g.frames(2);  // the return to the foreground finds the fresh request not loaded yet: nothing shows
    EXPECT_FALSE(g.ads.showingFullScreen());
    EXPECT_FALSE(g.obj("Loading").activeSelf());
    EXPECT_TRUE(g.log.lines().empty()) << g.log.lines().front();
}

TEST_F(AdPlacements, AnAdThatIsNeverClosedKeepsTheCoverUntilTheScreenChanges) {
    enter(kRoom, "room1");
    // The ad then causes no pause and resume of its own, leaving the one from resume() as the only
    // return to the foreground.
    g.ads.sendsAppToBackground = false;
    resume();
    g.frames(10);
    ASSERT_TRUE(g.ads.showingFullScreen());
    // Twenty seconds pass without the cover timing out.
    g.frames(20 * 60);
    EXPECT_TRUE(g.obj("Loading").activeSelf());
}

TEST_F(AdPlacements, TheEndingsWayToTheTitleIsQuickWithAnAdAndSlowWithout) {
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "an ad ready" : "no ad");
        g.ads.mobile.fillRate = ready;
        // The pass with an ad ends with it still on screen, so the next pass has to close it
        // before it starts.
        if (g.ads.showingFullScreen()) g.ads.closeFullScreen();
        enter(kEnding, "ending1");
        g.frames(1);
        mark();
        const double tappedAt = g.world.time();
        g.tapObject("ToTitle");
        const auto hides = callsWith(" hide");
        EXPECT_EQ(hides.size(), 2u) << "both banners hidden";
        // The title is due after 0.3 seconds (18 frames) with an ad and after 2 seconds (120
        // frames) without, so both waits run a little over. The check below allows two and a half
        // frames either way.
        g.frames(ready ? 30 : 130);
        ASSERT_EQ(loadedScenes(), std::vector<std::string>{"title"});
        EXPECT_NEAR(loads[0].time - tappedAt, ready ? 0.3 : 2.0, 2.5 / 60);
        EXPECT_EQ(g.ads.showingFullScreen(), ready);
        // The way to the title only hides the banners. Destroying them is left to the screen that
        // next fills the slots.
        for (const std::string& c : calls()) EXPECT_EQ(c.find("banner") == 0 && c.find("destroy") != std::string::npos, false) << c;
    }
}

}  // namespace
