#include "game/screens/loading.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace game {

void nowload::start() {
    loadingImg = world().find(kLoadingObject);
    if (!loadingImg) throw eng::Error(std::string("no object named '") + kLoadingObject + "' to hide");
}

void nowload::update() {
    time += static_cast<float>(world().deltaTime());
    if (time > Del_time && loadingImg) loadingImg->setActive(false);
}

void nowload::registerType(eng::Registry& r) { r.add<nowload>("nowload").field("Del_time", &nowload::Del_time, "seconds before the \"NowLoading\" picture hides"); }

void load_icon::start() {
    rotateAngle = 0;
    rotateSpeed = kDegreesPerSecond;
}

// An object's rotation is its own on the display (a parent's turn does not carry down), positive
// counter-clockwise.
void load_icon::update() {
    rotateAngle += static_cast<float>(world().deltaTime()) * static_cast<float>(rotateSpeed);
    object().setRotation(rotateAngle);
}

void load_icon::registerType(eng::Registry& r) { r.add<load_icon>("load_icon"); }

}  // namespace game
