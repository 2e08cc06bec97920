#pragma once
// What a finger could press at this moment, asked the way the world's own hit test answers a tap:
// for tools that press controls for the player (the desktop's keys, the solver) and for the
// desktop's pointer, which shows a hand over anything a click would act on.

namespace eng {

class Button;
class World;

// The button is active and enabled, interactable, its centre lies on the canvas, and nothing that
// takes taps lies over it there: a tap at its centre reaches it.
bool pressableNow(const World& world, const Button& button);

// A tap at this point of the canvas reaches a control that acts on it (an interactable button, a
// slider, a dropdown), not nothing or a picture that only keeps the tap from what lies under it.
// Off the canvas (the letterbox), nothing does.
bool actsOnTapAt(const World& world, float x, float y);

}  // namespace eng
