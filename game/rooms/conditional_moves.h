#pragma once
// Moves into spots whose picture changes with progress: each tests one progress flag and shows the
// after-view when it is set, the before-view otherwise, with its sounds in a fixed order. One table
// row per move, run like every other spot of the game screen (actions.h).

#include <vector>

#include "game/rooms/actions.h"

namespace game {

extern const std::vector<Action> kConditionalMoves;

void registerConditionalMoves(eng::Registry& r);

}  // namespace game
