/*
 * Runs spot actions from their table rows and registers them as operations of Moves. runAction
 * picks one of a row's three step lists by the flags, checks it, then visits its steps in order
 * with RunStep. registerActions makes the same check on all three lists beforehand, so a bad row
 * is found before any tap.
 */
#include "game/rooms/actions.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "game/feedback/cue.h"
#include "game/rooms/moves.h"
#include "game/sound/audio_manager.h"
#include "game/state/flag_manager.h"
#include "game/state/flags.h"

namespace game {
namespace {

// What is wrong with a step, or an empty string when the game can take it.
std::string mistakeIn(const Step& step) {
    // The slot becomes an array index in RunStep: slot 0 would give -1, a huge number once cast to
    // size_t.
    if (const auto* hide = std::get_if<HideFrame>(&step); hide && (hide->slot < 1 || hide->slot > kItemSlots))
        return "hideFrame(" + std::to_string(hide->slot) + "): the item bar has no slot " + std::to_string(hide->slot) + " (its slots are 1 ... " +
               std::to_string(kItemSlots) + ")";
    return {};
}

// Needs one overload for each kind in Step; std::visit does not compile when a kind has none.
struct RunStep {
    Moves& moves;

    void operator()(const SetFlag& s) const { setFlag(moves.world(), s.flag, true); }
    void operator()(const ClearFlag& s) const { setFlag(moves.world(), s.flag, false); }
    void operator()(const PlaySound& s) const { playSE(moves.world(), s.number); }
    void operator()(const ShowView& s) const { moves.showView(s.view); }
    void operator()(const ShowCloseUp& s) const { moves.showCloseUp(s.item, s.state); }
    // Hides the frame only. The item's selected flag stays as it is unless the row also has a
    // clear step for it.
    void operator()(const HideFrame& s) const { moves.Waku[static_cast<size_t>(s.slot - 1)]->setActive(false); }
};

}  // namespace

void runAction(Moves& moves, const Action& action) {
    eng::World& w = moves.world();
    // An empty needs list counts as allowed, since all_of holds for an empty range.
    const bool allowed = std::all_of(action.needs.begin(), action.needs.end(), [&](int f) { return flag(w, f); });
    // For Idou02no04, Item5Taken clear picks steps and view 6, and set picks ifSet and view 7.
    // kNoBranch is ruled out before the lookup.
    const std::vector<Step>& steps = !allowed ? action.refused
                                     : action.branch != Action::kNoBranch && flag(w, action.branch) ? action.ifSet
                                                                                                    : action.steps;
    // A pass of its own, so a mistake in the last step keeps the first from running too.
    for (const Step& step : steps)
        if (const std::string mistake = mistakeIn(step); !mistake.empty()) throw eng::Error(mistake);
    for (const Step& step : steps) std::visit(RunStep{moves}, step);
    // Uses the result from before the steps, so a refused step that sets a needed flag does not
    // suppress the cue.
    if (!allowed) showRefusal(w, action.operation);
}

void registerActions(eng::Registry& r, const std::vector<Action>& table) {
    // Every list of every row is checked before the first operation is added.
    for (const Action& action : table)
        for (const auto* steps : {&action.steps, &action.ifSet, &action.refused})
            for (const Step& step : *steps)
                if (const std::string mistake = mistakeIn(step); !mistake.empty()) throw eng::Error(std::string("Moves.") + action.operation + ": " + mistake);
    auto type = r.extend<Moves>();
    // The lambda holds a reference to its row, so the table must live as long as the operations;
    // kConditionalMoves does, being at namespace scope, and a temporary would not.
    for (const Action& action : table)
        type.op(action.operation, std::function<void(Moves&)>([&action](Moves& m) { runAction(m, action); }));
}

}  // namespace game
