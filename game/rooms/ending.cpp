// The tap that ends the game: the banners go, black fades in over the room, and Moves leaves the
// screen so that no spot answers a tap while the fade runs. The flags stay in memory as they are.

#include "engine/core/world.h"
#include "game/ads/banner_slots.h"
#include "game/rooms/moves.h"
#include "game/screens/fade_manager.h"
#include "game/screens/screens.h"
#include "game/sound/audio_manager.h"
#include "game/sound/sounds.h"

namespace game {

void Moves::GameEnding1() {
    hideTopBanner();
    hideBottomBanner();
    FadeManager::Instance(world()).LoadLevel(Screen::Ending, Screen::EndingFade);
    playSE(world(), Sound::Ending);
    world().destroy(*this);
}

}  // namespace game
