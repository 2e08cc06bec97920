#pragma once
// The look of the mouse pointer over the window: a hand over anything a click would act on, the
// arrow elsewhere. The cursors are made once; the pointer changes only when its look does.

struct SDL_Cursor;

namespace eng {

class SdlPointer {
public:
    SdlPointer();
    ~SdlPointer();
    SdlPointer(const SdlPointer&) = delete;
    SdlPointer& operator=(const SdlPointer&) = delete;

    void showHand(bool hand);
    bool hand() const { return hand_; }

private:
    SDL_Cursor* handCursor_ = nullptr;
    SDL_Cursor* arrowCursor_ = nullptr;
    bool hand_ = false;
};

}  // namespace eng
