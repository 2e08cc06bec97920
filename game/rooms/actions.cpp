#include "game/rooms/actions.h"

#include <algorithm>
#include <functional>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "game/rooms/moves.h"
#include "game/sound/audio_manager.h"
#include "game/state/flag_manager.h"

namespace game {
namespace {

void runStep(Moves& moves, const Step& step) {
    eng::World& w = moves.world();
    switch (step.kind) {
        case Step::Kind::Set: setFlag(w, step.a, true); break;
        case Step::Kind::Clear: setFlag(w, step.a, false); break;
        case Step::Kind::Sound: playSE(w, step.a); break;
        case Step::Kind::View: moves.showView(step.a); break;
        case Step::Kind::CloseUp: moves.showCloseUp(step.a, step.b); break;
        case Step::Kind::HideFrame: moves.Waku[static_cast<size_t>(step.a - 1)]->setActive(false); break;
    }
}

}  // namespace

void runAction(Moves& moves, const Action& action) {
    eng::World& w = moves.world();
    const bool allowed = std::all_of(action.needs.begin(), action.needs.end(), [&](int f) { return flag(w, f); });
    const std::vector<Step>& steps = !allowed ? action.refused
                                     : action.branch != Action::kNoBranch && flag(w, action.branch) ? action.ifSet
                                                                                                    : action.steps;
    for (const Step& step : steps) runStep(moves, step);
}

void registerActions(eng::Registry& r, const std::vector<Action>& table) {
    auto type = r.extend<Moves>();
    for (const Action& action : table)
        type.op(action.operation, std::function<void(Moves&)>([&action](Moves& m) { runAction(m, action); }));
}

}  // namespace game
