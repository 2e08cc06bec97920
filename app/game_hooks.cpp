#include "app/game_hooks.h"

#include "engine/core/error.h"
#include "engine/core/world.h"
#include "game/state/flag_manager.h"
#include "game/state/gd_manager.h"

namespace app {
namespace {

// Runs a flag access through the one manager of the run; an index out of range or a missing
// manager comes back as the reason.
template <class Manager, class F>
std::string through(eng::World& world, F&& access) {
    if (!world.findActive<Manager>()) return std::string("no active ") + Manager::kTypeName + " in scene '" + world.sceneName() + "'";
    try {
        access(Manager::Instance(world));
        return {};
    } catch (const eng::Error& e) {
        return e.what();
    }
}

}  // namespace

GameHooks gameHooks() {
    GameHooks h;
    h.getFlag = [](eng::World& w, int i, bool& v) { return through<game::FlagManager>(w, [&](game::FlagManager& m) { v = m.get(i); }); };
    h.setFlag = [](eng::World& w, int i, bool v) { return through<game::FlagManager>(w, [&](game::FlagManager& m) { m.set(i, v); }); };
    h.getConsent = [](eng::World& w, int i, bool& v) { return through<game::GdManager>(w, [&](game::GdManager& m) { v = m.get(i); }); };
    h.setConsent = [](eng::World& w, int i, bool v) { return through<game::GdManager>(w, [&](game::GdManager& m) { m.set(i, v); }); };
    return h;
}

}  // namespace app
