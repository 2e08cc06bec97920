/*
 * Picks the names of clips played once out of the recorded sound events.
 */
#include "engine/recording/recording_platform.h"

namespace eng {

std::vector<std::string> RecordingAudio::oneShots() const {
    std::vector<std::string> out;
    for (const Event& e : events)
        if (e.kind == Event::Once) out.push_back(e.clip);
    return out;
}

}  // namespace eng
