#include "game/state/gd_manager.h"

#include "engine/core/registry.h"
#include "game/state/flag_bounds.h"

namespace game {

bool GdManager::get(int index) const {
    checkFlagIndex("consent flag", index, kCount);
    return flags[static_cast<size_t>(index)];
}

void GdManager::set(int index, bool value) {
    checkFlagIndex("consent flag", index, kCount);
    flags[static_cast<size_t>(index)] = value;
}

void GdManager::awake() {
    flags.fill(false);
    if (isTheInstance()) world().keepAcrossLoads(object());
    else world().destroy(object());
}

void GdManager::registerType(eng::Registry& r) { r.add<GdManager>(kTypeName).op("ResetFlags", &GdManager::ResetFlags); }

bool consent(eng::World& world, int index) { return GdManager::Instance(world).get(index); }
void setConsent(eng::World& world, int index, bool value) { GdManager::Instance(world).set(index, value); }

}  // namespace game
