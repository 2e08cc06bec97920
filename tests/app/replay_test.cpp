// Replay scripts: how lines parse, what the runner does with them against a small headless scene,
// and the trace's lines.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "app/game_hooks.h"
#include "app/replay_commands.h"
#include "app/replay_runner.h"
#include "app/replay_script.h"
#include "app/trace.h"
#include "game/register_game.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

namespace {

using app::ReplayRunner;
using testing_support::TestWorld;

// Two views on the strip with an arrow each, a frame the item bar would hold, an inactive object.
const char* kScene = R"({"objects":[
  {"name":"Managers","components":[
    {"type":"FlagManager"},
    {"type":"AudioSource"},
    {"type":"AudioManager","Source_SE":"Managers","clip":["a.wav","b.wav","c.wav"]},
    {"type":"Moves","PanelRooms":"PanelRooms","PanelItems":"PanelItems","Waku2":"Frame Two"}]},
  {"name":"PanelRooms","w":1080,"h":1920,"children":[
    {"name":"View1","w":1080,"h":1920,"children":[
      {"name":"Next","x":400,"y":-700,"w":200,"h":200,"components":[
        {"type":"Image"},{"type":"Button","onClick":["Moves.STAGE002",{"call":"Se_go.Sego","object":"Next"}]},{"type":"Se_go","noSE":2}]}]},
    {"name":"View2","x":2500,"w":1080,"h":1920,"children":[
      {"name":"Back","x":-400,"y":-700,"w":200,"h":200,"components":[{"type":"Image"},{"type":"Button","onClick":["Moves.STAGE001"]}]}]}]},
  {"name":"PanelItems","x":-2500},
  {"name":"Frame Two","x":-300,"y":800,"w":100,"h":100,"components":[
    {"type":"Image"},{"type":"Button","onClick":[{"call":"Se_go.Sego","object":"Frame Two"}]},{"type":"Se_go","noSE":1}]},
  {"name":"Hidden","active":false,"components":[{"type":"Image"}]}]})";

// Input goes straight to the world, as the SDL host's events end up doing.
class FakeHost : public app::ReplayHost {
public:
    // Keeps a reference, so the TestWorld must outlive the host; run() sees to that by making the
    // host as a local of its own.
    explicit FakeHost(TestWorld& t) : t_(t) {}
    eng::World& world() override { return t_.world; }
    // Press and release both come before the next frame is stepped, so the scene has to take a
    // whole tap within one frame.
    void tap(float x, float y) override {
        t_.world.press(x, y);
        t_.world.release();
    }
    // Only raises the device's back flag; the game meets it in the frame that follows. The string
    // returned is the reason for a failure, so an empty one means the key was delivered.
    std::string pressBack() override {
        t_.device.back = true;
        return {};
    }
    void setPaused(bool paused) override { t_.world.setPaused(paused); }
    void setNetwork(bool on) override { t_.device.network = on; }
    // A text that is not empty fails the line, and the runner puts the file and line before it:
    // `screenshot x.png` ends as "test.txt:1: no screen in this test".
    std::string screenshot(const std::string&) override { return "no screen in this test"; }
    std::vector<std::string> openedUrls() const override { return t_.app.opened; }
    bool quitRequested() const override { return t_.app.quitRequested; }
    eng::SimulatedAds* ads() override { return &t_.ads; }

private:
    TestWorld& t_;
};

// What is left of a run once its runner is gone: how it ended, the failure text, and how many
// frames run() stepped, which the tests compare with what the lines should take.
struct Outcome {
    ReplayRunner::State state;
    std::string failure;
    long frames;
};

// Runs the script as the frame loop does; `frameLimit` plays the part of --frames.
Outcome run(TestWorld& t, const std::string& script, long frameLimit = 100000) {
    // The parse is checked with EXPECT, not ASSERT, because gtest's fatal assertions can only be
    // used in a function that returns void. A script that does not parse is therefore reported and
    // the run goes on with whatever was read.
    app::ReplayScript s;
    std::string error;
    EXPECT_TRUE(app::parseReplay(script, "test.txt", s, error)) << error;
    // Made before the runner, which works through it, so that it is destroyed after the runner.
    FakeHost host(t);
    ReplayRunner runner(std::move(s), host, app::gameHooks());
    long frames = 0;
    // beforeFrame runs the script's lines up to one that needs a frame, and is asked again after
    // each frame, so expectations that follow a tap see the world after that tap's frame. The loop
    // ends when the script has passed or failed.
    while (runner.beforeFrame() == ReplayRunner::State::Running) {
        t.frames(1);
        // At the limit the loop leaves without another beforeFrame, so stopped() has to settle the
        // lines that are left. With `frames 3` and a limit of 3, the third frame completes the
        // line and ends the loop before the expectation after it has run.
        if (++frames >= frameLimit) {
            runner.stopped("--frames ran out");
            break;
        }
    }
    // The state is read after stopped(), which may have turned Running into Passed or Failed.
    return {runner.state(), runner.failure(), frames};
}

// Parsing alone, with no world: these mistakes must be found before a replay starts, so a script
// with a bad last line does not first play for minutes.
TEST(ReplayScript, BadLinesNameTheFileAndLine) {
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"jump Door", "test.txt:1: unknown command 'jump'"},
        {"# a comment\n\n  tap", "test.txt:3: 'tap' needs an object"},
        {"press Door", "test.txt:1: 'Door' is not Type.Operation"},
        {"call Moves.STAGE001 now", "test.txt:1: 'call' takes the form: call Type.Operation"},
        {"set flag 4294967379 1", "test.txt:1: a flag's index is a whole number, not '4294967379'"},
        {"wait soon", "test.txt:1: 'wait' needs seconds"},
        {"wait -1", "test.txt:1: 'wait' needs seconds"},
        {"frames 2.5", "test.txt:1: 'frames' needs a whole number"},
        {"key escape", "test.txt:1: the keys are 'key back', 'key left', 'key right', 'key down', 'key f1', 'key f5', 'key f11', 'key f12' and 'key alt+enter'"},
        {"network maybe", "test.txt:1: 'network' takes the form"},
        {"point", "test.txt:1: 'point' needs an object (PATH) or a point (X Y)"},
        {"close window now", "test.txt:1: 'close window' takes the form: close window"},
        {"expect window fullscreen yes", "test.txt:1: 'expect window fullscreen' takes the form"},
        {"expect overlay shown", "test.txt:1: 'expect overlay' takes the form"},
        {"expect pointer finger", "test.txt:1: 'expect pointer' takes the form: expect pointer hand|arrow"},
        {"expect language fr", "test.txt:1: 'expect language' takes the form: expect language en|ja|ko"},
        {"set flag 3 yes", "test.txt:1: a flag is set to 0 or 1"},
        {"set flag x 1", "test.txt:1: a flag's index is a whole number"},
        {"set score 3 1", "test.txt:1: 'set' takes the form"},
        {"expect", "test.txt:1: 'expect' needs what to expect"},
        {"expect colour Door red", "test.txt:1: cannot expect 'colour'"},
        {"expect active Door", "test.txt:1: 'expect active' takes the form"},
        {"expect active Door yes", "test.txt:1: 'expect active' ends in 0 or 1"},
        {"expect x Door left", "test.txt:1: 'expect x' ends in a number"},
        {"expect sounds 1,,2", "test.txt:1: 'expect sounds' lists effect numbers"},
        {"expect sounds 1,", "test.txt:1: 'expect sounds' lists effect numbers"},
        {"expect stored flag001 yes", "test.txt:1: a stored value is a whole number"},
        {"expect quit now", "test.txt:1: 'expect quit' takes nothing after it"},
        {"frames 1\nstart room1", "test.txt:2: 'start' names the screen the replay starts on, so it comes first"},
        {"ads video soon 1", "test.txt:1: an ad network's delay is seconds"},
        {"ads mobile 0.5 2", "test.txt:1: an ad network's fill rate is from 0 to 1"},
        {"ads tv 0 1", "test.txt:1: 'ads' takes the form: ads mobile|video|fallback DELAY FILL | ads off"},
    };
    for (const auto& c : cases) {
        app::ReplayScript s;
        std::string error;
        EXPECT_FALSE(app::parseReplay(c.script, "test.txt", s, error)) << c.script;
        // A search, not an equality, so a row may give just the start of a long message.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.script << "\n got: " << error;
    }
}

TEST(ReplayScript, PathsKeepTheirSpacesAndCommentsNeedASpaceBefore) {
    app::ReplayScript s;
    std::string error;
    // A `#` with a space before it starts a comment, so the first path loses the comment and the
    // spaces ahead of it, and the log text is cut to "bad". The `\r` of the first line falls
    // inside its comment. In the second line the last word is the expected value and the words
    // before it are one path, space included.
    ASSERT_TRUE(app::parseReplay("tap Frame Two   # the second frame\r\nexpect active Room/Left Door 1\nexpect log bad #3 here\ntap 10 20\n",
                                 "test.txt", s, error))
        << error;
    ASSERT_EQ(s.commands.size(), 4u);
    // Each command points at its row in the command table, so the verb is compared as text through
    // that row.
    EXPECT_STREQ(s.commands[0].row->verb, "tap");
    EXPECT_EQ(s.commands[0].text, "Frame Two");
    EXPECT_EQ(s.commands[1].text, "Room/Left Door");
    // `on` has more than one use: for `expect active` it is the 0 or 1 at the end of the line,
    // while for `tap` it says that x and y hold a point and there is no object to look up.
    EXPECT_TRUE(s.commands[1].on);
    // Lines are counted from 1, as the error messages print them.
    EXPECT_EQ(s.commands[1].line, 2);
    EXPECT_EQ(s.commands[2].text, "bad");
    EXPECT_TRUE(s.commands[3].on) << "a point, not an object";
    EXPECT_EQ(s.commands[3].x, 10);
    EXPECT_EQ(s.commands[3].y, 20);
}

TEST(ReplayScript, AFirstLineNamesTheStartAndTheHelpListsEveryCommand) {
    app::ReplayScript s;
    std::string error;
    ASSERT_TRUE(app::parseReplay("# from the title\nstart title\ntap NewGame\n", "test.txt", s, error)) << error;
    // `start` goes into startScene and leaves no command behind, which is why just the tap is
    // counted below. A comment ahead of it does not stop it from being the first line.
    EXPECT_EQ(s.startScene, "title");
    ASSERT_EQ(s.commands.size(), 1u);
    const std::string help = app::replayHelp();
    // Walks the table itself, so a command added there is held to appear in the help without a
    // change to this test.
    for (const app::CommandRow& row : app::replayCommands()) EXPECT_NE(help.find(row.form), std::string::npos) << row.verb;
}

TEST(ReplayScript, TheScriptAndEachPartMustBeARegularFileOfAtMostFourMiB) {
    const testing_support::TempFolder dir("replay_files");
    const std::string fifo = dir.str() + "/fifo";
    // Opening a FIFO for reading blocks until something opens it for writing, and nothing here
    // does. A loader that opened the path before looking at its kind could hang the test instead
    // of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    // Writes one file into the folder and returns its path. The stream is a temporary, closed at
    // the end of its statement, so the file is complete before any row loads it.
    auto script = [&dir](const std::string& name, const std::string& text) {
        const std::string path = dir.str() + "/" + name;
        std::ofstream(path) << text;
        return path;
    };
    // Has to be there before the rows run, as whole.txt includes it by this name. An include is
    // looked up in the folder of the script that names it, hence the bare file name.
    const std::string part = script("part.txt", "frames 1\n");
    // long.txt holds 4 x 1048576 + 1 = 4194305 newlines: one byte over the bound, and nothing else
    // wrong with it. For an included file the message starts with the including script and its
    // line, then names the part that could not be read.
    const struct {
        std::string script;
        std::string error;  // empty: it loads
    } cases[] = {
        {.script = dir.str(), .error = dir.str() + ": cannot read the replay (it is a folder, not a regular file)"},
        {.script = fifo, .error = fifo + ": cannot read the replay (it is a FIFO, not a regular file)"},
        {.script = "/dev/zero", .error = "/dev/zero: cannot read the replay (it is a device, not a regular file)"},
        {.script = script("long.txt", std::string((std::size_t{4} << 20) + 1, '\n')), .error = dir.str() + "/long.txt: cannot read the replay (longer than 4 MiB)"},
        // A regular file that says it holds nothing, and goes on and on.
        {.script = "/proc/self/pagemap", .error = "/proc/self/pagemap: cannot read the replay (longer than 4 MiB)"},
        {.script = script("fifo_part.txt", "frames 1\ninclude fifo\n"),
         .error = dir.str() + "/fifo_part.txt:2: " + fifo + ": cannot read the replay (it is a FIFO, not a regular file)"},
        {.script = script("folder_part.txt", "include scenes"), .error = "/folder_part.txt:1: " + dir.str() + "/scenes: cannot read the replay (it is a folder"},
        {.script = script("device_part.txt", "include /dev/zero"), .error = "device_part.txt:1: /dev/zero: cannot read the replay (it is a device"},
        {.script = script("endless_part.txt", "include /proc/self/pagemap"), .error = "endless_part.txt:1: /proc/self/pagemap: cannot read the replay (longer than 4 MiB)"},
        {.script = script("whole.txt", "include part.txt\ntap 1 2\n"), .error = ""},
    };
    for (const auto& c : cases) {
        app::ReplayScript s;
        std::string error;
        // The expected result is derived from the row: it loads exactly when no error text is
        // given.
        EXPECT_EQ(app::loadReplay(c.script, s, error), c.error.empty()) << c.script << ": " << error;
        // An empty text is found in any string, so for the row that loads this check holds by
        // itself and the count below does the work.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.script << "\n got: " << error;
        if (c.error.empty()) {
            // One command comes from part.txt and one from whole.txt itself; the `include` line
            // adds none of its own.
            EXPECT_EQ(s.commands.size(), 2u) << c.script;
        }
    }
}

// The replay fuzzer mutates with the words of its dictionary (tests/fuzz/replay.dict): a verb left
// out of it is one the fuzzer reaches only by chance.
TEST(ReplayScript, TheFuzzersDictionaryHoldsEveryVerb) {
    // The path comes from the build as a macro, so the test does not depend on the folder it is
    // run from.
    std::ifstream in(KH_REPLAY_DICT);
    ASSERT_TRUE(in) << KH_REPLAY_DICT << ": cannot be read";
    std::set<std::string> words;
    // Takes only lines that are one quoted word, so `"tap"` gives tap, and comments and blank
    // lines drop out. The length is tested first because front() and back() must not be called on
    // an empty line, and because a lone quote would otherwise count as both ends.
    for (std::string line; std::getline(in, line);)
        if (line.size() >= 2 && line.front() == '"' && line.back() == '"') words.insert(line.substr(1, line.size() - 2));
    // Gathers the missing verbs into one string, so a single failure names them all and not just
    // the first.
    std::string missing;
    for (const app::CommandRow& row : app::replayCommands())
        if (!words.count(row.verb)) missing += (missing.empty() ? "" : ", ") + std::string(row.verb);
    EXPECT_EQ(missing, "") << KH_REPLAY_DICT << " lacks these verbs of the replay command table";
}

TEST(ReplayRunner, LinesPassOrNameWhatWasExpectedAndFound) {
    // A scene position counts from the middle of the display with y upwards; a tap's point counts
    // from the top left with y downwards. Next at (400, -700) is therefore at (540 + 400, 960 +
    // 700) = (940, 1660), the point one row taps. Back sits in View2 at x 2500, so its centre is
    // at 540 + 2500 - 400 = 2640, off the display until the strip has moved to -2500. `expect
    // sounds` uses up what it reads: a second one straight after finds "-".
    const struct {
        const char* script;
        const char* failure;  // empty: the script passes
    } cases[] = {
        {"tap Next\nexpect x PanelRooms -2500\nexpect sounds 2\ntap Back\nexpect x Moves.PanelRooms 0\nexpect sounds -", ""},
        {"tap 940 1660\nexpect x View1 0\nexpect x PanelRooms -2500", ""},
        {"tap Moves.Waku2\ntap AudioManager.Source_SE\nexpect sounds 1", ""},
        {"press Moves.STAGE002\nexpect x PanelRooms -2500\npress Moves.STAGE001\nexpect x PanelRooms 0", ""},
        {"call Moves.STAGE002\nexpect x PanelRooms -2500", ""},
        {"set flag 7 1\nexpect flag 7 1\nexpect flag 8 0\ncall Moves.Save\nexpect stored flag007 1\nexpect stored flag008 0", ""},
        {"expect active Hidden 0\nexpect active PanelRooms/View2/Back 1\nnetwork off\nexpect scene test", ""},
        {"tap Back", "test.txt:1: 'Back' is off the display (its centre is at (2640, 1660))"},
        {"tap Hidden", "test.txt:1: 'Hidden' is inactive"},
        {"tap Nowhere", "test.txt:1: no object 'Nowhere' in scene 'test'"},
        {"tap Moves.Waku3", "test.txt:1: Moves.Waku3 points at nothing"},
        {"tap Moves.Nope", "test.txt:1: Moves has no reference field 'Nope'"},
        {"tap 2000 10", "test.txt:1: (2000, 10) is off the 1080 x 1920 display"},
        {"\n# the strip has not moved\nexpect x PanelRooms 5", "test.txt:3: expected the x of 'PanelRooms' to be 5, found 0"},
        {"press Moves.STAGE001", "test.txt:1: every Button wired to 'Moves.STAGE001' is inactive, not interactable or off the display"},
        {"press Moves.STAGE050", "test.txt:1: no Button is wired to 'Moves.STAGE050'"},
        {"call Moves.STAGE999", "test.txt:1: Moves has no operation 'STAGE999'"},
        {"call BgmManager.SetVolume", "test.txt:1: BgmManager.SetVolume needs a value, which 'call' cannot pass"},
        {"call BgmManager.BgmPlay", "test.txt:1: no active BgmManager component in scene 'test'"},
        {"tap Next\ntap Back\nexpect sounds 2,2", "test.txt:3: expected sounds 2,2, found 2"},
        {"tap Next\nexpect sounds 2\nexpect sounds 2", "test.txt:3: expected sounds 2, found -"},
        {"set flag 300 1", "test.txt:1: progress flag index 300 is outside 0 ... 255"},
        {"expect consent 0 0", "test.txt:1: no active GdManager in scene 'test'"},
        {"expect flag 7 1", "test.txt:1: expected flag 7 to be 1, found 0"},
        {"expect stored flag007 1", "test.txt:1: expected 'flag007' stored as 1, found nothing stored under it"},
        {"expect active Hidden 1", "test.txt:1: expected 'Hidden' to be active, found it inactive"},
        {"expect scene elsewhere", "test.txt:1: expected scene 'elsewhere', found 'test'"},
        {"expect quit", "test.txt:1: expected the game to have quit, it has not"},
        {"expect url example.org", "test.txt:1: expected an opened address containing 'example.org', found none opened"},
        {"expect log no such thing", "test.txt:1: expected an error line containing 'no such thing', found no error lines"},
        {"screenshot x.png", "test.txt:1: no screen in this test"},
        {"expect language en", ""},
        {"expect language ko", "test.txt:1: expected the game in 'ko', found it in 'en'"},
        {"close window", "test.txt:1: this run has no window to close"},
        {"expect window fullscreen 0", "test.txt:1: this run has no window"},
        {"expect overlay 0", "test.txt:1: this run has no debug overlay"},
        {"point Next", "test.txt:1: this run has no mouse pointer"},
        {"point Hidden", "test.txt:1: 'Hidden' is inactive"},
        {"expect pointer arrow", "test.txt:1: this run has no mouse pointer"},
        {"key left", "test.txt:1: this run has no keyboard"},
    };
    for (const auto& c : cases) {
        // Every row gets a new world, since the rows move the strip, set flags and play sounds
        // that would spoil the next one. registerGame must be passed in for the scene's game
        // components, such as Moves and Se_go, to be known.
        TestWorld t{game::registerGame};
        t.load(kScene);
        const Outcome o = run(t, c.script);
        // An empty failure text marks a row whose script has to pass; the state is checked as well
        // as the text, so a failing row cannot slip by with a stray message.
        if (*c.failure == '\0') {
            EXPECT_EQ(o.state, ReplayRunner::State::Passed) << c.script << "\n failed: " << o.failure;
        } else {
            EXPECT_EQ(o.state, ReplayRunner::State::Failed) << c.script;
            EXPECT_NE(o.failure.find(c.failure), std::string::npos) << c.script << "\n got: " << o.failure;
        }
    }
}

TEST(ReplayRunner, FramesWaitsAndTheEndOfTheLoop) {
    // One world serves every run of this test, so what a run does to it is still there for the
    // next. The later scripts only ask for the scene's name, which the first tap does not change.
    TestWorld t{game::registerGame};
    t.load(kScene);
    // Each input line takes one frame; wait rounds to whole frames of 1/60 s.
    Outcome o = run(t, "tap Next\nwait 0.5\nframes 3\nwait 0\nexpect scene test");
    EXPECT_EQ(o.state, ReplayRunner::State::Passed) << o.failure;
    // The tap takes 1 frame, half a second is 0.5 x 60 = 30, and `frames 3` takes 3; `wait 0` and
    // the expectation add nothing, which makes 34.
    EXPECT_EQ(o.frames, 1 + 30 + 3);

    // Stopped by a frame limit: in the middle of a line, or with only expectations left to run.
    o = run(t, "frames 10\nexpect scene test", 3);
    // The limit of 3 falls inside a line that wants 10 frames, so the line had started: "was done"
    // here, as against "ran" below for a line that had not begun.
    EXPECT_EQ(o.failure, "test.txt:1: --frames ran out before this line was done");
    // Here the limit falls exactly where the line is complete. Only an expectation is left, which
    // needs no frame, so it is still run and decides the result: it passes here and fails in the
    // next run.
    o = run(t, "frames 3\nexpect scene test", 3);
    EXPECT_EQ(o.state, ReplayRunner::State::Passed) << o.failure;
    o = run(t, "frames 3\nexpect scene elsewhere", 3);
    EXPECT_EQ(o.failure, "test.txt:2: expected scene 'elsewhere', found 'test'");
    // A tap needs a frame of its own and none is left, so it fails without being tried.
    o = run(t, "frames 3\ntap Next", 3);
    EXPECT_EQ(o.failure, "test.txt:2: --frames ran out before this line ran");

    // Once the game has quit, expectations still run and anything that needs a frame fails, a try
    // too, whatever it tries; a wait or frames of none still runs.
    t.app.quit();
    // The runs from here on follow the quit above. The world is shared and stays quit, so a case
    // that needs a running game has to go before this point.
    o = run(t, "expect quit\nframes 1");
    EXPECT_EQ(o.failure, "test.txt:2: the game has quit, so this line cannot run");
    o = run(t, "expect quit\ntry expect scene test");
    EXPECT_EQ(o.failure, "test.txt:2: the game has quit, so this line cannot run");
    EXPECT_EQ(run(t, "expect quit\nwait 0\nframes 0\nexpect scene test").state, ReplayRunner::State::Passed);
}

// What a row of the command table says a line takes (framesOf, which the soak counts its game time
// by) is what the runner gives it.
TEST(ReplayRunner, EachLineTakesTheFramesItsRowSays) {
    // Frame counts follow from steps of 1/60 s: 0.5 s is 30, 0.25 s is 15, and 0.01 s is 0.6 of a
    // frame, which rounds to 1. framesOf sees only the line and not the scene, so it reads `try
    // tap Nowhere` as 1 frame, while the runner finds no such object and steps none.
    const struct {
        const char* line;
        long frames;      // the frames the runner steps
        long asRead = -1;  // framesOf, where it differs: a try that does not hold takes none
    } cases[] = {
        {.line = "tap Next", .frames = 1},
        {.line = "tap 940 1660", .frames = 1},
        {.line = "press Moves.STAGE002", .frames = 1},
        {.line = "call Moves.STAGE002", .frames = 1},
        {.line = "key back", .frames = 1},
        {.line = "pause", .frames = 1},
        {.line = "resume", .frames = 1},
        {.line = "wait 0.5", .frames = 30},
        {.line = "wait 0.01", .frames = 1},
        {.line = "wait 0", .frames = 0},
        {.line = "frames 7", .frames = 7},
        {.line = "frames 0", .frames = 0},
        {.line = "try press Moves.STAGE002", .frames = 1},
        {.line = "try wait 0.25", .frames = 15},
        {.line = "try expect scene test", .frames = 0},
        {.line = "try tap Nowhere", .frames = 0, .asRead = 1},
        {.line = "network off", .frames = 0},
        {.line = "set flag 7 1", .frames = 0},
        {.line = "expect scene test", .frames = 0},
    };
    for (const auto& c : cases) {
        TestWorld t{game::registerGame};
        t.load(kScene);
        const Outcome o = run(t, c.line);
        // Passed holds for the failed try too: a try that does not succeed is skipped and does not
        // end the replay.
        EXPECT_EQ(o.state, ReplayRunner::State::Passed) << c.line << "\n failed: " << o.failure;
        EXPECT_EQ(o.frames, c.frames) << c.line;
        // Parsed a second time because run() moves its own script into the runner and keeps none
        // of it.
        app::ReplayScript s;
        std::string error;
        ASSERT_TRUE(app::parseReplay(c.line, "test.txt", s, error)) << error;
        // The step passed in has to be the one the runner's frames use, or the waits would come
        // out as different counts. A negative asRead means that the two counts agree.
        EXPECT_EQ(app::framesOf(s.commands.at(0), 1.0 / 60), c.asRead < 0 ? c.frames : c.asRead) << c.line;
    }
}

TEST(ReplayRunner, OpenedAddressesAndErrorLines) {
    TestWorld t{game::registerGame};
    t.load(kScene);
    // Opened and logged before any runner exists: the expectations look at what the world has
    // gathered so far, not only at what came after the replay began.
    t.app.openUrl("https://example.org/more-games");
    t.log.error("Something: went wrong");
    EXPECT_EQ(run(t, "expect url example.org\nexpect log went wrong").state, ReplayRunner::State::Passed);
    // The same world again, so the address opened above is still the last one and appears in the
    // failure.
    const Outcome o = run(t, "expect url other.net");
    EXPECT_EQ(o.failure, "test.txt:1: expected the last opened address to contain 'other.net', found 'https://example.org/more-games'");
}

TEST(Trace, OneLinePerEventWithFrameAndTime) {
    const std::string path = testing::TempDir() + "trace_test.txt";
    std::string error;
    {
        TestWorld t{game::registerGame};
        auto trace = app::Trace::open(path, error);
        ASSERT_TRUE(trace) << error;
        // Attached before the load, so that the scene's own event, at frame 0, is in the trace.
        app::Trace::attach(trace, t.world, t.log);
        t.load(kScene);
        t.frames(2);
        // The tap's sound is recorded at frame 2, and the tap then steps a frame, so the events
        // below carry frame 3. Times are the frame over 60: 2 / 60 = 0.033 and 3 / 60 = 0.050.
        t.tapObject("Next");
        // The line break inside the text must come out as a space, or one event would spread over
        // two lines and a reader going line by line would take the second for an event.
        t.log.error("AudioManager: sound 9 is not in the\nclip table");
        t.world.emit("ad", "banner shown");
        // An event with no text ends right after its kind, with no space left behind it.
        t.world.emit("quit", "");
        // Let go of while the world and the log it listens to still exist. The block then ends
        // both trace and world before the file is read back.
        trace->detach();
    }
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(),
              "0 0.000 scene test\n"
              "2 0.033 sound 2\n"
              "3 0.050 error AudioManager: sound 9 is not in the clip table\n"
              "3 0.050 ad banner shown\n"
              "3 0.050 quit\n");
    std::remove(path.c_str());
    // A path that cannot be opened gives an empty result and a message that starts with the path,
    // rather than a trace that drops its lines.
    EXPECT_FALSE(app::Trace::open("/no/such/folder/trace.txt", error));
    EXPECT_NE(error.find("/no/such/folder/trace.txt: cannot write the trace"), std::string::npos) << error;
}

TEST(Trace, OnlyARegularFileAndALineThatCannotBeWrittenIsReported) {
    const testing_support::TempFolder dir("trace_files");
    const std::string fifo = dir.str() + "/fifo";
    // Opening a FIFO for writing can block as well when nothing reads it, so the refusal has to
    // come from looking at its kind.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    const struct {
        std::string path;
        const char* why;
    } refused[] = {
        {.path = fifo, .why = "it is a FIFO, not a regular file"},
        {.path = "/dev/full", .why = "it is a device, not a regular file"},
        {.path = dir.str(), .why = "it is a folder, not a regular file"},
    };
    std::string error;
    for (const auto& r : refused) {
        EXPECT_FALSE(app::Trace::open(r.path, error)) << r.path;
        // Compared whole, unlike most messages in these tests: path, complaint and reason have no
        // other text around them.
        EXPECT_EQ(error, r.path + ": cannot write the trace (" + r.why + ")");
    }

    // The disk fills up while the game runs: it plays on, and the trace says so when it closes.
    constexpr rlim_t kRoom = 8;  // less than the first line
    const std::string path = dir.str() + "/trace.txt";
    TestWorld t{game::registerGame};
    auto trace = app::Trace::open(path, error);
    ASSERT_TRUE(trace) << error;
    app::Trace::attach(trace, t.world, t.log);
    {
        // The first line, "0 0.000 scene test" and its newline, is 19 bytes, so a limit of 8 cuts
        // it short. The limit lives only in this block, so files written after it are not held to
        // it.
        const testing_support::FileSizeLimit limit(kRoom);
        t.load(kScene);
        t.frames(2);
    }
    trace->detach();
    // The limit is already lifted here, so the trace must have kept the error from the time of the
    // write: finish returns false and gives the reason the system gave then, EFBIG, file too
    // large.
    EXPECT_FALSE(trace->finish(error));
    EXPECT_EQ(error, path + ": cannot write the trace (" + std::strerror(EFBIG) + ")");
}


}  // namespace
