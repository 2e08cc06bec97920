#include "engine/ui/button.h"

#include <memory>

#include "engine/core/canvas.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/soft_shade.h"

namespace eng {

// Steps each frame while the button looks pressed, and asks for a redraw when it stops: without it
// the last frame drawn, the pressed one, would stay on the screen.
class Button::PressedLook : public Routine {
public:
    explicit PressedLook(Button& b) : b_(b) {}
    bool step() override {
        // A press whose release never reached the button (it went inactive, another press began).
        if (b_.held_ && (!b_.isActiveAndEnabled() || !b_.world().holdsPress(b_))) b_.held_ = false;
        if (b_.showsPressed()) return false;
        b_.watching_ = false;
        b_.world().markVisualChange();
        return true;
    }

private:
    Button& b_;
};

bool Button::showsPressed() const {
    return interactable && (held_ || world().time() < pressedAt_ + kPressedSeconds);
}

void Button::setHeld(bool held) {
    if (held_ == held) return;
    held_ = held;
    world().markVisualChange();
}

void Button::onPress(float, float) {
    if (!interactable) return;
    pressedAt_ = world().time();
    setHeld(true);
    if (!watching_) {
        watching_ = true;
        startRoutine(std::make_unique<PressedLook>(*this));
    }
}

void Button::onDrag(float x, float y) {
    bool over = false;
    for (const Object* o = world().hitTest(x, y); o && !over; o = o->parent()) over = o == &object();
    // Dragged off, the press is on its way to being cancelled: the look goes at once.
    if (!over) pressedAt_ = -1e9;
    setHeld(over);
}

void Button::onRelease() {
    const bool click = held_ && interactable;
    setHeld(false);
    if (!click) return;
    // Copy: an operation may load a scene or change the bindings.
    const std::vector<Binding> calls = onClick;
    for (const Binding& b : calls) world().run(b);
}

void Button::draw(Canvas& canvas, const Rect& r) {
    if (!showsPressed()) return;
    const Image* image = object().get<Image>();
    // A picture is darkened where it is drawn, so its transparent corners stay as they are. A hit
    // area with nothing drawn of its own lies over a thing drawn beneath it: a soft oval darkens that
    // thing, where a box would show the hit area's edges, which the player never sees.
    if (image && !image->picture().empty()) canvas.picture(image->picture(), r, kPressedShade, object().rotation());
    else if (image && image->shape == Image::Shape::Ellipse) canvas.fillEllipse(r, kPressedShade);
    else if (!image || image->shape == Image::Shape::None) canvas.texture(softShade(), r, kPressedShade);
    else canvas.fillRect(r, kPressedShade, object().rotation());
}

void Button::registerType(Registry& registry) {
    registry.add<Button>("Button")
        .field("onClick", &Button::onClick, "the operations a click runs, in order")
        .field("interactable", &Button::interactable, "false: the button takes no presses and clicks nothing")
        .field("tapWidth", &Button::tapWidth, "the least width that takes its taps, centred on it (0: its own)")
        .field("tapHeight", &Button::tapHeight, "the least height that takes its taps, centred on it (0: its own)");
}

}  // namespace eng
