// The way into the game: the boot screen's hand-over, the title's three ways in, the opening, and
// the privacy link.

#include "engine/core/object.h"
#include "game/state/flag_manager.h"
#include "game/state/gd_manager.h"
#include "support/screen_fixture.h"

namespace {

using testing_support::ScreenTest;

// These tests play the boot, title and opening screens against simulated time and check which
// scene each one asks for, and when. A test seeds stored preferences or flags in memory, shows a
// screen, runs a frame, and then calls an operation by name as a button would. Further frames let
// the wait or fade run out, and the recorded loads are compared with what was expected.
const char* kBoot = R"({"objects":[{"name":"Boot","components":[{"type":"splashMove"}]}]})";
const char* kTitle = R"({"objects":[{"name":"NoNetwork","active":true},
  {"name":"Title","components":[{"type":"MovesTitle","NetworkWindow":"NoNetwork"}]}]})";
const char* kOpening = R"({"objects":[{"name":"NoNetwork"},
  {"name":"Opening","components":[{"type":"MoveOpening","NetworkWindow":"NoNetwork"}]}]})";

class WayIn : public ScreenTest {};

TEST_F(WayIn, TheBootScreenHandsOverOnTheFrameAfterTwoSeconds) {
    for (bool consentDone : {false, true}) {
        SCOPED_TRACE(consentDone ? "consent given before" : "first launch");
        // Only gd000 varies, and it alone picks title or gdpr. gd001 is stored as 1 in both passes
        // to show that it is loaded too.
        g.prefs.setInt("gd000", consentDone ? 1 : 0);
        g.prefs.setInt("gd001", 1);
        const double shownAt = g.world.time();
        show(kBoot, "boot");
        g.frames(1);
        EXPECT_EQ(game::consent(g.world, 0), consentDone);
        EXPECT_TRUE(game::consent(g.world, 1)) << "both flags are read back";
        // With the frame above this makes 124 frames, about 2.07 s at 60 a second, just past the
        // 2.05 s upper bound below.
        g.frames(2 * 60 + 3);
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0].scene, consentDone ? "title" : "gdpr");
        const double waited = loads[0].time - shownAt;
        EXPECT_GT(waited, 2.0);
        EXPECT_LT(waited, 2.0 + 3.0 / 60) << "the 0-second fade asks on the frame after the call";
    }
}

TEST_F(WayIn, TheThreeWaysInSettleTheFlagsAtTheTapAndASecondTapDoesNothing) {
    struct Case {
        const char* operation;
        bool roomFlagAfter, savedFlagAfter;  // flag 84 (in memory only), flag 83 (saved)
        std::vector<int> sounds = {};
        double fade;
    };
    // Flag 84 starts set in memory and 83 only in the store. NewScene leaves both false,
    // StartScene keeps memory as it is, and LoadScene replaces memory with the store, which gains
    // 83 and drops 84.
    const Case cases[] = {
        {.operation = "NewScene", .roomFlagAfter = false, .savedFlagAfter = false, .sounds = {2}, .fade = 2},
        {.operation = "StartScene", .roomFlagAfter = true, .savedFlagAfter = false, .fade = 1.5},
        {.operation = "LoadScene", .roomFlagAfter = false, .savedFlagAfter = true, .sounds = {2}, .fade = 2},
    };
    // Stored once, before the loop: the LoadScene pass, which comes last, still finds it, so the
    // earlier NewScene pass must not erase the save.
    g.prefs.setInt("flag083", 1);
    g.prefs.setInt("gd000", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        game::FlagManager::Instance(g.world).ResetFlags();
        g.setFlag(84, true);
        game::setConsent(g.world, 0, true);
        show(kTitle, "title");
        g.frames(1);
        const double tappedAt = g.world.time();
        g.call(std::string("MovesTitle.") + c.operation);
        // Checked before any frame runs, so the flags must change within the call and not when the
        // fade ends.
        EXPECT_EQ(g.flag(84), c.roomFlagAfter);
        EXPECT_EQ(g.flag(83), c.savedFlagAfter);
        EXPECT_TRUE(game::consent(g.world, 0)) << "consent is never touched";
        EXPECT_EQ(g.takeSounds(), c.sounds);
        g.frames(1);
        EXPECT_EQ(g.world.findActive("MovesTitle"), nullptr) << "a second tap finds nothing to run";
        g.frames(static_cast<int>(c.fade * 60) + 2);
        EXPECT_EQ(loadedScenes(), std::vector<std::string>{"room1"});
        EXPECT_NEAR(loads[0].time - tappedAt, c.fade, 2.5 / 60);
        // Runs a second full fade length, so that a second fade, had one started, would show up as
        // another load.
        g.frames(static_cast<int>(c.fade * 60) + 2);
        EXPECT_EQ(loadedScenes(), std::vector<std::string>{"room1"}) << "only one fade ran";
    }
    EXPECT_TRUE(g.log.lines().empty()) << g.log.lines().front();
}

TEST_F(WayIn, TheOpeningStartsTheGameWithTheProgressAsItStands) {
    g.setFlag(84, true);
    show(kOpening, "opening");
    g.frames(1);
    g.call("MoveOpening.StartScene");
    g.frames(1);
    EXPECT_EQ(g.world.findActive("MoveOpening"), nullptr);
    // 93 frames after the call, about 1.55 s. Flag 84 was never stored, so it survives only if the
    // opening neither resets nor reloads progress.
    g.frames(92);
    EXPECT_EQ(loadedScenes(), std::vector<std::string>{"room1"});
    EXPECT_TRUE(g.flag(84));
    EXPECT_TRUE(g.takeSounds().empty());
}

TEST_F(WayIn, ThePrivacyLinkFollowsTheSystemLanguage) {
    const std::pair<eng::Language, const char*> cases[] = {
        {eng::Language::Japanese, "PrivacyPolicyUrlJa"}, {eng::Language::Korean, "PrivacyPolicyUrlEn"}, {eng::Language::Other, "PrivacyPolicyUrlEn"}};
    show(kTitle, "title");
    for (auto& [language, setting] : cases) {
        g.device.lang = language;
        g.call("MovesTitle.PrivacyPolicyPUSH");
        EXPECT_EQ(g.app.opened.back(), urlOf(setting));
    }
    EXPECT_EQ(g.world.sceneName(), "title");
}

}  // namespace
