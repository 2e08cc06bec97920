#pragma once
// Paces a bench program's frames at 60 a second, as a window on a 60 Hz display shows them.

#include <SDL.h>

namespace bench {

class FramePace {
public:
    // Sleeps until the next frame is due, counted from when the pace was made.
    void waitForNextFrame() {
        const Uint64 at = SDL_GetPerformanceCounter();
        if (at < next_) SDL_Delay(static_cast<Uint32>((next_ - at) * 1000 / frequency_));
        next_ += period_;
    }

private:
    static constexpr Uint64 kFramesPerSecond = 60;
    const Uint64 frequency_ = SDL_GetPerformanceFrequency();
    const Uint64 period_ = frequency_ / kFramesPerSecond;
    Uint64 next_ = SDL_GetPerformanceCounter() + period_;
};

}  // namespace bench
