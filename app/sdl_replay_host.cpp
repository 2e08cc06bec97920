/*
 * Stands in for the user's hand in a replay: input becomes SDL events pushed onto SDL's queue,
 * with canvas points first turned into window coordinates. Pushing only queues them, so the
 * effects come when the queue is read, not when the call returns. Network, screenshot and state
 * queries skip the queue and go straight to the objects concerned. Where a call returns a string,
 * empty means success and anything else is the reason it failed.
 */
#include "app/sdl_replay_host.h"

#include <SDL.h>

#include <string_view>

#include "app/debug_overlay/desktop_overlay.h"
#include "engine/sdl/sdl_application.h"
#include "engine/sdl/sdl_device.h"
#include "engine/sdl/sdl_display.h"
#include "engine/sdl/sdl_pointer.h"

namespace app {

// A left-button event at a canvas point, as the window would send it.
SDL_Event SdlReplayHost::buttonEvent(Uint32 type, float x, float y) const {
    float wx = 0, wy = 0;
    // Mouse events carry window coordinates, so the canvas point is converted first; the casts
    // below then drop the fraction, so 100.7 becomes 100.
    display_.canvasToWindow(x, y, wx, wy);
    SDL_Event e{};
    e.type = type;
    e.button.timestamp = SDL_GetTicks();
    e.button.windowID = display_.windowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(wx);
    e.button.y = static_cast<Sint32>(wy);
    return e;
}

// A pointer move to a canvas point, with the buttons in `buttons` held.
SDL_Event SdlReplayHost::motionEvent(float x, float y, Uint32 buttons) const {
    float wx = 0, wy = 0;
    display_.canvasToWindow(x, y, wx, wy);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.timestamp = SDL_GetTicks();
    e.motion.windowID = display_.windowId();
    e.motion.state = buttons;
    e.motion.x = static_cast<Sint32>(wx);
    e.motion.y = static_cast<Sint32>(wy);
    return e;
}

void SdlReplayHost::tap(float x, float y) {
    SDL_Event down = buttonEvent(SDL_MOUSEBUTTONDOWN, x, y), up = buttonEvent(SDL_MOUSEBUTTONUP, x, y);
    SDL_PushEvent(&down);
    SDL_PushEvent(&up);
}

std::string SdlReplayHost::drag(float x1, float y1, float x2, float y2) {
    constexpr int kSteps = 8;
    SDL_Event down = buttonEvent(SDL_MOUSEBUTTONDOWN, x1, y1);
    SDL_PushEvent(&down);
    for (int i = 1; i <= kSteps; ++i) {
        // The cast keeps this from being an integer division, which would give 0 until the last
        // step. A drag from x 100 to 500 moves through 150, 200 and so on to 500, so the pointer
        // is already at the end point when the button is released.
        const float t = static_cast<float>(i) / kSteps;
        SDL_Event m = motionEvent(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, SDL_BUTTON_LMASK);
        SDL_PushEvent(&m);
    }
    SDL_Event up = buttonEvent(SDL_MOUSEBUTTONUP, x2, y2);
    SDL_PushEvent(&up);
    return {};
}

std::string SdlReplayHost::pressBack() {
    pushKey(SDLK_ESCAPE);
    return {};
}

void SdlReplayHost::setPaused(bool paused) {
    SDL_Event e{};
    e.type = paused ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    e.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
}

void SdlReplayHost::setNetwork(bool on) { device_.setOffline(!on); }

std::string SdlReplayHost::screenshot(const std::string& file) {
    // Draws the world as it stands now, so input still waiting in the queue does not show in the
    // picture.
    display_.render(world_, canvas_);
    std::string error;
    return display_.savePng(file, error) ? std::string() : error;
}

std::string SdlReplayHost::pressKey(const std::string& name) {
    // Only this exact prefix is taken as a modifier: "Alt+Return" presses Return with left Alt
    // held, while "alt+Return" is looked up whole and gives the error.
    constexpr std::string_view kAlt = "Alt+";
    const bool alt = name.starts_with(kAlt);
    const std::string keyName = alt ? name.substr(kAlt.size()) : name;
    const SDL_Keycode key = SDL_GetKeyFromName(keyName.c_str());
    if (key == SDLK_UNKNOWN) return "no key named '" + keyName + "'";
    pushKey(key, alt ? KMOD_LALT : KMOD_NONE);
    return {};
}

std::string SdlReplayHost::closeWindow() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    e.quit.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
    return {};
}

std::string SdlReplayHost::windowFullscreen(bool& on) {
    if (display_.headless()) return "a headless run has no window";
    on = display_.fullscreen();
    return {};
}

std::string SdlReplayHost::overlayShown(bool& shown) {
    if (!overlay) return "this run has no debug overlay";
    shown = overlay->shown();
    return {};
}

std::string SdlReplayHost::movePointer(float x, float y) {
    SDL_Event e = motionEvent(x, y, 0);
    SDL_PushEvent(&e);
    return {};
}

std::string SdlReplayHost::pointerIsHand(bool& hand) {
    if (!pointer) return "a headless run shows no mouse pointer";
    hand = pointer->hand();
    return {};
}

// The modifiers travel only in the event itself: no Alt key event is sent and SDL's own modifier
// state is unchanged, so a handler must read them from keysym.mod.
void SdlReplayHost::pushKey(int key, int mods) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.timestamp = SDL_GetTicks();
    e.key.windowID = display_.windowId();
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.sym = key;
    e.key.keysym.mod = static_cast<Uint16>(mods);
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

std::vector<std::string> SdlReplayHost::openedUrls() const { return app_.opened(); }
bool SdlReplayHost::quitRequested() const { return app_.quitRequested(); }

}  // namespace app
