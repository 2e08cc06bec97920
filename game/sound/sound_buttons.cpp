/*
 * Lets buttons play a numbered effect or switch the water ambience. Effects go through the one
 * AudioManager, so its mute switch and range check apply; the ambience drives its own AudioSource
 * and passes by both.
 */
#include "game/sound/sound_buttons.h"

#include "engine/core/registry.h"
#include "game/sound/audio_manager.h"

namespace game {

void Se_go::Sego() { playSE(world(), noSE); }
void Se_go2::Sego2() { playSE(world(), noSE); }

void registerSoundButtons(eng::Registry& r) {
    r.add<SEmizu>("SEmizu").field("Taki_BGM", &SEmizu::Taki_BGM, "the AudioSource of the water ambience").op("BgmPlay", &SEmizu::BgmPlay).op("BgmStop", &SEmizu::BgmStop);
    r.add<Se_go>("Se_go").field("noSE", &Se_go::noSE, "the number of the effect Sego plays (game/sound/sound_numbers.md)").op("Sego", &Se_go::Sego);
    r.add<Se_go2>("Se_go2").field("noSE", &Se_go2::noSE, "the number of the effect Sego2 plays (game/sound/sound_numbers.md)").op("Sego2", &Se_go2::Sego2);
}

}  // namespace game
