/*
 * Polls the back key on every frame and answers the dialog's two buttons. Whether the dialog is
 * open is held only in its position, x = 0 or x = 4500.
 */
#include "game/screens/quit_dialog.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "game/sound/audio_manager.h"
#include "game/sound/sounds.h"

namespace game {

// A press while the dialog is already open slides it to x = 0 again, so the key never closes it;
// only PushNo does. The last argument, 0, is the slide time in seconds.
void Daiarogu::update() {
    const eng::Device& device = platform().dev();
    if (device.hasBackKey() && device.backKeyDown()) world().slideX(*end1, kOpenX, 0);
}

// Nothing is stored on the way out: progress lasts only through the menu's save.
void Daiarogu::PushYes() { platform().application().quit(); }

void Daiarogu::PushNo() {
    playSE(world(), Sound::Click);
    world().slideX(*end1, kClosedX, 0);
}

void Daiarogu::registerType(eng::Registry& r) {
    r.add<Daiarogu>("Daiarogu").field("end1", &Daiarogu::end1, eng::Required, "the quit dialog the back key brings in").op("PushYes", &Daiarogu::PushYes).op("PushNo", &Daiarogu::PushNo);
}

}  // namespace game
