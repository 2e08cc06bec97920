#include "game/screens/leaving.h"

#include "engine/core/world.h"
#include "game/screens/game_windows.h"
#include "game/state/flag_manager.h"
#include "game/state/flag_store.h"

namespace game {

bool saveBeforeLeaving(eng::World& world) {
    // The game screen is the one whose windows hold the menu's save.
    if (!world.findActive<MovesWindow>() || !world.findActive<FlagManager>()) return false;
    saveProgress(world);
    return true;
}

}  // namespace game
