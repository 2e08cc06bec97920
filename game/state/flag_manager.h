#pragma once
// The progress flags: 256 booleans that are the whole state of a game in progress. Every screen
// reads and writes them by index; the index table is flag_map.md beside this file.

#include "game/state/flag_array.h"

namespace eng {
class Registry;
}

namespace game {

class FlagManager : public FlagArray<FlagManager, 256> {
public:
    static constexpr const char* kTypeName = "FlagManager";
    static constexpr const char* kArrayName = "progress flag";
    static void registerType(eng::Registry& r);
};

// Shorthands for game code: the flag through the one FlagManager of the run.
bool flag(eng::World& world, int index);
void setFlag(eng::World& world, int index, bool value);

}  // namespace game
