#include "app/game_hooks.h"

#include <string_view>

#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/screens/leaving.h"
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

// The scenes name a view's controls by what they do: View001Left, View001Right (the wall arrows, made
// from the ArrowLeft and ArrowRight templates) and View006Back (BackButton).
struct ArrowControl {
    ArrowKey key;
    std::string_view nameEnd;
};
constexpr ArrowControl kArrowControls[] = {
    {.key = ArrowKey::Left, .nameEnd = "Left"},
    {.key = ArrowKey::Right, .nameEnd = "Right"},
    {.key = ArrowKey::Down, .nameEnd = "Back"},
};

bool pressedBy(const eng::Object& control, ArrowKey key) {
    const std::string_view name = control.name();
    for (const ArrowControl& c : kArrowControls)
        if (c.key == key && name.ends_with(c.nameEnd)) return true;
    return false;
}

}  // namespace

GameHooks gameHooks() {
    GameHooks h;
    h.getFlag = [](eng::World& w, int i, bool& v) { return through<game::FlagManager>(w, [&](game::FlagManager& m) { v = m.get(i); }); };
    h.setFlag = [](eng::World& w, int i, bool v) { return through<game::FlagManager>(w, [&](game::FlagManager& m) { m.set(i, v); }); };
    h.getConsent = [](eng::World& w, int i, bool& v) { return through<game::GdManager>(w, [&](game::GdManager& m) { v = m.get(i); }); };
    h.setConsent = [](eng::World& w, int i, bool v) { return through<game::GdManager>(w, [&](game::GdManager& m) { m.set(i, v); }); };
    h.arrowKeyPresses = pressedBy;
    h.saveBeforeLeaving = [](eng::World& w) -> std::string {
        try {
            game::saveBeforeLeaving(w);
            return {};
        } catch (const eng::Error& e) {
            return e.what();
        }
    };
    return h;
}

}  // namespace app
