/*
 * Turns SDL key presses into player actions through one table, which also supplies the help text.
 * DesktopKeys::key looks a press up with playerKey, then switches the display, presses the
 * device's back key or passes an arrow to pressArrowKey. Its result tells the caller whether the
 * key was taken, so an unmatched key can go elsewhere.
 */
#include "app/desktop_keys.h"

#include <SDL.h>

#include "engine/core/world.h"
#include "engine/sdl/sdl_device.h"
#include "engine/sdl/sdl_display.h"

namespace app {
namespace {

constexpr PlayerKeyRow kPlayerKeys[] = {
    {.sdlKey = SDLK_F11, .alt = false, .action = PlayerKey::Fullscreen, .name = "F11", .help = "play on the whole screen, or in a window again"},
    {.sdlKey = SDLK_RETURN, .alt = true, .action = PlayerKey::Fullscreen, .name = "Alt+Enter", .help = "the same as F11"},
    {.sdlKey = SDLK_ESCAPE, .alt = false, .action = PlayerKey::Back, .name = "Escape",
     .help = "the back key: the quit dialog on the title, the room and the ending screen"},
    {.sdlKey = SDLK_LEFT, .alt = false, .action = PlayerKey::Left, .name = "Left", .help = "the wall arrow to the left, where one is on the screen"},
    {.sdlKey = SDLK_RIGHT, .alt = false, .action = PlayerKey::Right, .name = "Right", .help = "the wall arrow to the right, where one is on the screen"},
    {.sdlKey = SDLK_DOWN, .alt = false, .action = PlayerKey::Down, .name = "Down", .help = "a close view's way back to its wall"},
};

// The debug overlay's keys, listed with the player's.
constexpr const char* kOverlayKeysHelp =
    "  F12                 save a screenshot into the data folder\n"
    "  F1                  with --debug: show or hide the debug overlay\n"
    "  F5                  with --debug: load the scene's file again, keeping the flags\n";

constexpr size_t kHelpColumn = 22;  // where the options' help begins too

// Anything but Left or Right comes out as Down, so pass only the three arrow actions.
ArrowKey arrowOf(PlayerKey k) { return k == PlayerKey::Left ? ArrowKey::Left : k == PlayerKey::Right ? ArrowKey::Right : ArrowKey::Down; }

}  // namespace

std::span<const PlayerKeyRow> playerKeys() { return kPlayerKeys; }

std::optional<PlayerKey> playerKey(int sdlKey, int mods) {
    const bool alt = (mods & KMOD_ALT) != 0;
    // The first matching row wins. Alt is required where a row asks for it and ignored elsewhere:
    // Alt+F11 still matches F11, while Return without Alt matches nothing.
    for (const PlayerKeyRow& row : kPlayerKeys)
        if (row.sdlKey == sdlKey && (!row.alt || alt)) return row.action;
    return std::nullopt;
}

std::string keysHelp() {
    std::string out = "keys:\n";
    for (const PlayerKeyRow& row : kPlayerKeys) {
        std::string name = std::string("  ") + row.name;
        // Pads the name to the help column; resize would also cut a name longer than 20
        // characters, as two go to the indent.
        name.resize(kHelpColumn, ' ');
        out += name + row.help + "\n";
    }
    return out + kOverlayKeysHelp;
}

bool DesktopKeys::key(int sdlKey, int mods, bool inBackground) {
    const std::optional<PlayerKey> action = playerKey(sdlKey, mods);
    if (!action) return false;
    switch (*action) {
        case PlayerKey::Fullscreen: toggleFullscreen(); break;
        case PlayerKey::Back:
            // In the background the press does nothing but still returns true, so the caller sees
            // it as taken.
            if (!inBackground) device_.pressBack();
            break;
        case PlayerKey::Left:
        case PlayerKey::Right:
        case PlayerKey::Down: pressArrowKey(world_, hooks_, arrowOf(*action), covered); break;
    }
    return true;
}

void DesktopKeys::toggleFullscreen() {
    if (std::string error; !display_.setFullscreen(!display_.fullscreen(), error)) world_.log().error(error);
}

}  // namespace app
