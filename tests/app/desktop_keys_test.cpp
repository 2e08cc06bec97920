// The desktop's keys: what each press means, what the arrow keys press in a small room (only what a
// finger could press: never a control that is covered, off the screen, inactive or dead), and the
// key list of --help.

#include <gtest/gtest.h>

#include <SDL.h>

#include "app/arrow_keys.h"
#include "app/desktop_keys.h"
#include "app/game_hooks.h"
#include "engine/ui/button.h"
#include "game/register_game.h"
#include "game/rooms/moves.h"
#include "support/test_world.h"

namespace {

using app::ArrowKey;
using app::PlayerKey;
using testing_support::TestWorld;

// Checks the desktop keys in two layers. The first tests look only at tables: which SDL key and
// modifier give which PlayerKey, and whether the help text names each of them. The later ones load
// a small room and ask arrowKeyControl which button an arrow key would press, then let
// pressArrowKey press it. That press takes effect only when the next frame runs, so those tests
// step the world before they look at the view strip.
TEST(DesktopKeys, EachKeyMeansWhatTheTableSays) {
    const struct {
        int key;
        int mods;
        // Empty for a key that is not the player's, which leaves it free for the debug overlay.
        std::optional<PlayerKey> meaning;
    } rows[] = {
        {.key = SDLK_F11, .mods = KMOD_NONE, .meaning = PlayerKey::Fullscreen},
        {.key = SDLK_RETURN, .mods = KMOD_LALT, .meaning = PlayerKey::Fullscreen},
        {.key = SDLK_RETURN, .mods = KMOD_RALT, .meaning = PlayerKey::Fullscreen},
        {.key = SDLK_RETURN, .mods = KMOD_NONE, .meaning = std::nullopt},  // the debug overlay's Enter
        {.key = SDLK_ESCAPE, .mods = KMOD_NONE, .meaning = PlayerKey::Back},
        {.key = SDLK_LEFT, .mods = KMOD_NONE, .meaning = PlayerKey::Left},
        {.key = SDLK_RIGHT, .mods = KMOD_NONE, .meaning = PlayerKey::Right},
        {.key = SDLK_DOWN, .mods = KMOD_NONE, .meaning = PlayerKey::Down},
        {.key = SDLK_UP, .mods = KMOD_NONE, .meaning = std::nullopt},
        {.key = SDLK_F1, .mods = KMOD_NONE, .meaning = std::nullopt},  // the debug overlay's
        {.key = SDLK_F12, .mods = KMOD_NONE, .meaning = std::nullopt},
    };
    for (const auto& r : rows) EXPECT_EQ(app::playerKey(r.key, r.mods), r.meaning) << SDL_GetKeyName(r.key) << " mods " << r.mods;
}

TEST(DesktopKeys, HelpListsEveryKey) {
    const std::string help = app::keysHelp();
    // The two spaces before the name and the one after it make the match exact: without the last
    // one, "F1" would also be found in the lines for F11 and F12.
    for (const app::PlayerKeyRow& row : app::playerKeys()) EXPECT_NE(help.find(std::string("  ") + row.name + " "), std::string::npos) << row.name;
    for (const char* overlayKey : {"F1", "F5", "F12"}) EXPECT_NE(help.find(std::string("  ") + overlayKey + " "), std::string::npos) << overlayKey;
}

// Two walls with their arrows and a close view with its way back, on the view strip, as the game's
// scenes make them; a window rests off to the side.
constexpr const char* kRoom = R"({"objects":[
  {"name":"PanelRooms","children":[
    {"name":"View001","w":1080,"h":1300,"components":[{"type":"Image"}],"children":[
      {"name":"View001Left","x":-440,"w":150,"h":220,"components":[{"type":"Image"},{"type":"Button","onClick":["Moves.STAGE004"]}]},
      {"name":"View001Right","x":440,"w":150,"h":220,"components":[{"type":"Image"},{"type":"Button","onClick":["Moves.STAGE002"]}]},
      {"name":"Clock","x":210,"y":260,"w":220,"h":220,"components":[{"type":"Image"},{"type":"Button","onClick":["Moves.STAGE006"]}]}]},
    {"name":"View002","x":2500,"w":1080,"h":1300,"components":[{"type":"Image"}],"children":[
      {"name":"View002Left","x":-440,"w":150,"h":220,"components":[{"type":"Image"},{"type":"Button","onClick":["Moves.STAGE001"]}]}]},
    {"name":"View006","x":12500,"w":1080,"h":1300,"components":[{"type":"Image"}],"children":[
      {"name":"View006Back","y":-560,"w":360,"h":120,"components":[{"type":"Image"},{"type":"Button","onClick":["Moves.STAGE001"]}]}]}]},
  {"name":"PanelItems","x":-2500},
  {"name":"Game","components":[{"type":"Moves","PanelRooms":"PanelRooms","PanelItems":"PanelItems"}]},
  {"name":"Menu","x":3000,"w":1080,"h":1300,"components":[{"type":"Image"}]}]})";

// Each test gets a fresh room with view 1 in front. The views rest 2500 apart on the strip, so
// views 2 and 6 are loaded and active but off the screen.
struct ArrowKeys : ::testing::Test {
    TestWorld t{game::registerGame};
    app::GameHooks hooks = app::gameHooks();
    void SetUp() override {
        t.load(kRoom, "room1");
        // One frame runs before any key is asked about, so the room has been through an update.
        t.frames(1);
    }
    // Gives the control's name, or "nothing" for null, so that a failure says which button was
    // chosen. An empty covered function means the app shows nothing over the game.
    std::string pressed(ArrowKey key, const app::CoveredByApp& covered = {}) {
        const eng::Button* b = app::arrowKeyControl(t.world, hooks, key, covered);
        return b ? b->object().name() : "nothing";
    }
    float viewX() { return t.obj("PanelRooms").localPosition().x; }
};

TEST_F(ArrowKeys, PressWhatAFingerCouldAndNothingElse) {
    EXPECT_EQ(pressed(ArrowKey::Left), "View001Left");
    EXPECT_EQ(pressed(ArrowKey::Right), "View001Right");
    EXPECT_EQ(pressed(ArrowKey::Down), "nothing") << "a wall has no way back; View006Back is off the screen";

    // What the app shows over the game (a full-screen ad, the debug overlay) covers them too.
    EXPECT_EQ(pressed(ArrowKey::Left, [](float, float) { return true; }), "nothing");
    // Covers the left half only. View001Right lies 440 right of the middle, at about 980 of 1080,
    // so it can still be pressed; cover counts at the control's place, not for the whole screen.
    EXPECT_EQ(pressed(ArrowKey::Right, [](float x, float) { return x < 540; }), "View001Right");

    // The changes build on one another in the same world, so the order of the rows matters: the
    // second undoes the first, and the fourth starts from the arrow that the third made inactive.
    const struct {
        const char* change;
        std::function<void(TestWorld&)> apply;
        const char* left;
        const char* down;
    } rows[] = {
        {.change = "a window over the view", .apply = [](TestWorld& w) { w.obj("Menu").setLocalPosition({0, 0, 0}); }, .left = "nothing", .down = "nothing"},
        {.change = "the window gone again", .apply = [](TestWorld& w) { w.obj("Menu").setLocalPosition({3000, 0, 0}); }, .left = "View001Left",
         .down = "nothing"},
        {.change = "the arrow made inactive", .apply = [](TestWorld& w) { w.obj("View001Left").setActive(false); }, .left = "nothing", .down = "nothing"},
        {.change = "the arrow back, but not interactable",
         .apply = [](TestWorld& w) {
             // The arrow is made active again first, so that only the interactable flag can be
             // what keeps it from being pressed.
             w.obj("View001Left").setActive(true);
             w.obj("View001Left").get<eng::Button>()->interactable = false;
         },
         .left = "nothing", .down = "nothing"},
        {.change = "the close view in front", .apply = [](TestWorld& w) { w.world.findActive<game::Moves>()->showView(6); }, .left = "nothing",
         .down = "View006Back"},
    };
    // Left and Down are both asked after each change. With view 6 in front, Left finds nothing
    // because that view has no left arrow, while Down finds its way back.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.change);
        r.apply(t);
        EXPECT_EQ(pressed(ArrowKey::Left), r.left);
        EXPECT_EQ(pressed(ArrowKey::Down), r.down);
    }
}

TEST_F(ArrowKeys, APressIsATapAtTheControlsCentreSeenByTheComingFrame) {
    // The button pressed comes back at once, but the strip has not moved: the tap waits for the
    // next frame, whose input handling runs the button's onClick.
    EXPECT_EQ(app::pressArrowKey(t.world, hooks, ArrowKey::Right, {}), t.obj("View001Right").get<eng::Button>());
    EXPECT_EQ(viewX(), game::viewX(1));
    t.frames(1);
    EXPECT_EQ(viewX(), game::viewX(2)) << "View001Right's operation ran";
    // View 2 is in front now, so the same key finds another button, View002Left, which leads back
    // to view 1.
    EXPECT_NE(app::pressArrowKey(t.world, hooks, ArrowKey::Left, {}), nullptr);
    t.frames(1);
    EXPECT_EQ(viewX(), game::viewX(1)) << "View002Left's";
    // View 1 has no way back, so nothing is pressed and null comes back; the frame after it shows
    // that no stray tap was left waiting.
    EXPECT_EQ(app::pressArrowKey(t.world, hooks, ArrowKey::Down, {}), nullptr);
    t.frames(1);
    EXPECT_EQ(viewX(), game::viewX(1));
}

}  // namespace
