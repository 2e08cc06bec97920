/*
 * Narrows two of the game's tables to what the player's scene holds: a lock counts when the player
 * finds a type for its number, counted from 1, and a pickup when its operation is among the bound
 * ones.
 */
#include "tools/solver/subjects.h"

#include <algorithm>
#include <variant>

#include "game/puzzles/number_lock.h"
#include "game/rooms/item_actions.h"
#include "game/state/flags.h"
#include "tools/solver/player.h"

namespace tools {

int itemPickedUp(const game::Action& row) {
    if (!row.needs.empty()) return 0;
    // The first step that sets the held flag of a slot from 1 to kItemSlots decides, so a row
    // setting two such flags reports the earlier step's item.
    for (const game::Step& s : row.steps)
        if (const auto* set = std::get_if<game::SetFlag>(&s))
            for (int k = 1; k <= game::kItemSlots; ++k)
                if (set->flag == game::Flag::held(k)) return k;
    return 0;
}

std::vector<Subject> necessitySubjects(const LevelPlayer& player) {
    std::vector<Subject> out;
    for (size_t n = 1; n <= game::kLocks.size(); ++n)
        if (const std::string* type = player.lockType(static_cast<int>(n))) {
            const std::string answer = *type + ".AnswerButton";
            out.push_back({"lock " + std::to_string(n) + " (" + answer + ")", answer});
        }
    const auto& bound = player.boundOperations();
    for (const game::Action& row : game::kItemActions)
        if (const int item = itemPickedUp(row)) {
            const std::string pickup = std::string("Moves.") + row.operation;
            if (std::find(bound.begin(), bound.end(), pickup) != bound.end())
                out.push_back({"item " + std::to_string(item) + " (" + pickup + ")", pickup});
        }
    return out;
}

}  // namespace tools
