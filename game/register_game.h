#pragma once
// Registers every component of the game with the engine's registry.

namespace eng {
class Registry;
}

namespace game {
void registerGame(eng::Registry& registry);
}  // namespace game
