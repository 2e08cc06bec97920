// The windows over the game screen: how they come in and go out, the save from the menu in both
// outcomes, and the outside links.

#include "engine/core/error.h"
#include "engine/core/object.h"
#include "game/screens/leaving.h"
#include "support/failing_preferences.h"
#include "support/screen_fixture.h"

namespace {

using testing_support::ScreenTest;

// The three notices start active, so the checks that they are hidden after the first frames fail
// unless MovesWindow hides them itself. The x values are the resting places the tests expect after
// a close (Story -7500, Howto -3000, Menu 3000), so a number changed here has to change in the
// expectations too.
const char* kRoom = R"({"objects":[
  {"name":"Story","x":-7500},{"name":"Howto","x":-3000},{"name":"Menu","x":3000},{"name":"Social","x":-6500},
  {"name":"Hints","x":-9000},{"name":"Saved","active":true},{"name":"NotSaved","active":true},{"name":"NoNetwork","active":true},
  {"name":"Windows","components":[{"type":"MovesWindow","storywindow":"Story","seikou":"Saved","Howto":"Howto",
     "Mneuwindow":"Menu","NetworkWindow":"NoNetwork","SNSwindow":"Social","HINTwindow":"Hints","shippai":"NotSaved"}]}]})";

class GameWindows : public ScreenTest {
protected:
    // Runs a single frame after loading, so a window that jumps is already in place when this
    // returns, while one that slides has barely started. Calling it a second time in a test stands
    // for coming back to the room with the flags as they are by then.
    void enter() {
        show(kRoom, "room1");
        g.frames(1);
    }
    float x(const char* name) { return g.obj(name).localPosition().x; }
    bool shown(const char* name) { return g.obj(name).activeSelf(); }
    // Sixty frames make a second, and the two spare ones let a move of exactly that length finish
    // before its end is checked: wait(1) runs 62 frames and wait(3) runs 182.
    void wait(double seconds) { g.frames(static_cast<int>(seconds * 60) + 2); }
};

TEST_F(GameWindows, ANewGameIsGreetedByTheStoryAtOnceAndTheHowToPlayOverASecond) {
    enter();
    EXPECT_EQ(x("Story"), 0);
    // One frame in, the slide must still be under way. A how-to-play that jumped to its place like
    // the story would already stand at 0 and fail here.
    EXPECT_NE(x("Howto"), 0);
    wait(1);
    EXPECT_EQ(x("Howto"), 0);
    EXPECT_FALSE(shown("Saved") || shown("NotSaved") || shown("NoNetwork"));
    EXPECT_TRUE(g.takeSounds().empty()) << "the greeting makes no sound";

    // No frame runs between this call and the check after it, so the story has to be back at its
    // resting place within the call itself.
    g.call("MovesWindow.CloseStory");
    EXPECT_EQ(x("Story"), -7500);
    g.call("MovesWindow.CloseHowtoplay");
    wait(1);
    EXPECT_NE(x("Howto"), -3000) << "three seconds out";
    // Together with the wait above this makes 62 + 122 = 184 frames, just past the 180 that a
    // three-second close takes.
    wait(2);
    EXPECT_EQ(x("Howto"), -3000);
    // The two closes leave these flags set, and they are what keeps both windows away when the
    // room is entered again below.
    EXPECT_TRUE(g.flag(147) && g.flag(148));
    EXPECT_EQ(g.takeSounds(), (std::vector<int>{8, 8}));

    enter();  // a game saved after closing both comes back without them
    // The how-to-play takes a second to come in, so the check waits that long to catch a greeting
    // that wrongly started again.
    wait(1);
    EXPECT_EQ(x("Story"), -7500);
    EXPECT_EQ(x("Howto"), -3000);
}

TEST_F(GameWindows, EachWindowOpensToZeroAndClosesToItsRestingPlaceWithAClick) {
    struct Case {
        const char* open;
        const char* close;
        const char* window;
        float restingX;
        // Whether closing this window also takes down the "Saved" notice. The menu and the social
        // window do; the how-to-play and the hints leave it up.
        bool hidesSaved;
    };
    const Case cases[] = {
        {"OpenHowtoplay", "CloseHowtoplay", "Howto", -3000, false},
        {"MenuOpen", "MenuClose", "Menu", 3000, true},
        {"SNSOpen", "SNSClose", "Social", -6500, true},
        {"HINTOpen", "HINTClose", "Hints", -9000, false},
    };
    // With both greeting flags set before the room loads, neither window comes in by itself.
    // Otherwise the how-to-play would already be sliding when the first row opens it, and its
    // sounds and positions would mix with the greeting's.
    g.setFlag(147, true);
    g.setFlag(148, true);
    enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        g.call(std::string("MovesWindow.") + c.open);
        wait(1);
        EXPECT_EQ(x(c.window), 0);
        // Saving while the window is open puts the notice up again in each row, so the check after
        // the close does not depend on what the row before left behind.
        g.call("MovesWindow.Save");
        g.call(std::string("MovesWindow.") + c.close);
        // Long enough for the slowest close, the three seconds of the how-to-play.
        wait(3);
        EXPECT_EQ(x(c.window), c.restingX);
        EXPECT_EQ(shown("Saved"), !c.hidesSaved);
        // 8 for the open, 0 for the save and 8 for the close. Taking the sounds also empties the
        // list, so the next row starts from none.
        EXPECT_EQ(g.takeSounds(), (std::vector<int>{8, 0, 8}));
    }
    EXPECT_TRUE(g.flag(148)) << "opening the how-to-play again keeps its flag";
}

TEST_F(GameWindows, ASaveShowsItsNoticeOnlyWhenTheStoreTookEveryFlag) {
    // The wrapper counts writes and can fail one of them; what it lets through lands in g.prefs,
    // which the test reads directly. It lives on this test's stack while g belongs to the fixture,
    // so the platform must point back at g.prefs before the test ends.
    testing_support::FailingPreferences store(g.prefs);
    g.platform.prefs = &store;
    enter();
    g.setFlag(83, true);
    g.call("MovesWindow.Save");
    // The default of -1 tells a flag that was never stored from one stored as 0.
    EXPECT_EQ(g.prefs.getInt("flag083", -1), 1);
    EXPECT_EQ(g.takeSounds(), std::vector<int>{0});
    EXPECT_TRUE(shown("Saved"));
    EXPECT_FALSE(shown("NotSaved"));

    // The two flags change in opposite directions, so whatever part of the failed save was kept
    // would show: the store must still hold 83 as 1 and 84 as 0, although the game now has them
    // the other way round.
    g.setFlag(83, false);
    g.setFlag(84, true);
    // The count runs on from earlier saves, so the failing write is set relative to it. A save
    // makes 256 writes, which puts number 200 inside this one with many values already sent.
    store.failOnWrite = store.writes + 200;  // the disk fills up halfway
    g.call("MovesWindow.Save");
    EXPECT_TRUE(g.takeSounds().empty());
    EXPECT_FALSE(shown("Saved"));
    EXPECT_TRUE(shown("NotSaved"));
    ASSERT_EQ(g.log.lines().size(), 1u);
    EXPECT_NE(g.log.lines()[0].find("MovesWindow.Save: disk full"), std::string::npos) << g.log.lines()[0];
    EXPECT_EQ(g.prefs.getInt("flag083", -1), 1) << "the last save stays whole";
    EXPECT_EQ(g.prefs.getInt("flag084", -1), 0);

    g.call("MovesWindow.MenuClose");
    EXPECT_FALSE(shown("NotSaved"));
    g.platform.prefs = &g.prefs;
}

// On a store that fell back to memory the menu's Save is a refused save: the "not saved" notice,
// one line, and neither the "Saved." notice nor its sound.
TEST_F(GameWindows, ASaveIntoAStoreInMemoryIsRefusedNotReportedSaved) {
    testing_support::FailingPreferences store(g.prefs);
    // Here no write is made to fail: failOnWrite is left alone, and the refusal has to come from
    // the store saying that it is only in memory.
    store.inMemory = "prefs.sqlite3: cannot be used now (database is locked)";
    g.platform.prefs = &store;
    enter();
    // Drops whatever entering the room may have played, so the empty list below speaks for the
    // save alone.
    g.takeSounds();
    g.call("MovesWindow.Save");
    EXPECT_TRUE(g.takeSounds().empty());
    EXPECT_FALSE(shown("Saved"));
    EXPECT_TRUE(shown("NotSaved"));
    ASSERT_EQ(g.log.lines().size(), 1u);
    EXPECT_NE(g.log.lines()[0].find("not saved"), std::string::npos) << g.log.lines()[0];
    g.platform.prefs = &g.prefs;
}

TEST_F(GameWindows, LeavingTheGameScreenStoresTheProgressAsTheMenusSaveDoes) {
    testing_support::FailingPreferences store(g.prefs);
    g.platform.prefs = &store;
    enter();
    g.setFlag(83, true);
    // 255 is the last of the 256 flags, so a loop that ended one short would lose it. Flag 0, read
    // back as 0 rather than -1, shows that clear flags are written as well.
    g.setFlag(255, true);
    EXPECT_TRUE(game::saveBeforeLeaving(g.world));
    EXPECT_EQ(store.writes, 256) << "every flag, as the menu's save writes them";
    EXPECT_EQ(g.prefs.getInt("flag083", -1), 1);
    EXPECT_EQ(g.prefs.getInt("flag255", -1), 1);
    EXPECT_EQ(g.prefs.getInt("flag000", -1), 0);
    EXPECT_TRUE(g.takeSounds().empty()) << "nothing is heard on the way out";

    g.setFlag(84, true);
    store.failOnWrite = store.writes + 100;
    // The menu's save turns a failed write into a notice and a log line; this one lets the error
    // out, so its caller has to handle it.
    EXPECT_THROW(game::saveBeforeLeaving(g.world), eng::Error);
    EXPECT_EQ(g.prefs.getInt("flag084", -1), 0) << "the last save stays whole";
    EXPECT_EQ(g.prefs.getInt("flag083", -1), 1);

    // Disarms the failure, so the false below can come only from the screen being another one and
    // not from a write that failed.
    store.failOnWrite = -1;
    show(R"({"objects":[{"name":"Title"}]})", "title");
    const int before = store.writes;
    EXPECT_FALSE(game::saveBeforeLeaving(g.world)) << "off the game screen there is nothing to store";
    EXPECT_EQ(store.writes, before);
    g.platform.prefs = &g.prefs;
}

TEST_F(GameWindows, LinksOpenTheirPagesAndLeaveTheGameAsItIs) {
    enter();
    const std::pair<const char*, const char*> links[] = {{"OnBBSgoto", "HintForumUrl"},
                                                          {"FollowTwitter", "TwitterPageUrl"},
                                                          {"FollowFacebook", "FacebookPageUrl"},
                                                          {"GamesApp", "StoreDeveloperPageUrl"},
                                                          {"HintYoutube", "HintVideoUrl"}};
    for (auto& [op, setting] : links) {
        g.call(std::string("MovesWindow.") + op);
        // Read after each call, so the page just opened has to be the latest one and has to match
        // the setting paired with the operation.
        EXPECT_EQ(g.app.opened.back(), urlOf(setting));
    }
    EXPECT_TRUE(g.takeSounds().empty());
    EXPECT_EQ(g.world.sceneName(), "room1");
}

}  // namespace
