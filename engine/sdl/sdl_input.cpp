/*
 * Drains SDL's event queue and turns events into calls on the world, the display or the app's
 * callbacks. poll feeds handle one event at a time; minimising and going to the background both
 * end in setPaused, which drops repeats, so the world and onPause hear of each change once.
 * Closing the window sets a flag that nothing here clears, so poll returns false from then on.
 */
#include "engine/sdl/sdl_input.h"

#include <SDL.h>

#include "engine/core/world.h"
#include "engine/sdl/sdl_display.h"

namespace eng {

bool SdlInput::poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    return !closed_;
}

void SdlInput::setPaused(bool paused) {
    if (paused == paused_) return;
    // Only a resume can be refused; paused_ then stays true, so the next restore or foreground
    // event asks again.
    if (!paused && staysInBackground && staysInBackground()) return;
    paused_ = paused;
    world_.setPaused(paused);
    if (onPause) onPause(paused);
}

void SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: closed_ = true; break;
        // The renderer has already turned window points into canvas units. The world hit-tests
        // the press once and knows whether it started a drag; moves and the release just follow.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            // A press taken here skips only world_.press: later moves and the release still go to
            // the world.
            if (takesPress && takesPress(static_cast<float>(e.button.x), static_cast<float>(e.button.y))) break;
            world_.press(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            break;
        case SDL_MOUSEMOTION:
            pointer_ = Pointer{.x = static_cast<float>(e.motion.x), .y = static_cast<float>(e.motion.y)};
            if (e.motion.state & SDL_BUTTON_LMASK) world_.drag(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) world_.release();
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat && onKey) onKey(e.key.keysym.sym, e.key.keysym.mod);
            break;
        case SDL_APP_WILLENTERBACKGROUND: setPaused(true); break;
        case SDL_APP_DIDENTERFOREGROUND: setPaused(false); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED: setPaused(true); break;
                case SDL_WINDOWEVENT_RESTORED:
                    setPaused(false);
                    // Needed even if the resume was refused, as a paused game's window must still
                    // be filled.
                    display_.invalidate();
                    break;
                case SDL_WINDOWEVENT_LEAVE: pointer_.reset(); break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_SHOWN: display_.invalidate(); break;
                default: break;
            }
            break;
        // invalidate would not be enough: present would then copy the cached layer, whose pixels
        // are what was lost.
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: display_.redrawAll(); break;
        default: break;
    }
}

}  // namespace eng
