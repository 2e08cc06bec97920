#include "game/state/flag_store.h"

#include <cstdio>

#include "engine/core/world.h"
#include "engine/platform/preferences.h"
#include "game/state/flag_manager.h"
#include "game/state/gd_manager.h"

namespace game {
namespace {

std::string key(const char* prefix, int index) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%s%03d", prefix, index);
    return buf;
}

template <class Flags>
void save(eng::Preferences& store, const Flags& flags, std::string (*keyOf)(int)) {
    store.transaction([&] {
        for (int i = 0; i < static_cast<int>(flags.size()); ++i) store.setInt(keyOf(i), flags[static_cast<size_t>(i)] ? 1 : 0);
    });
}

template <class Flags>
void load(eng::Preferences& store, Flags& flags, std::string (*keyOf)(int)) {
    for (int i = 0; i < static_cast<int>(flags.size()); ++i) flags[static_cast<size_t>(i)] = store.getInt(keyOf(i), 0) != 0;
}

}  // namespace

std::string progressKey(int index) { return key("flag", index); }
std::string consentKey(int index) { return key("gd", index); }

void saveProgress(eng::World& world) { save(world.platform().preferences(), FlagManager::Instance(world).flags, progressKey); }
void loadProgress(eng::World& world) { load(world.platform().preferences(), FlagManager::Instance(world).flags, progressKey); }
void saveConsent(eng::World& world) { save(world.platform().preferences(), GdManager::Instance(world).flags, consentKey); }
void loadConsent(eng::World& world) { load(world.platform().preferences(), GdManager::Instance(world).flags, consentKey); }

}  // namespace game
