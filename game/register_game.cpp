#include "game/register_game.h"

#include "engine/core/registry.h"

namespace game {

void registerGame(eng::Registry&) {}

}  // namespace game
