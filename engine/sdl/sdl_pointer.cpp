#include "engine/sdl/sdl_pointer.h"

#include <SDL.h>

namespace eng {

SdlPointer::SdlPointer()
    : handCursor_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)), arrowCursor_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)) {}

SdlPointer::~SdlPointer() {
    if (hand_ && arrowCursor_) SDL_SetCursor(arrowCursor_);
    if (handCursor_) SDL_FreeCursor(handCursor_);
    if (arrowCursor_) SDL_FreeCursor(arrowCursor_);
}

void SdlPointer::showHand(bool hand) {
    if (hand == hand_) return;
    hand_ = hand;
    // A display that has no such cursor keeps the one it shows.
    if (SDL_Cursor* c = hand ? handCursor_ : arrowCursor_) SDL_SetCursor(c);
}

}  // namespace eng
