#pragma once
// Turns SDL's events into the world's input: a left click or a touch (SDL hands touches over as
// clicks) is a tap at that canvas point, and moves with the button down are drags, which the world
// hands to whatever took the press if it takes drags (a slider);
// minimising the window or leaving for the background pauses the game, coming back resumes it;
// Escape is the back key when playing as the Android build.

#include <functional>

union SDL_Event;

namespace eng {

class World;
class SdlDevice;
class SdlDisplay;

class SdlInput {
public:
    SdlInput(World& world, SdlDevice& device, SdlDisplay& display) : world_(world), device_(device), display_(display) {}

    // Told after the world of each change between paused and running.
    std::function<void(bool paused)> onPause;
    // Asked first about each press (a canvas point): true keeps it from the world (something the
    // app shows over the game takes it).
    std::function<bool(float x, float y)> takesPress;
    // Asked first about each key press (an SDL key code; repeats are not asked): true keeps it
    // from the game (the app's own keys).
    std::function<bool(int key)> takesKey;
    // Asked when the app would come back to the foreground: true keeps the game in the background
    // (something the app shows over the game, such as a full-screen ad, is what comes back).
    std::function<bool()> staysInBackground;

    // Handles every waiting event; false once the window has been closed.
    bool poll();
    void handle(const SDL_Event& e);
    bool closed() const { return closed_; }
    bool paused() const { return paused_; }

private:
    void setPaused(bool paused);
    World& world_;
    SdlDevice& device_;
    SdlDisplay& display_;
    bool closed_ = false;
    bool paused_ = false;
};

}  // namespace eng
