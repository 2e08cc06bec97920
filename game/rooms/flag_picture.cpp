#include "game/rooms/flag_picture.h"

#include "engine/core/registry.h"
#include "engine/ui/image.h"
#include "game/state/flag_manager.h"
#include "game/state/flag_names.h"

namespace game {

// Each frame from the flag as it stands, so the picture is right whoever changed it last (a state
// put back by the solver, an editor); setting the same picture again costs nothing.
void FlagPicture::update() {
    const bool set = game::flag(world(), flag);
    show(set);
    if (coversWhenSet) image().raycastTarget = set;
}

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
