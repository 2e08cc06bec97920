#pragma once
// What Keyhole Hours tells the inspector: its progress and consent flags with their names, its
// sound names, the view strip and the close-up strip of the game screen, and the item bar.

#include "app/inspector/inspector_game.h"

namespace app {

InspectorGame keyholeInspectorGame();

}  // namespace app
