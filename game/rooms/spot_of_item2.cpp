// Item 2's spot is the one used twice: item 2 opens it, and from then on a tap goes through.

#include "engine/core/object.h"
#include "game/feedback/cue.h"
#include "game/rooms/moves.h"
#include "game/sound/audio_manager.h"
#include "game/sound/sounds.h"
#include "game/state/flag_manager.h"
#include "game/state/flags.h"

namespace game {

void Moves::Item2use1no04() {
    eng::World& w = world();
    if (flag(w, Flag::Item2Used)) {
        showView(kBehindItem2Spot);
        playSE(w, Sound::Ending);
    } else if (flag(w, Flag::selected(2)) && flag(w, Flag::Item2Taken)) {
        setFlag(w, Flag::Item2Used, true);
        setFlag(w, Flag::usedUp(2), true);
        setFlag(w, Flag::selected(2), false);
        playSE(w, Sound::Success);
        Waku[1]->setActive(false);
    } else {
        playSE(w, Sound::DoesNotWork);
        showRefusal(w, "Item2use1no04");
    }
}

}  // namespace game
