#pragma once
// Holds what a library prints to stderr while a call runs (libpng's "libpng warning: ..." and
// "libpng error: ...", printed by the decoders SDL_image calls), so that it does not appear outside
// the game's own error lines; the text is handed back to be folded into the one line that names
// the file. Not for use from two threads at once.

#include <string>

namespace eng {

class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Puts stderr back and returns what was printed, its lines joined with "; " and the decoders'
    // own "libpng error: " prefixes dropped. Empty when nothing was.
    std::string finish();

private:
    int saved_ = -1;
    int file_ = -1;
};

}  // namespace eng
