#pragma once
// What replays ask of the game itself: reading and writing the progress and consent flags through
// the game's flag managers. Each hook returns an empty string when it was done, otherwise why not.
// A hook left empty reads as "this game has no such thing yet".

#include <functional>
#include <string>

namespace eng {
class World;
}

namespace app {

struct GameHooks {
    std::function<std::string(eng::World&, int index, bool& value)> getFlag;
    std::function<std::string(eng::World&, int index, bool value)> setFlag;
    std::function<std::string(eng::World&, int index, bool& value)> getConsent;
    std::function<std::string(eng::World&, int index, bool value)> setConsent;
};

// The hooks of Keyhole Hours (game_hooks.cpp).
GameHooks gameHooks();

}  // namespace app
