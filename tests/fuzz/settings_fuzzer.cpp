// The settings file as the game reads it at start: a table of names and strings, or one error line.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/error.h"
#include "engine/platform/settings.h"
#include "game/game_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const eng::Settings s = eng::Settings::parse(text, "settings.json", game::requiredSettings());
        (void)s.has("HintForumUrl");
    } catch (const eng::LoadError&) {
        // The one line the game would print before it stops.
    }
    return 0;
}
