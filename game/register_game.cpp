#include "game/register_game.h"

#include "engine/core/registry.h"
#include "game/rooms/moves.h"
#include "game/sound/audio_manager.h"
#include "game/sound/bgm_manager.h"
#include "game/sound/sound_buttons.h"
#include "game/state/flag_manager.h"
#include "game/state/gd_manager.h"

namespace game {

void registerGame(eng::Registry& r) {
    FlagManager::registerType(r);
    GdManager::registerType(r);
    Moves::registerType(r);
    AudioManager::registerType(r);
    BgmManager::registerType(r);
    registerSoundButtons(r);
}

}  // namespace game
