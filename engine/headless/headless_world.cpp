/*
 * Registers the built-in types and then the caller's own, fills the service table, and steps the
 * world by a fixed time per frame.
 */
#include "engine/headless/headless_world.h"

#include "engine/ui/builtins.h"

namespace eng {

HeadlessWorld::HeadlessWorld(const std::function<void(Registry&)>& registerMore) {
    registerBuiltins(registry);
    if (registerMore) registerMore(registry);
    // The two video networks are not in this list and stay null, so asking the platform for either
    // throws.
    platform = {&prefs, &device, &app, &audio, &ads, &settings, &countries};
}

void HeadlessWorld::frames(int n) {
    for (int i = 0; i < n; ++i) {
        world.step(kStep);
        // A back key press lasts one frame: clearing it after the step keeps the next step from
        // seeing it again.
        device.back = false;
    }
}

}  // namespace eng
