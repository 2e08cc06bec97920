#pragma once
// The progress flags: 256 booleans that are the whole state of a game in progress. Every screen
// reads and writes them by index (the index table is flag_map.md beside this file). One manager
// lives for the whole run; a copy that a later screen brings removes its whole object.

#include <array>

#include "game/state/singleton_behaviour.h"

namespace eng {
class Registry;
}

namespace game {

class FlagManager : public SingletonBehaviour<FlagManager> {
public:
    static constexpr const char* kTypeName = "FlagManager";
    static constexpr int kCount = 256;

    std::array<bool, kCount> flags{};

    // Bounds-tested access: an index outside 0 ... 255 abandons the operation.
    bool get(int index) const;
    void set(int index, bool value);
    void ResetFlags() { flags.fill(false); }

    void awake() override;

    static void registerType(eng::Registry& r);
};

// Shorthands for game code: the flag through the one FlagManager of the run.
bool flag(eng::World& world, int index);
void setFlag(eng::World& world, int index, bool value);

}  // namespace game
