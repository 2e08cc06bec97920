/*
 * Starts one fade and then ignores further calls. gone_ is set only after LoadLevel returns, so a
 * call that throws leaves the control usable.
 */
#include "game/screens/fade_link.h"

#include "engine/core/registry.h"
#include "game/screens/fade_manager.h"

namespace game {

void FadeLink::Go() {
    if (gone_) return;
    FadeManager::Instance(world()).LoadLevel(scene, seconds);
    gone_ = true;
}

void FadeLink::registerType(eng::Registry& r) {
    r.add<FadeLink>("FadeLink")
        .field("scene", &FadeLink::scene, "the scene Go fades to (its file name under scenes/, without .json)")
        .field("seconds", &FadeLink::seconds, "how long the fade takes, in seconds (1)")
        .op("Go", &FadeLink::Go);
}

}  // namespace game
