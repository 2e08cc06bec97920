/*
 * Searches the world's live components for the first button that the game's hook matches to an
 * arrow key and that can be pressed now, then sends a press and a release to its centre. Pressing
 * goes through the same search, so the control reported and the control pressed follow one rule.
 */
#include "app/arrow_keys.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/tappable.h"

namespace app {

eng::Button* arrowKeyControl(const eng::World& world, const GameHooks& hooks, ArrowKey key, const CoveredByApp& covered) {
    if (!hooks.arrowKeyPresses) return nullptr;
    for (eng::Component* c : world.liveComponents()) {
        auto* b = dynamic_cast<eng::Button*>(c);
        if (!b || !hooks.arrowKeyPresses(b->object(), key) || !eng::pressableNow(world, *b)) continue;
        const eng::Rect r = b->object().screenRect();
        // A covered centre rules out only this button; the search goes on to later ones.
        if (covered && covered(r.centreX(), r.centreY())) continue;
        return b;
    }
    return nullptr;
}

eng::Button* pressArrowKey(eng::World& world, const GameHooks& hooks, ArrowKey key, const CoveredByApp& covered) {
    eng::Button* b = arrowKeyControl(world, hooks, key, covered);
    if (!b) return nullptr;
    const eng::Rect r = b->object().screenRect();
    world.press(r.centreX(), r.centreY());
    world.release();
    return b;
}

}  // namespace app
