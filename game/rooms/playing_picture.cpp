#include "game/rooms/playing_picture.h"

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/ui/image.h"

namespace game {

// Each frame from the sound as it stands, whoever started or stopped it.
void PlayingPicture::update() { show(source->isPlaying()); }

void PlayingPicture::registerType(eng::Registry& r) {
    r.add<PlayingPicture>("PlayingPicture")
        .field("source", &PlayingPicture::source, eng::Required, "the AudioSource whose playing it shows")
        .field("whilePlaying", &PlayingPicture::whilePlaying, eng::Required, "the picture under content/ while the source plays");
}

}  // namespace game
