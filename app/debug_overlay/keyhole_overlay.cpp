/*
 * Fills in the overlay's description of this game with functions that look up the active managers
 * in the world on each call. Nothing from a scene is stored, so the description stays usable when
 * the scene changes or lacks a manager: reads then give no value, or a reason in words. Flag
 * writes go through the game hooks, while reads take the managers' flags directly.
 */
#include "app/debug_overlay/keyhole_overlay.h"

#include <cmath>

#include "app/game_hooks.h"
#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/rooms/moves.h"
#include "game/sound/sound_names.h"
#include "game/state/flag_manager.h"
#include "game/state/flag_names.h"
#include "game/state/flags.h"
#include "game/state/gd_manager.h"

namespace app {
namespace {

// The comparison is strict: a strip 0.4 away from a place shows it, and one exactly 0.5 away does
// not.
constexpr float kSamePlace = 0.5f;  // a strip within this of a place shows it

// Serves both flag managers, which need only a flags range and a kTypeName.
template <class Manager>
std::string readAll(eng::World& world, std::vector<bool>& values) {
    const Manager* m = world.findActive<Manager>();
    if (!m) return std::string("no active ") + Manager::kTypeName + " in scene '" + world.sceneName() + "'";
    // This replaces the caller's vector, size included, so flags must hold as many values as the
    // table's count; the overlay indexes the result up to that count.
    values.assign(m->flags.begin(), m->flags.end());
    return {};
}

// Gives the Moves component only when both strips are set, so the functions below can use either
// strip without a check of their own.
game::Moves* moves(eng::World& world) {
    game::Moves* m = world.findActive<game::Moves>();
    return m && m->PanelRooms && m->PanelItems ? m : nullptr;
}

}  // namespace

OverlayGame keyholeOverlayGame() {
    const GameHooks hooks = gameHooks();
    OverlayGame g;

    OverlayFlagTable progress{.title = "Progress flags", .count = game::FlagManager::kCount, .inUse = {},
                              .read = readAll<game::FlagManager>, .set = hooks.setFlag};
    // Only flags listed here get a name on the panel; the count above still covers the whole
    // table.
    for (const game::FlagName& f : game::flagNames()) progress.inUse.push_back({f.index, f.name});
    OverlayFlagTable consent{.title = "Consent flags", .count = game::GdManager::kCount, .inUse = {},
                             .read = readAll<game::GdManager>, .set = hooks.setConsent};
    for (const game::NamedFlag& f : game::Consent::kNamed) consent.inUse.push_back({f.index, f.name});
    g.flagTables = {progress, consent};

    g.soundName = game::nameOfSound;
    g.views = game::Moves::kViews;
    // What is in front is read off the strips against the places the game puts them at.
    g.viewInFront = [](eng::World& w) -> std::optional<int> {
        game::Moves* m = moves(w);
        if (!m) return std::nullopt;
        const float x = m->PanelRooms->localPosition().x;
        for (int n = 1; n <= game::Moves::kViews; ++n)
            if (std::fabs(x - game::viewX(n)) < kSamePlace) return n;
        // No place matched, as when the strip is part way between two views.
        return std::nullopt;
    };
    g.closeUpInFront = [](eng::World& w) -> std::optional<std::string> {
        game::Moves* m = moves(w);
        if (!m) return std::nullopt;
        const float x = m->PanelItems->localPosition().x;
        std::optional<std::string> found;
        game::forEachCloseUp([&](const std::string& operation, int item, int state) {
            // The walk over the close-ups is not stopped at a match, so the test on found keeps
            // the first one.
            if (!found && std::fabs(x - game::closeUpX(item, state)) < kSamePlace) found = operation;
        });
        return found;
    };
    g.selectedItem = [](eng::World& w) -> std::optional<int> {
        const game::FlagManager* f = w.findActive<game::FlagManager>();
        if (!f) return std::nullopt;
        // Slots count from 1, and if several are marked as selected the lowest is reported.
        for (int k = 1; k <= game::kItemSlots; ++k)
            if (f->get(game::Flag::selected(k))) return k;
        return std::nullopt;
    };
    g.showView = [](eng::World& w, int view) -> std::string {
        game::Moves* m = moves(w);
        if (!m) return "scene '" + w.sceneName() + "' has no views (no active Moves with its strips)";
        // The view number is not checked here; DebugOverlay::jumpToView has already held it to 1
        // up to views.
        m->showView(view);
        return {};
    };
    return g;
}

}  // namespace app
