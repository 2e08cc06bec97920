#include "game/rooms/playing_picture.h"

#include "engine/audio/audio_source.h"
#include "engine/core/asset_list.h"
#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/ui/image.h"

namespace game {

void PlayingPicture::awake() {
    image_ = object().get<eng::Image>();
    if (!image_) throw eng::Error("no Image on '" + object().name() + "' for PlayingPicture to change");
    otherwise_ = image_->picture();
}

// Each frame from the sound as it stands, whoever started or stopped it.
void PlayingPicture::update() { image_->setPicture(source->isPlaying() ? whilePlaying : otherwise_); }

void PlayingPicture::assets(eng::AssetList& out) const { out.picture(whilePlaying); }

void PlayingPicture::registerType(eng::Registry& r) {
    r.add<PlayingPicture>("PlayingPicture")
        .field("source", &PlayingPicture::source, eng::Required, "the AudioSource whose playing it shows")
        .field("whilePlaying", &PlayingPicture::whilePlaying, eng::Required, "the picture under content/ while the source plays");
}

}  // namespace game
