#include "engine/ui/button.h"

#include "engine/core/world.h"

namespace eng {

void Button::onTap(float, float) {
    if (!interactable) return;
    // Copy: an operation may load a scene or change the bindings.
    const std::vector<Binding> calls = onClick;
    for (const Binding& b : calls) world().run(b);
}

void Button::registerType(Registry& registry) {
    registry.add<Button>("Button").field("onClick", &Button::onClick).field("interactable", &Button::interactable);
}

}  // namespace eng
