#pragma once
// The two consent flags: 0 = the consent step has been completed, 1 = the player agreed to
// non-personalised ads.

#include "game/state/flag_array.h"

namespace eng {
class Registry;
}

namespace game {

class GdManager : public FlagArray<GdManager, 2> {
public:
    static constexpr const char* kTypeName = "GdManager";
    static constexpr const char* kArrayName = "consent flag";
    static void registerType(eng::Registry& r);
};

bool consent(eng::World& world, int index);
void setConsent(eng::World& world, int index, bool value);

}  // namespace game
