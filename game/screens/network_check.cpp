#include "game/screens/network_check.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/device.h"
#include "engine/platform/platform.h"
#include "engine/ui/image.h"
#include "game/state/flag_manager.h"
#include "game/state/flags.h"

namespace game {

void checkNetwork(eng::Component& screen, eng::Object& notice) {
    const bool offline = !screen.platform().dev().networkReachable();
    notice.setActive(offline);
    setFlag(screen.world(), Flag::NoNetwork, offline);
}

void NowNetwork::start() { nextTime = world().time(); }

// A steady blink: each switch moves the next one an interval on. After a long time online the
// next switch would lie far in the past; it is then set an interval from now, so a lost
// connection never makes the picture flicker on every frame.
void NowNetwork::update() {
    const double now = world().time();
    if (now <= nextTime || !flag(world(), Flag::NoNetwork)) return;
    eng::Object* blinking = world().find(kBlinkingObject);
    if (!blinking) throw eng::Error(std::string("no object named '") + kBlinkingObject + "' to blink");
    eng::Image* picture = blinking->get<eng::Image>();
    if (!picture) throw eng::Error(std::string("'") + kBlinkingObject + "' has no picture to blink");
    picture->setEnabled(!picture->enabled());
    nextTime += interval;
    if (nextTime <= now) nextTime = now + interval;
}

void NowNetwork::registerType(eng::Registry& r) { r.add<NowNetwork>("NowNetwork").field("interval", &NowNetwork::interval, "seconds between two blinks of the notice's picture (1)"); }

}  // namespace game
