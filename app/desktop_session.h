#pragma once
// One run of the game on the desktop (SDL2) backend: the services it plays on, the world, the
// player's input wired to them, and the frame loop, one frame at a time. main() runs it to the end
// (`run`, then `finish`); a host with a frame callback of its own (a browser's) calls `step` from
// that callback instead, and `finish` once it says stop.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/debug_overlay/desktop_overlay.h"
#include "app/desktop_keys.h"
#include "app/game_hooks.h"
#include "app/launch.h"
#include "app/options.h"
#include "app/replay_runner.h"
#include "app/sdl_replay_host.h"
#include "app/world_wiring.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/countries.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "engine/platform/simulated_ads.h"
#include "engine/sdl/sdl_application.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_canvas.h"
#include "engine/sdl/sdl_device.h"
#include "engine/sdl/sdl_display.h"
#include "engine/sdl/sdl_input.h"
#include "engine/sdl/sdl_pointer.h"
#include "engine/sqlite/sqlite_preferences.h"

namespace app {

// The window's icon, under the content folder: the PNG render-pictures draws from app_icon.svg
// (drawing the SVG itself at every start was most of a windowed start's work).
inline constexpr const char* kWindowIcon = "pictures/ui/app_icon.png";

class DesktopSession {
public:
    // Everything the run needs, made and wired, with its first screen loaded. Null when it cannot
    // start (exit code 1), with `error` the one line to print, or empty when the line is already
    // out (a first screen that does not load).
    static std::unique_ptr<DesktopSession> open(const Options& options, const Launch& launch, std::string& error);
    ~DesktopSession() = default;
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // One frame: the replay's next lines, the input, the world's step, the ads, the drawing. False
    // when the run is over (the replay ended, the window closed, --frames ran out, the player quit);
    // from then on it steps nothing and says false again.
    bool step();
    // Waits until the next frame is due (60 a second on a display; headless runs never wait).
    void waitForNextFrame();
    // Steps until the run is over.
    void run();
    // The way out, once the run is over: the game stores the progress if the player left, the last
    // frame is drawn, the screenshot saved, and a replay's failure printed. Returns the exit code.
    int finish();

    // What a browser's host adds to the run, each left alone on the desktop.
    // The browser's back button: the back key, as Escape is (the quit dialog on the title, the
    // room and the ending screen), unless something the app shows has the game in the background.
    void pressBack();
    // Told each time a write to the saved game's store has ended (app/web copies the store to the
    // browser's storage then).
    void onSaveWriteEnded(std::function<void()> told) { prefs_.onWriteEnded = std::move(told); }
    // While true, steps draw nothing: what a save shows ("Saved.") waits until the save is kept.
    std::function<bool()> holdsDrawing;

private:
    DesktopSession(const Options& options, const Launch& launch);
    void setUpAds();
    void wireInput();
    void wireOverlays();
    bool loadFirstScene();
    void startClock();
    double frameSeconds();
    void drawFrame();
    bool stop(std::string why);

    const Options options_;
    const Launch launch_;
    // The services, each declared after what it uses, so each goes before what it uses: the world
    // before its services, the session's window before SDL itself, the log last of all.
    eng::Log log_;
    eng::SdlSession sdl_;
    std::unique_ptr<eng::SdlDisplay> display_;
    eng::SqlitePreferences prefs_;
    eng::SdlDevice device_;
    eng::SdlApplication application_;
    eng::SdlAudio audio_;
    eng::SdlCanvas canvas_;
    eng::Registry registry_;
    eng::Settings settings_;
    eng::Countries countries_;
    eng::SimulatedAds ads_;
    eng::Platform platform_;
    eng::World world_;
    WorldWiring wiring_;  // cut before the world goes
    // What the player and a replay reach the world through; they go before the links are cut.
    eng::SdlInput input_;
    SdlReplayHost host_;
    DesktopOverlay overlay_;
    const GameHooks hooks_;
    DesktopKeys keys_;
    std::optional<eng::SdlPointer> pointer_;  // a window's only
    std::unique_ptr<ReplayRunner> runner_;

    // The frame loop's clock, in SDL's performance counter's ticks.
    std::uint64_t ticksPerSecond_ = 0;
    std::uint64_t ticksPerFrame_ = 0;
    std::uint64_t lastStep_ = 0;
    std::uint64_t nextFrame_ = 0;
    long frames_ = 0;
    bool over_ = false;
    std::string stoppedBy_;  // why the loop stopped on its own, for a replay that was still running
};

}  // namespace app
