#include "game/rooms/flag_picture.h"

#include "engine/core/asset_list.h"
#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/ui/image.h"
#include "game/state/flag_manager.h"
#include "game/state/flag_names.h"

namespace game {

void FlagPicture::awake() {
    image_ = object().get<eng::Image>();
    if (!image_) throw eng::Error("no Image on '" + object().name() + "' for FlagPicture to change");
    whenClear_ = image_->picture();
}

// Each frame from the flag as it stands, so the picture is right whoever changed it last (a state
// put back by the solver, an editor); setting the same picture again costs nothing.
void FlagPicture::update() {
    const bool set = game::flag(world(), flag);
    image_->setPicture(set ? whenSet : whenClear_);
    if (coversWhenSet) image_->raycastTarget = set;
}

void FlagPicture::assets(eng::AssetList& out) const { out.picture(whenSet); }

void FlagPicture::registerType(eng::Registry& r) {
    r.add<FlagPicture>("FlagPicture")
        .field<std::string>("flag", std::function<void(FlagPicture&, const eng::Json&, eng::FieldContext&)>(
                           [](FlagPicture& p, const eng::Json& j, eng::FieldContext& ctx) {
                               if (!j.is_string()) ctx.fail("names a progress flag, e.g. \"Item7Used\"");
                               auto index = flagByName(j.get<std::string>());
                               if (!index) ctx.fail("no flag is named '" + j.get<std::string>() + "'");
                               p.flag = *index;
                           }),
               eng::Required, "the progress flag, by its name (\"Item7Used\")")
        .field("whenSet", &FlagPicture::whenSet, eng::Required, "the picture under content/ while the flag is set")
        .field("coversWhenSet", &FlagPicture::coversWhenSet,
               "true: while the flag is set the picture takes the taps of what lies under it, while clear none");
}

}  // namespace game
