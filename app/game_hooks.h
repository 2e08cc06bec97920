#pragma once
// What the app asks of the game itself: replays read and write the progress and consent flags
// through the game's flag managers; the desktop's arrow keys press the game's own controls; leaving
// the application stores the progress. Each hook that does something returns an empty string when
// it was done, otherwise why not. A hook left empty reads as "this game has no such thing yet".

#include <functional>
#include <string>

namespace eng {
class Object;
class World;
}  // namespace eng

namespace app {

// The desktop's arrow keys, each of which presses one kind of control of the game's screens.
enum class ArrowKey { Left, Right, Down };

struct GameHooks {
    std::function<std::string(eng::World&, int index, bool& value)> getFlag;
    std::function<std::string(eng::World&, int index, bool value)> setFlag;
    std::function<std::string(eng::World&, int index, bool& value)> getConsent;
    std::function<std::string(eng::World&, int index, bool value)> setConsent;
    // Whether the arrow key presses this control (a button's object): Left and Right the wall
    // arrows, Down a view's way back.
    std::function<bool(const eng::Object& control, ArrowKey key)> arrowKeyPresses;
    // The player leaves the application: stores what there is to store (nothing off the game screen).
    std::function<std::string(eng::World&)> saveBeforeLeaving;
};

// The hooks of Keyhole Hours (game_hooks.cpp).
GameHooks gameHooks();

}  // namespace app
