// Scene files as the game loads them: read as JSON with comments, built through the registry with
// every component of the game, installed into a headless world (creation hooks run) and stepped
// one frame. Whatever the bytes, the load either works or logs its one line; nothing may crash,
// leak or overflow the stack.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/countries.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "engine/platform/simulated_ads.h"
#include "engine/recording/recording_platform.h"
#include "engine/sqlite/sqlite_preferences.h"
#include "engine/ui/builtins.h"
#include "game/game_settings.h"
#include "game/register_game.h"

namespace {

// Registered once: the registry is only read while scenes are built, and building it takes most
// of the time of a fresh world.
const eng::Registry& registry() {
    static const eng::Registry r = [] {
        eng::Registry r;
        eng::registerBuiltins(r);
        game::registerGame(r);
        return r;
    }();
    return r;
}

// The shipped settings, read once: some components look their addresses up as they wake.
const eng::Settings& shippedSettings() {
    static const eng::Settings s = eng::Settings::read(KH_CONTENT_DIR "/settings.json", game::requiredSettings());
    return s;
}

// A fresh headless world for each input, as eng::RecordingWorld makes it, on the shared registry.
struct FuzzWorld {
    eng::Log log;
    eng::RecordingDevice device;
    eng::RecordingApplication app{log};
    eng::RecordingAudio audio;
    eng::SqlitePreferences prefs{":memory:", log};
    eng::SimulatedAds ads;
    eng::Countries countries;
    eng::Platform platform{&prefs, &device, &app, &audio, &ads, &shippedSettings(), &countries, &ads, &ads};
    eng::World world{registry(), platform, log};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzWorld w;
    w.ads.setAppEvents([&w](bool paused) { w.world.setPaused(paused); });
    w.world.setContentDir(KH_CONTENT_DIR);
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (w.world.loadSceneText(text, "fuzzed")) {
        w.world.step(1.0 / 60);
        w.ads.advance(1.0 / 60);
    }
    return 0;
}
