/*
 * Makes the consent flags' component available by type name and lets callers reach its flags
 * through the world alone.
 */
#include "game/state/gd_manager.h"

#include "engine/core/registry.h"

namespace game {

void GdManager::registerType(eng::Registry& r) { r.add<GdManager>(kTypeName).op("ResetFlags", &GdManager::ResetFlags); }

// Looks the manager up on each call, so callers keep no reference to it.
bool consent(eng::World& world, int index) { return GdManager::Instance(world).get(index); }
void setConsent(eng::World& world, int index, bool value) { GdManager::Instance(world).set(index, value); }

}  // namespace game
