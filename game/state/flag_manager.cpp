#include "game/state/flag_manager.h"

#include "engine/core/registry.h"
#include "game/state/flag_bounds.h"

namespace game {

bool FlagManager::get(int index) const {
    checkFlagIndex("progress flag", index, kCount);
    return flags[static_cast<size_t>(index)];
}

void FlagManager::set(int index, bool value) {
    checkFlagIndex("progress flag", index, kCount);
    flags[static_cast<size_t>(index)] = value;
}

void FlagManager::awake() {
    flags.fill(false);
    if (isTheInstance()) world().keepAcrossLoads(object());
    else world().destroy(object());  // a later screen's copy: the flags in force stay
}

void FlagManager::registerType(eng::Registry& r) {
    r.add<FlagManager>(kTypeName).op("ResetFlags", &FlagManager::ResetFlags);
}

bool flag(eng::World& world, int index) { return FlagManager::Instance(world).get(index); }
void setFlag(eng::World& world, int index, bool value) { FlagManager::Instance(world).set(index, value); }

}  // namespace game
