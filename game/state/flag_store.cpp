#include "game/state/flag_store.h"

#include <array>
#include <cstdio>

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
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

// The keys of a prefix's first Count numbers, written once: a save writes all of them each time.
template <int Count>
std::array<std::string, Count> numberedKeys(const char* prefix) {
    std::array<std::string, Count> keys;
    for (int i = 0; i < Count; ++i) keys[static_cast<size_t>(i)] = key(prefix, i);
    return keys;
}

constexpr int kStoredTrue = 1, kStoredFalse = 0;

// The store holds exactly these flags now.
template <class Flags>
bool holds(eng::Preferences& store, const Flags& flags, std::string (*keyOf)(int)) {
    for (int i = 0; i < static_cast<int>(flags.size()); ++i)
        if (!store.hasKey(keyOf(i)) || store.getInt(keyOf(i), -1) != (flags[static_cast<size_t>(i)] ? kStoredTrue : kStoredFalse))
            return false;
    return true;
}

template <class Flags>
void save(eng::World& world, const Flags& flags, std::string (*keyOf)(int)) {
    eng::Preferences& store = world.platform().preferences();
    try {
        store.transaction([&] {
            for (int i = 0; i < static_cast<int>(flags.size()); ++i)
                store.setInt(keyOf(i), flags[static_cast<size_t>(i)] ? kStoredTrue : kStoredFalse);
        });
    } catch (const eng::Error& e) {
        // A disk can report a failure after the save reached it (a sync that failed once the
        // data was written): what the store holds now says which notice is true.
        if (!holds(store, flags, keyOf)) throw;
        world.log().error(std::string("the store reported a problem while saving (") + e.what() +
                          "), but the save reads back whole: it is kept");
    }
}

template <class Flags>
void load(eng::World& world, Flags& flags, std::string (*keyOf)(int)) {
    eng::Preferences& store = world.platform().preferences();
    for (int i = 0; i < static_cast<int>(flags.size()); ++i) {
        const int value = store.getInt(keyOf(i), kStoredFalse);
        if (value != kStoredTrue && value != kStoredFalse)
            world.log().error("the saved game holds " + std::to_string(value) + " for " + keyOf(i) +
                              ", which is neither 0 nor 1: the store is damaged there, and that flag starts as in a new game");
        flags[static_cast<size_t>(i)] = value == kStoredTrue;
    }
}

}  // namespace

std::string progressKey(int index) {
    static const auto keys = numberedKeys<FlagManager::kCount>("flag");
    return index >= 0 && index < FlagManager::kCount ? keys[static_cast<size_t>(index)] : key("flag", index);
}
std::string consentKey(int index) {
    static const auto keys = numberedKeys<GdManager::kCount>("gd");
    return index >= 0 && index < GdManager::kCount ? keys[static_cast<size_t>(index)] : key("gd", index);
}

void saveProgress(eng::World& world) {
    // Consent lives in memory for the run when the store fell back there; progress is refused,
    // so that the player is never told it was saved.
    // (Why was said in the store's own line at start.)
    if (!world.platform().preferences().inMemoryBecause().empty())
        throw eng::Error("not saved: the saved game could not be opened for writing at start, so progress is not kept this run");
    save(world, FlagManager::Instance(world).flags, progressKey);
}
void loadProgress(eng::World& world) { load(world, FlagManager::Instance(world).flags, progressKey); }
void saveConsent(eng::World& world) { save(world, GdManager::Instance(world).flags, consentKey); }
void loadConsent(eng::World& world) { load(world, GdManager::Instance(world).flags, consentKey); }

}  // namespace game
