#pragma once
// The keys a desktop player reaches for, as one table: F11 and Alt+Enter put the game on the whole
// screen and back, from any screen; Escape is the back key (the quit dialog, as Android's back key
// brings it); the arrow keys press the wall arrows and a view's way back when a finger could
// (app/arrow_keys.h). The debug overlay's keys are its own (app/debug_overlay/desktop_overlay.h).

#include <optional>
#include <span>
#include <string>

#include "app/arrow_keys.h"
#include "app/game_hooks.h"

namespace eng {
class SdlDevice;
class SdlDisplay;
class World;
}  // namespace eng

namespace app {

enum class PlayerKey { Fullscreen, Back, Left, Right, Down };

struct PlayerKeyRow {
    int sdlKey;
    bool alt;  // only with Alt held
    PlayerKey action;
    const char* name;  // as --help and the manual write it
    const char* help;
};

std::span<const PlayerKeyRow> playerKeys();
// What a key press (an SDL key code and the modifiers held) does, or nothing.
std::optional<PlayerKey> playerKey(int sdlKey, int mods);
// Every key of the game, the debug overlay's too, as --help lists them after the options.
std::string keysHelp();

class DesktopKeys {
public:
    DesktopKeys(eng::World& world, eng::SdlDisplay& display, eng::SdlDevice& device, GameHooks hooks)
        : world_(world), display_(display), device_(device), hooks_(std::move(hooks)) {}

    // Whether what the app shows over the game covers a canvas point (it would take a finger's press).
    CoveredByApp covered;

    // True when the key is a player's. `inBackground`: something the app shows (a full-screen ad)
    // has the game in the background, where the back key is not the game's.
    bool key(int sdlKey, int mods, bool inBackground);

private:
    void toggleFullscreen();
    eng::World& world_;
    eng::SdlDisplay& display_;
    eng::SdlDevice& device_;
    GameHooks hooks_;
};

}  // namespace app
