#pragma once
// A tappable control: runs its bound operations in order when a press on it is let go over it. It
// draws no look of its own (put an Image or Text beside it on the same object, before it) except
// while pressed: then its object's image is darkened, for at least kPressedSeconds so that a quick
// tap is seen. A press dragged off the button and let go elsewhere clicks nothing.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/geometry.h"
#include "engine/core/registry.h"

namespace eng {

class Button : public Component {
public:
    // A tap's press and release can come in one frame; the pressed look stays this long after the press.
    static constexpr double kPressedSeconds = 0.12;
    // Drawn over the object's image while pressed.
    static constexpr Color kPressedShade{0, 0, 0, 0.3f};

    std::vector<Binding> onClick;
    bool interactable = true;
    // The least width and height that take the button's taps (0: its own), centred on it: a small
    // picture gets a finger-sized target without being drawn larger.
    float tapWidth = 0, tapHeight = 0;

    bool takesTaps() const override { return true; }
    Size tapSize() const override { return {tapWidth, tapHeight}; }
    bool takesDrags() const override { return true; }
    void onPress(float x, float y) override;
    void onDrag(float x, float y) override;
    void onRelease() override;
    void draw(Canvas& canvas, const Rect& r) override;

    // Whether the pressed look is showing.
    bool showsPressed() const;

    static void registerType(Registry& r);

private:
    class PressedLook;
    void setHeld(bool held);

    bool held_ = false;           // a press on it is down, and the pointer is over it
    double pressedAt_ = -1e9;     // the game time of the last press
    bool watching_ = false;       // a routine is waiting to take the pressed look away
};

}  // namespace eng
