#pragma once
// What the desktop's arrow keys press: the control of the kind the game gives the key (the wall
// arrows, a view's way back) that a finger could press at this moment, pressed as a finger presses
// it, with a press and a release at its centre, so every rule of the game's buttons holds. Nothing
// when no such control is on the screen, or when something covers its centre: the game's own
// things, or what the app shows over the game (a full-screen ad, the debug overlay's panel).

#include <functional>

#include "app/game_hooks.h"

namespace eng {
class Button;
class World;
}  // namespace eng

namespace app {

// Whether what the app shows over the game takes a press at this canvas point.
using CoveredByApp = std::function<bool(float x, float y)>;

// The control the key would press now, or null.
eng::Button* arrowKeyControl(const eng::World& world, const GameHooks& hooks, ArrowKey key, const CoveredByApp& covered);

// Presses it; the coming frame sees the press and the release. Returns the control, or null.
eng::Button* pressArrowKey(eng::World& world, const GameHooks& hooks, ArrowKey key, const CoveredByApp& covered);

}  // namespace app
