#pragma once
// Loops: how well the end joins the start, and making a loop from a render that rang on past it.

#include "tools/sound/audio.h"

namespace sound {

struct Seam {
    double acrossSeam = 0;         // the largest step, over channels, from the last sample to the first
    double largestElsewhere = 0;   // the largest step between neighbouring samples inside the loop
    bool seamless() const { return acrossSeam <= largestElsewhere; }
};

Seam measureSeam(const Audio& loop);

// Folds everything after `loopFrames` back onto the start, again and again, as it would sound once
// the loop has come round: a note or an echo still ringing at the end goes on over the beginning.
Audio wrapTail(const Audio& render, size_t loopFrames);

}  // namespace sound
