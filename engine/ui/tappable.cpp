/*
 * Asks the world's hit test what a tap would reach, either for one button at its centre or for
 * whatever control lies at a point. Both first rule out points off the canvas.
 */
#include "engine/ui/tappable.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"

namespace eng {
namespace {

// Left and top edges are inside, right and bottom outside: on a width of 100, x 0 passes and 100
// does not.
bool onCanvas(const World& world, float x, float y) {
    const Size canvas = world.canvasSize();
    return x >= 0 && y >= 0 && x < canvas.w && y < canvas.h;
}

}  // namespace

bool pressableNow(const World& world, const Button& button) {
    if (!button.alive() || !button.interactable || !button.isActiveAndEnabled()) return false;
    const Object& o = button.object();
    const Rect r = o.screenRect();
    return onCanvas(world, r.centreX(), r.centreY()) && world.hitTest(r.centreX(), r.centreY()) == &o;
}

bool actsOnTapAt(const World& world, float x, float y) {
    if (!onCanvas(world, x, y)) return false;  // the letterbox: nothing is seen there
    const Object* o = world.hitTest(x, y);
    if (!o) return false;
    for (const auto& c : o->components()) {
        if (!c->alive() || !c->enabled()) continue;
        // A button that is not interactable does not end the search: a slider on the same object
        // still counts.
        if (const auto* b = dynamic_cast<const Button*>(c.get())) {
            if (b->interactable) return true;
        } else if (dynamic_cast<const Slider*>(c.get()) || dynamic_cast<const Dropdown*>(c.get())) {
            return true;
        }
    }
    return false;
}

}  // namespace eng
