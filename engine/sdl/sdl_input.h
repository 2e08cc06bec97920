#pragma once
// Turns SDL's events into the world's input: a left click or a touch (SDL hands touches over as
// clicks) is a tap at that canvas point, and moves with the button down are drags, which the world
// hands to whatever took the press if it takes drags (a slider);
// minimising the window or leaving for the background pauses the game, coming back resumes it.
// Keys go to whoever takes them (the app's own keys); the pointer's last place over the window is
// kept, for the look of the pointer.

#include <functional>
#include <optional>

union SDL_Event;

namespace eng {

class World;
class SdlDisplay;

class SdlInput {
public:
    struct Pointer {
        float x = 0, y = 0;
    };

    SdlInput(World& world, SdlDisplay& display) : world_(world), display_(display) {}

    // Told after the world of each change between paused and running.
    std::function<void(bool paused)> onPause;
    // Asked first about each press (a canvas point): true keeps it from the world (something the
    // app shows over the game takes it).
    std::function<bool(float x, float y)> takesPress;
    // Told of each key press (an SDL key code and the modifiers held; repeats are not told).
    std::function<void(int key, int mods)> onKey;
    // Asked when the app would come back to the foreground: true keeps the game in the background
    // (something the app shows over the game, such as a full-screen ad, is what comes back).
    std::function<bool()> staysInBackground;

    // Handles every waiting event; false once the window has been closed.
    bool poll();
    void handle(const SDL_Event& e);
    bool closed() const { return closed_; }
    bool paused() const { return paused_; }
    // Where the pointer is over the window, in canvas units; none once it has left the window.
    std::optional<Pointer> pointer() const { return pointer_; }

private:
    void setPaused(bool paused);
    World& world_;
    SdlDisplay& display_;
    bool closed_ = false;
    bool paused_ = false;
    std::optional<Pointer> pointer_;
};

}  // namespace eng
