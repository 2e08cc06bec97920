// Replay scripts as the binary reads them before anything runs: each line against the table of
// commands, includes resolved beside the script (the shipped parts, under content/replays/).
// A script parses or gives its one "FILE:LINE: what" line; nothing may crash or hang.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/replay_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    app::ReplayScript script;
    std::string error;
    if (!app::parseReplay(text, KH_CONTENT_DIR "/replays/fuzzed.txt", script, error) && error.empty()) __builtin_trap();
    return 0;
}
