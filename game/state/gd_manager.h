#pragma once
// The two consent flags: 0 = the consent step has been completed, 1 = the player agreed to
// non-personalised ads. One manager lives for the whole run; a later copy removes its whole object.

#include <array>

#include "game/state/singleton_behaviour.h"

namespace eng {
class Registry;
}

namespace game {

class GdManager : public SingletonBehaviour<GdManager> {
public:
    static constexpr const char* kTypeName = "GdManager";
    static constexpr int kCount = 2;

    std::array<bool, kCount> flags{};

    bool get(int index) const;
    void set(int index, bool value);
    void ResetFlags() { flags.fill(false); }

    void awake() override;

    static void registerType(eng::Registry& r);
};

bool consent(eng::World& world, int index);
void setConsent(eng::World& world, int index, bool value);

}  // namespace game
