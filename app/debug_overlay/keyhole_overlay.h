#pragma once
// What Keyhole Hours tells the debug overlay: its progress and consent flags with their names, its
// sound names, the view strip and the close-up strip of the game screen, and the item bar.

#include "app/debug_overlay/overlay_game.h"

namespace app {

OverlayGame keyholeOverlayGame();

}  // namespace app
