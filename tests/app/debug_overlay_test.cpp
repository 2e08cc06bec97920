// The debug overlay over a small game screen: what it lists for a given world, what its clicks and
// keys do, and F5's reload, which keeps the flags and survives a broken scene file.

#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>

#include "app/debug_overlay/desktop_overlay.h"
#include "app/debug_overlay/debug_overlay.h"
#include "app/debug_overlay/keyhole_overlay.h"
#include "app/debug_overlay/screenshot_file.h"
#include "game/register_game.h"
#include "game/rooms/moves.h"
#include "game/state/flag_manager.h"
#include "game/state/flags.h"
#include "game/state/gd_manager.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

namespace {

using app::DebugOverlay;
using app::OverlayKey;
using app::PanelCell;
using testing_support::TempFolder;
using testing_support::TestWorld;

// Builds a DebugOverlay over a real game world and checks both sides of it: the panel's lines and
// cells against state set through the managers, and the managers and view strip after presses and
// keys. The scene here is the smallest that gives the overlay all it reads: the two managers, and
// a Moves wired to its two strips by name. The fixture loads it from memory, while the reload test
// writes it to a temporary content folder because reloading reads the file again. The last tests
// need no world and check screenshot names and the mapping from SDL keys.
constexpr const char* kScreen = R"({"objects":[
  {"name":"Managers","components":[{"type":"FlagManager"},{"type":"GdManager"}]},
  {"name":"PanelRooms"},
  {"name":"PanelItems","x":-2500},
  {"name":"Game","components":[{"type":"Moves","PanelRooms":"PanelRooms","PanelItems":"PanelItems"}]}]})";

struct Fixture : ::testing::Test {
    TestWorld t{game::registerGame};
    void SetUp() override { t.load(kScreen, "screen"); }
    bool flag(int i) { return game::FlagManager::Instance(t.world).get(i); }
    void setFlag(int i, bool v) { game::FlagManager::Instance(t.world).set(i, v); }
    // Finds a cell by what it does, not by where it is drawn. Table 0 holds the FlagManager's
    // flags and table 1 the GdManager's consent flags, so index 0 or 1 alone would be ambiguous.
    // The result points into the panel's own cells, so look it up again after a press.
    static const PanelCell* cell(const DebugOverlay& in, PanelCell::Action a, int index, int table = 0) {
        for (const PanelCell& c : in.panel().cells)
            if (c.action == a && c.index == index && c.table == table) return &c;
        return nullptr;
    }
    static const PanelCell* flagCell(const DebugOverlay& in, int index, int table = 0) { return cell(in, PanelCell::Action::ToggleFlag, index, table); }
    // A null cell fails here, but ASSERT_NE leaves only this helper and the calling test runs on.
    static void click(DebugOverlay& in, const PanelCell* c) {
        ASSERT_NE(c, nullptr);
        // The rectangle is copied before the press, so nothing here reads the cell once the press
        // may have changed the panel.
        const eng::Rect r = c->rect;
        EXPECT_TRUE(in.press(r.centreX(), r.centreY()));
    }
    // Returns a readable text when no line matches, so a missing line shows up as a failed
    // comparison instead of a null dereference.
    static std::string line(const DebugOverlay& in, const std::string& prefix) {
        const app::PanelLine* l = in.panel().lineStarting(prefix);
        return l ? l->text : "(no line starting '" + prefix + "')";
    }
};

// Three flags are set in the FlagManager (14, 81 and 200), hence "3 of 256 set"; the consent flag
// lives in the other table and is not counted. Sound 8 is emitted before sound 1, so the
// newest-first line starts with 1.
TEST_F(Fixture, ListsWhatIsInFrontTheSoundsAndTheFlagsByName) {
    game::Moves& moves = *t.world.findActive<game::Moves>();
    moves.showView(3);
    moves.showCloseUp(2, 3);
    setFlag(game::Flag::selected(4), true);
    setFlag(game::Flag::Item3HalfTaken, true);
    setFlag(200, true);  // set, but no flag of the game's
    game::GdManager::Instance(t.world).set(game::Consent::NonPersonal, true);
    DebugOverlay in(t.world, app::keyholeOverlayGame(), true);
    t.world.emit("sound", "8");
    t.world.emit("sound", "1");
    // Both sounds have been emitted by now, so the panel read below must list them.
    in.refresh();

    EXPECT_EQ(line(in, "Debug"), "Debug: scene 'screen'   (F1 hides, F5 reloads the scene, F12 screenshot)");
    EXPECT_EQ(line(in, "View"), "View 3   close-up ITEM2_3   selected item 4");
    EXPECT_EQ(line(in, "Sounds"), "Sounds, newest first: 1 ItemObtained, 8 Click");
    EXPECT_EQ(line(in, "Progress flags"), "Progress flags (3 of 256 set; click one to turn it over)");

    struct Listed {
        int table, index;
        const char* label;  // null: not listed
        bool on, named;
    };
    // A flag is listed if the game names it or if it is set: Held1 is off but named, 200 is on but
    // has only its number for a label, and 50 is neither and so has no cell. Numbers are padded to
    // three digits, as in "001 Held1".
    const Listed rows[] = {
        {.table = 0, .index = game::Flag::Item3HalfTaken, .label = "081 Item3HalfTaken", .on = true, .named = true},
        {.table = 0, .index = game::Flag::held(1), .label = "001 Held1", .on = false, .named = true},
        {.table = 0, .index = game::Flag::selected(4), .label = "014 Selected4", .on = true, .named = true},
        {.table = 0, .index = 200, .label = "200", .on = true, .named = false},
        {.table = 0, .index = 50, .label = nullptr, .on = false, .named = false},  // neither in use nor set
        {.table = 1, .index = game::Consent::StepDone, .label = "000 StepDone", .on = false, .named = true},
        {.table = 1, .index = game::Consent::NonPersonal, .label = "001 NonPersonal", .on = true, .named = true},
    };
    for (const Listed& r : rows) {
        const PanelCell* c = flagCell(in, r.index, r.table);
        // A row without a label expects no cell at all, so it must skip the checks below, which
        // dereference the cell.
        if (!r.label) {
            EXPECT_EQ(c, nullptr) << "flag " << r.index << " is listed";
            continue;
        }
        ASSERT_NE(c, nullptr) << r.label;
        EXPECT_EQ(c->label, r.label);
        EXPECT_EQ(c->on, r.on) << r.label;
        EXPECT_EQ(c->named, r.named) << r.label;
    }
    const PanelCell* three = cell(in, PanelCell::Action::JumpToView, 3);
    ASSERT_NE(three, nullptr);
    EXPECT_TRUE(three->on);
    EXPECT_NE(cell(in, PanelCell::Action::JumpToView, game::Moves::kViews), nullptr);
    // Everything lies on the panel, which lies on the canvas.
    const eng::Rect box = in.panel().box;
    // Only top and bottom are compared, with 1920 as the canvas height; a cell may touch the edge
    // of the box.
    EXPECT_LE(box.y + box.h, 1920.0f);
    for (const PanelCell& c : in.panel().cells) EXPECT_TRUE(c.rect.y >= box.y && c.rect.y + c.rect.h <= box.y + box.h) << c.label;
}

TEST_F(Fixture, ClicksAndKeysTurnFlagsOverAndJump) {
    DebugOverlay in(t.world, app::keyholeOverlayGame(), true);
    // Reads the strip's position afresh at each call, so the same lambda serves before and after a
    // jump.
    auto viewX = [&] { return t.obj("PanelRooms").localPosition().x; };

    click(in, flagCell(in, game::Flag::Item5Used));
    EXPECT_TRUE(flag(game::Flag::Item5Used));
    // The cell is looked up again after the click, without a refresh() in between: the press
    // itself has to bring the panel up to date.
    EXPECT_TRUE(flagCell(in, game::Flag::Item5Used)->on) << "the panel shows the flag as it now is";
    click(in, flagCell(in, game::Flag::Item5Used));
    EXPECT_FALSE(flag(game::Flag::Item5Used));
    click(in, flagCell(in, game::Consent::StepDone, 1));
    EXPECT_TRUE(game::GdManager::Instance(t.world).get(game::Consent::StepDone));

    click(in, cell(in, PanelCell::Action::JumpToView, 12));
    EXPECT_EQ(viewX(), game::viewX(12));

    struct Typed {
        std::vector<std::pair<OverlayKey, int>> keys;
        int view;            // where the strip is after them
        const char* status;  // the status line says
    };
    // The rows run in order on one overlay, and each depends on the one before. Enter must clear
    // the typed digits, or the second row would carry on from 47. There 5, 9, Backspace, 3 leaves
    // 53. The third types 130, past the last view 120, so the strip stays at the second row's 53.
    const Typed cases[] = {
        {.keys = {{OverlayKey::Digit, 4}, {OverlayKey::Digit, 7}, {OverlayKey::Enter, 0}}, .view = 47, .status = "view 47 is in front"},
        {.keys = {{OverlayKey::Digit, 5}, {OverlayKey::Digit, 9}, {OverlayKey::Backspace, 0}, {OverlayKey::Digit, 3}, {OverlayKey::Enter, 0}},
         .view = 53, .status = "view 53 is in front"},
        {.keys = {{OverlayKey::Digit, 1}, {OverlayKey::Digit, 3}, {OverlayKey::Digit, 0}, {OverlayKey::Enter, 0}},
         .view = 53, .status = "there is no view 130 (views run from 1 to 120)"},
    };
    for (const Typed& c : cases) {
        // Each key must report that it was taken, the Enter that asks for a view out of range
        // included.
        for (auto [key, digit] : c.keys) EXPECT_TRUE(in.key(key, digit));
        EXPECT_EQ(viewX(), game::viewX(c.view)) << c.status;
        EXPECT_EQ(in.status(), c.status);
    }

    // Pressed outside the panel, the game gets the press; hidden, the debug overlay takes no press and
    // no digit, but its own keys still work.
    EXPECT_FALSE(in.press(540, 10));
    EXPECT_TRUE(in.key(OverlayKey::Toggle));
    EXPECT_FALSE(in.shown());
    // The middle of the 1080 by 1920 canvas, pressed while the panel is hidden.
    EXPECT_FALSE(in.press(540, 960));
    EXPECT_FALSE(in.key(OverlayKey::Digit, 5));
    EXPECT_FALSE(in.key(OverlayKey::Other));
    int shots = 0;
    // The overlay takes the picture through this callback, so the test counts calls and writes no
    // file.
    in.screenshot = [&] { return "shot " + std::to_string(++shots); };
    EXPECT_TRUE(in.key(OverlayKey::Screenshot));
    EXPECT_EQ(shots, 1);
}

// The scene has neither Moves nor managers. The panel still has its View and flags lines, which
// say what is absent, and the two actions return the reason as text.
TEST(DebugOverlay, SaysSoWhereASceneHasNoViewsOrFlags) {
    TestWorld t{game::registerGame};
    t.load(R"({"objects":[{"name":"Plain"}]})", "plain");
    DebugOverlay in(t.world, app::keyholeOverlayGame(), true);
    EXPECT_EQ(in.panel().lineStarting("View")->text, "View none   close-up none   selected item none");
    EXPECT_EQ(in.panel().lineStarting("Progress flags")->text, "Progress flags: no active FlagManager in scene 'plain'");
    EXPECT_EQ(in.jumpToView(5), "scene 'plain' has no views (no active Moves with its strips)");
    EXPECT_EQ(in.toggleFlag(0, 3), "no active FlagManager in scene 'plain'");
}

TEST(DebugOverlay, ReloadKeepsTheFlagsAndABrokenFileKeepsTheSceneThatRuns) {
    TempFolder content("overlay_reload");
    content.writeScene("screen", kScreen);
    TestWorld t{game::registerGame};
    // The content folder has to be set before the first load, since that load and the later
    // reloads find scenes/screen.json through it.
    t.world.setContentDir(content.str());
    ASSERT_TRUE(t.world.loadSceneNow("screen"));
    game::FlagManager::Instance(t.world).set(game::Flag::Item2Used, true);
    DebugOverlay in(t.world, app::keyholeOverlayGame(), true);
    int reloads = 0;
    // Counts completed reloads only: it must stay 0 after the broken file and reach 1 after the
    // good one.
    in.onReload = [&] { ++reloads; };

    // A broken file: one error line naming it, and the scene plays on as it was.
    content.writeScene("screen", R"({"objects":[{"name":"Game", "components":[{"type":"Moves",}]}]})");
    // The trailing comma after "Moves" makes the file invalid JSON. The log size is kept so that
    // exactly one new line can be demanded.
    const size_t before = t.log.lines().size();
    // The key counts as taken even though the reload fails; the failure is told through the log
    // and the status line.
    EXPECT_TRUE(in.key(OverlayKey::Reload));
    EXPECT_EQ(reloads, 0);
    ASSERT_EQ(t.log.lines().size(), before + 1);
    EXPECT_NE(t.log.lines().back().find(content.str() + "/scenes/screen.json"), std::string::npos) << t.log.lines().back();
    EXPECT_EQ(t.world.sceneName(), "screen");
    EXPECT_NE(t.world.find("PanelRooms"), nullptr);
    EXPECT_NE(in.status().find("did not reload"), std::string::npos);
    // Running a frame shows that the old scene still works and was not left half torn down.
    t.frames(1);

    // A good file replaces the scene; the flags stay.
    content.writeScene("screen", std::string(R"({"objects":[{"name":"NewThing"},)") + (kScreen + std::string(kScreen).find('[') + 1));
    // The file now holds kScreen with NewThing spliced in just after the first '[', the one
    // opening the objects array, so finding NewThing proves that the new file was read.
    EXPECT_TRUE(in.reload());
    EXPECT_EQ(reloads, 1);
    EXPECT_NE(t.world.find("NewThing"), nullptr);
    t.frames(1);
    EXPECT_TRUE(game::FlagManager::Instance(t.world).get(game::Flag::Item2Used));
    // Still one line more than before the broken file: the good reload logged nothing.
    EXPECT_EQ(t.log.lines().size(), before + 1);
}

TEST(DebugOverlay, ScreenshotsAreNamedByTheTimeAndNeverOverwrite) {
    TempFolder folder("overlay_shots");
    std::tm when{};
    // tm_year counts from 1900 and tm_mon from 0, so month 11 is the 12 in the expected name.
    when.tm_year = 2024 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 23;
    when.tm_hour = 17;
    when.tm_min = 4;
    when.tm_sec = 5;
    // A negative value lets mktime work out whether daylight saving applies, so the hour stays 17
    // in the machine's own time zone.
    when.tm_isdst = -1;
    const std::time_t t = std::mktime(&when);
    const std::string first = app::screenshotFile(folder.str(), t);
    EXPECT_EQ(first, folder.str() + "/keyhole-hours-2024-12-23-17-04-05.png");
    // Creating the first file takes its name, so asking again for the same second has to give the
    // "-2" name.
    std::ofstream(first) << "taken";
    EXPECT_EQ(app::screenshotFile(folder.str(), t), folder.str() + "/keyhole-hours-2024-12-23-17-04-05-2.png");
}

TEST(DebugOverlay, DesktopKeysMeanWhatTheyShould) {
    struct Row {
        int key;
        OverlayKey meaning;
        int digit;
    };
    // Both ends of the keypad are here because SDL numbers its keys 1 to 9 and then 0, so
    // subtracting KP_0 would not give the digit.
    const Row rows[] = {
        {.key = SDLK_F1, .meaning = OverlayKey::Toggle, .digit = 0},       {.key = SDLK_F5, .meaning = OverlayKey::Reload, .digit = 0},
        {.key = SDLK_F12, .meaning = OverlayKey::Screenshot, .digit = 0},  {.key = SDLK_7, .meaning = OverlayKey::Digit, .digit = 7},
        {.key = SDLK_KP_0, .meaning = OverlayKey::Digit, .digit = 0},      {.key = SDLK_KP_9, .meaning = OverlayKey::Digit, .digit = 9},
        {.key = SDLK_KP_ENTER, .meaning = OverlayKey::Enter, .digit = 0},  {.key = SDLK_ESCAPE, .meaning = OverlayKey::Other, .digit = 0},
    };
    for (const Row& r : rows) {
        // Starts at a value no digit has, so a Digit row passes only if overlayKey wrote the
        // number.
        int digit = -1;
        EXPECT_EQ(app::overlayKey(r.key, digit), r.meaning) << SDL_GetKeyName(r.key);
        if (r.meaning == OverlayKey::Digit) {
            EXPECT_EQ(digit, r.digit) << SDL_GetKeyName(r.key);
        }
    }
}

}  // namespace
