// The desktop session driven one frame at a time from outside, as a host with its own frame
// callback drives it: each step says whether to go on, and finish gives the run's exit code.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/desktop_session.h"
#include "engine/sdl/asset_check.h"
#include "support/temp_folder.h"

namespace {

constexpr const char* kContent = "content";
constexpr const char* kFixtureContent = "tests/replays/content";  // its scenes/malformed.json does not load

app::Options headless(const std::string& scene) {
    app::Options o;
    o.headless = true;
    o.scene = scene;
    return o;
}

app::Launch launchOf(const std::string& content, const std::string& replay = {}) {
    app::Launch launch;
    launch.content = content;
    launch.prefsPath = ":memory:";  // nothing of the player's is read or written
    if (!replay.empty()) {
        app::ReplayScript script;
        std::string error;
        EXPECT_TRUE(app::parseReplay(replay, "session.txt", script, error)) << error;
        launch.script = std::move(script);
    }
    return launch;
}

// How many steps said to go on before one said stop (up to `most`).
int stepsUntilStop(app::DesktopSession& session, int most = 1000) {
    int steps = 0;
    while (steps < most && session.step()) ++steps;
    return steps;
}

struct SteppedRun {
    const char* name;
    const char* replay;  // empty: no replay
    long frames;         // --frames; 0: none
    int goOns;           // steps that say to go on
    int exitCode;
};

constexpr SteppedRun kSteppedRuns[] = {
    {.name = "frames_run_out", .replay = "", .frames = 3, .goOns = 2, .exitCode = 0},
    {.name = "replay_passes", .replay = "start title\nframes 2\nexpect scene title\n", .frames = 0, .goOns = 2, .exitCode = 0},
    {.name = "replay_fails", .replay = "start title\nframes 1\nexpect scene room1\n", .frames = 0, .goOns = 1, .exitCode = 1},
    {.name = "replay_outlived_by_frames", .replay = "start title\nframes 5\n", .frames = 2, .goOns = 1, .exitCode = 1},
};

TEST(DesktopSession, StepsOneFrameAtATimeUntilTheRunIsOverAndFinishGivesItsExitCode) {
    for (const SteppedRun& row : kSteppedRuns) {
        SCOPED_TRACE(row.name);
        app::Options options = headless(*row.replay ? "" : "title");
        if (row.frames) options.frames = row.frames;
        std::string error;
        const std::unique_ptr<app::DesktopSession> session = app::DesktopSession::open(options, launchOf(kContent, row.replay), error);
        ASSERT_TRUE(session) << error;
        EXPECT_EQ(stepsUntilStop(*session), row.goOns);
        EXPECT_FALSE(session->step()) << "a run that is over steps no more";
        EXPECT_EQ(session->finish(), row.exitCode);
    }
}

TEST(DesktopSession, OpensNothingWhenTheRunCannotStart) {
    std::string error;
    // A first screen that does not load: its error line is out already.
    EXPECT_FALSE(app::DesktopSession::open(headless("malformed"), launchOf(kFixtureContent), error));
    EXPECT_EQ(error, "");

    // A setting missing from the content's settings: the line names the file and the setting.
    testing_support::TempFolder content{"desktop-session"};
    content.writeScene("title", R"({"objects":[]})");
    std::ofstream(content.path() / "settings.json") << "{}";
    EXPECT_FALSE(app::DesktopSession::open(headless("title"), launchOf(content.str()), error));
    EXPECT_NE(error.find((content.path() / "settings.json").string() + ": setting '"), std::string::npos) << error;
    EXPECT_NE(error.find("' is missing"), std::string::npos) << error;
}

// The window's icon is read as a bitmap, not drawn from its SVG at every start.
TEST(DesktopSession, TakesTheWindowsIconFromAPng) {
    const eng::PictureCheck icon = eng::checkPictureFile(std::string(kContent) + "/" + app::kWindowIcon);
    EXPECT_EQ(icon.problem, "");
    EXPECT_EQ(icon.kind, "PNG");
    EXPECT_EQ(icon.width, 512);
    EXPECT_EQ(icon.height, 512);
}

// What a browser's host does between steps: its back button, and its hold on drawing while a save
// is kept. Each row's replay checks, after the host has acted, what the game then shows.
struct HostAction {
    const char* name;
    const char* replay;
    bool pressBack;  // the host's back button after the first step
    int exitCode;
    int writesEnded;  // writes to the store the host was told of
};

constexpr HostAction kHostActions[] = {
    {.name = "back_opens_the_quit_dialog", .replay = "start room1\nframes 2\nexpect x QuitDialog 0\n", .pressBack = true, .exitCode = 0,
     .writesEnded = 0},
    {.name = "no_back_no_dialog", .replay = "start room1\nframes 2\nexpect x QuitDialog 0\n", .pressBack = false, .exitCode = 1,
     .writesEnded = 0},
    {.name = "the_consent_save_is_told",
     .replay = "start gdpr\nframes 1\ntap Select\nframes 1\nexpect consent 0 1\n",
     .pressBack = false,
     .exitCode = 0,
     .writesEnded = 1},
};

TEST(DesktopSession, AHostsBackButtonIsTheBackKeyAndItIsToldOfEachSave) {
    for (const HostAction& row : kHostActions) {
        SCOPED_TRACE(row.name);
        std::string error;
        const std::unique_ptr<app::DesktopSession> session = app::DesktopSession::open(headless(""), launchOf(kContent, row.replay), error);
        ASSERT_TRUE(session) << error;
        int writesEnded = 0;
        session->onSaveWriteEnded([&] { ++writesEnded; });
        ASSERT_TRUE(session->step());
        if (row.pressBack) session->pressBack();
        stepsUntilStop(*session);
        EXPECT_EQ(session->finish(), row.exitCode);
        EXPECT_EQ(writesEnded, row.writesEnded);
    }
}

}  // namespace
