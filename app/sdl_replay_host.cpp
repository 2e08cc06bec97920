#include "app/sdl_replay_host.h"

#include <SDL.h>

#include <string_view>

#include "app/debug_overlay/desktop_overlay.h"
#include "engine/sdl/sdl_application.h"
#include "engine/sdl/sdl_device.h"
#include "engine/sdl/sdl_display.h"
#include "engine/sdl/sdl_pointer.h"

namespace app {

void SdlReplayHost::tap(float x, float y) {
    float wx = 0, wy = 0;
    display_.canvasToWindow(x, y, wx, wy);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.timestamp = SDL_GetTicks();
    e.button.windowID = display_.windowId();
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(wx);
    e.button.y = static_cast<Sint32>(wy);
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

std::string SdlReplayHost::drag(float x1, float y1, float x2, float y2) {
    constexpr int kSteps = 8;
    auto windowPoint = [&](float x, float y, SDL_Event& e, bool motion) {
        float wx = 0, wy = 0;
        display_.canvasToWindow(x, y, wx, wy);
        if (motion) {
            e.motion.x = static_cast<Sint32>(wx);
            e.motion.y = static_cast<Sint32>(wy);
        } else {
            e.button.x = static_cast<Sint32>(wx);
            e.button.y = static_cast<Sint32>(wy);
        }
    };
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.timestamp = SDL_GetTicks();
    e.button.windowID = display_.windowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.clicks = 1;
    windowPoint(x1, y1, e, false);
    SDL_PushEvent(&e);
    for (int i = 1; i <= kSteps; ++i) {
        SDL_Event m{};
        m.type = SDL_MOUSEMOTION;
        m.motion.timestamp = SDL_GetTicks();
        m.motion.windowID = display_.windowId();
        m.motion.state = SDL_BUTTON_LMASK;
        const float t = static_cast<float>(i) / kSteps;
        windowPoint(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, m, true);
        SDL_PushEvent(&m);
    }
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    windowPoint(x2, y2, e, false);
    SDL_PushEvent(&e);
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
    display_.render(world_, canvas_);
    std::string error;
    return display_.savePng(file, error) ? std::string() : error;
}

std::string SdlReplayHost::pressKey(const std::string& name) {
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
    float wx = 0, wy = 0;
    display_.canvasToWindow(x, y, wx, wy);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.timestamp = SDL_GetTicks();
    e.motion.windowID = display_.windowId();
    e.motion.x = static_cast<Sint32>(wx);
    e.motion.y = static_cast<Sint32>(wy);
    SDL_PushEvent(&e);
    return {};
}

std::string SdlReplayHost::pointerIsHand(bool& hand) {
    if (!pointer) return "a headless run shows no mouse pointer";
    hand = pointer->hand();
    return {};
}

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
