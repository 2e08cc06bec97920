/*
 * Picks the clips played once out of the recorded audio events, keeping their order.
 */
#include "engine/headless/headless_platform.h"

namespace eng {

std::vector<std::string> HeadlessAudio::oneShots() const {
    std::vector<std::string> out;
    for (const Event& e : events)
        if (e.kind == Event::Once) out.push_back(e.clip);
    return out;
}

}  // namespace eng
