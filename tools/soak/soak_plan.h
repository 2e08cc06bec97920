#pragma once
// The soak: an hour (or any length) of play as one replay. Long stretches of taps at random canvas
// points, with random waits, trips to the background, back keys, drags and the network going away,
// are joined by the shipped way through the room, so the ending, the way back to the title and a
// new game come round again and again. Every line that hands the game input is followed by
// `expect no errors`, so the first error line stops the run at the line that caused it. Each return
// to the title, and the end, expect only the title's own two banners alive.
//
// A replay cannot branch, so after a random stretch, whose end state nobody knows, the way back to
// a known place is made of `try` lines: each closes or leaves what may be open (an ad, the quit
// dialog, a window, a close-up, a view) and does nothing where there is nothing to do. Controls are
// named by the operations their buttons are wired to, never by where they stand.

#include <cstdint>
#include <string>
#include <vector>

namespace soak {

struct Plan {
    uint64_t seed = 1;
    double minutes = 5;
    std::string content;   // the content folder: its replays/ hold the parts the soak includes
    bool checkRss = true;  // mark the resident memory after the first minute and compare at the end
};

// The replay's text; `error` names a part that cannot be read.
bool writeSoak(const Plan& plan, std::string& script, std::string& error);

}  // namespace soak
