/*
 * Remembers the Image's own picture on waking and swaps it with the derived component's. awake
 * must run before show, since image_ is null and otherwise_ empty until then.
 */
#include "game/rooms/switched_picture.h"

#include "engine/core/asset_list.h"
#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

namespace game {

void SwitchedPicture::awake() {
    image_ = object().get<eng::Image>();
    if (!image_) throw eng::Error("no Image on '" + object().name() + "' for " + typeName() + " to change");
    otherwise_ = image_->picture();
}

void SwitchedPicture::show(bool holds) { image_->setPicture(holds ? whileHolds() : otherwise_); }

void SwitchedPicture::assets(eng::AssetList& out) const { out.picture(whileHolds()); }

}  // namespace game
