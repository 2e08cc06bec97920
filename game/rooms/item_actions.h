#pragma once
// The puzzle chain of the game screen: picking up each item, using it on its spot, and the tap that
// ends the game. Pickups and uses are rows (actions.h); item 2's spot, used twice, and the ending
// are code (Moves::Item2use1no04, Moves::GameEnding1).

#include <vector>

#include "game/rooms/actions.h"

namespace game {

extern const std::vector<Action> kItemActions;

void registerItemActions(eng::Registry& r);

}  // namespace game
