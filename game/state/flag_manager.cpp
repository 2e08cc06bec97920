/*
 * Registers the progress flags' manager and gives game code index access to it; a bad index throws
 * eng::Error from FlagArray.
 */
#include "game/state/flag_manager.h"

#include "engine/core/registry.h"

namespace game {

void FlagManager::registerType(eng::Registry& r) { r.add<FlagManager>(kTypeName).op("ResetFlags", &FlagManager::ResetFlags); }

bool flag(eng::World& world, int index) { return FlagManager::Instance(world).get(index); }
void setFlag(eng::World& world, int index, bool value) { FlagManager::Instance(world).set(index, value); }

}  // namespace game
