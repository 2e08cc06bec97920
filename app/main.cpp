// keyhole-hours: plays the game in a window, or runs a replay script, on the SDL2 backend.

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/data_folder.h"
#include "app/game_hooks.h"
#include "app/launch.h"
#include "app/debug_overlay/desktop_overlay.h"
#include "app/desktop_keys.h"
#include "app/options.h"
#include "app/replay_commands.h"
#include "app/replay_runner.h"
#include "app/replay_script.h"
#include "app/sdl_replay_host.h"
#include "app/trace.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/regular_file.h"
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
#include "engine/ui/builtins.h"
#include "engine/ui/tappable.h"
#include "game/game_settings.h"
#include "game/register_game.h"

namespace {

namespace fs = std::filesystem;

constexpr double kStep = 1.0 / 60;
constexpr const char* kFirstScene = "boot";
constexpr const char* kIcon = "pictures/ui/app_icon.svg";

// Runs a function when the scope ends.
struct Defer {
    std::function<void()> fn;
    ~Defer() {
        if (fn) fn();
    }
};

int fail(const std::string& message, int code) {
    std::fprintf(stderr, "keyhole-hours: %s\n", message.c_str());
    return code;
}

// Whatever a click where the pointer is would act on shows the hand: the game's controls, the debug
// overlay's cells and a full-screen ad's close control, where each lies on top.
bool handUnderPointer(const eng::SdlInput& input, const eng::World& world, const eng::SimulatedAds& ads, const app::DesktopOverlay& overlay) {
    const std::optional<eng::SdlInput::Pointer> at = input.pointer();
    if (!at) return false;
    if (overlay.covers(at->x, at->y)) return overlay.clickableAt(at->x, at->y);
    if (ads.showingFullScreen()) return ads.closeControlShown() && ads.closeControl(world.canvasSize()).contains(at->x, at->y);
    return eng::actsOnTapAt(world, at->x, at->y);
}

// The player leaves (the window closed, the quit dialog's yes): the game stores what it has to
// store, so closing never loses progress. A store that refuses says so in one line; the last save
// stays whole.
void saveBeforeLeaving(eng::World& world, const app::GameHooks& hooks) {
    if (!hooks.saveBeforeLeaving) return;
    if (const std::string why = hooks.saveBeforeLeaving(world); !why.empty()) world.log().error("leaving without saving: " + why);
}

// `launch.trace` is opened here and outlives the run, so that what the game logs as it closes is in it too.
int runGame(const app::Options& opt, app::Launch& launch) {
    std::string launchError;
    if (!app::prepareLaunch(opt, launch, launchError)) return fail(launchError, 2);
    const std::string& content = launch.content;
    std::optional<app::ReplayScript>& script = launch.script;
    const std::shared_ptr<app::Trace>& trace = launch.trace;
    const std::string& prefsPath = launch.prefsPath;

    eng::Log log;
    log.setEcho(true);

    eng::SdlSession session(opt.headless);
    if (!session.ok()) return fail(session.error(), 1);
    eng::DisplayOptions displayOptions;
    displayOptions.headless = opt.headless;
    displayOptions.fullscreen = opt.fullscreen;
    std::string displayError;
    auto display = eng::SdlDisplay::open(displayOptions, displayError);
    if (!display) return fail(displayError, 1);
    if (std::string iconError; !opt.headless && !display->setIcon((fs::path(content) / kIcon).string(), iconError)) log.error(iconError);

    eng::SqlitePreferences prefs(prefsPath, log);
    eng::SdlDevice device(opt.language, opt.offline, opt.android);
    eng::SdlApplication application(log, /*openBrowser=*/!opt.headless && !script);
    eng::SdlAudio audio(content, log, /*silent=*/opt.headless);
    eng::SdlCanvas canvas(display->renderer(), display->canvasSize(), content, log);

    eng::Registry registry;
    try {
        eng::registerBuiltins(registry);
        game::registerGame(registry);
    } catch (const eng::Error& e) {
        return fail(e.what(), 1);
    }
    // What the game reads from the content besides its scenes: the settings (a bad or missing
    // entry stops the start) and the country table with its flags (a missing package is one line).
    eng::Settings settings;
    eng::Countries countries;
    try {
        settings = eng::Settings::read((fs::path(content) / "settings.json").string());
    } catch (const eng::Error& e) {
        return fail(e.what(), 1);
    }
    if (const auto missing = settings.missing(game::requiredSettings()); !missing.empty())
        return fail((fs::path(content) / "settings.json").string() + ": setting '" + missing.front() + "' is missing", 1);
    try {
        countries = eng::Countries::read((fs::path(content) / "countries.json").string());
        if (const std::string flags = countries.checkFlags(); !flags.empty()) log.error(flags);
    } catch (const eng::Error& e) {
        log.error(std::string(e.what()) + " (the consent screen has no countries to pick)");
    }

    eng::Platform platform;
    platform.prefs = &prefs;
    platform.device = &device;
    platform.app = &application;
    platform.audio = &audio;
    eng::SimulatedAds ads;
    if (opt.adsOff) ads.mobile.fillRate = ads.video.fillRate = ads.fallback.fillRate = 0;
    for (const app::AdNetworkOption& n : opt.adNetworks) {
        eng::SimulatedAds::Network& net = n.name == "mobile" ? ads.mobile : n.name == "video" ? ads.video : ads.fallback;
        net.delaySeconds = n.delay;
        net.fillRate = n.fill;
    }
    platform.ads = &ads;
    platform.videoAds = &ads;
    platform.fallbackVideoAds = &ads;
    platform.settings = &settings;
    platform.countries = &countries;

    eng::World world(registry, platform, log);
    world.setContentDir(content);
    world.setCanvasSize(display->canvasSize());
    application.onOpen = [&world](const std::string& url) { world.emit("url", url); };
    application.onQuit = [&world] { world.emit("quit", ""); };
    // The simulated ad network's banners are part of the picture, and its calls go to the trace.
    ads.keepsCalls = false;  // they go to the listener; kept, they would pile up for as long as the game runs
    ads.setListener([&world](const std::string& call) {
        world.emit("ad", call);
        world.markVisualChange();
    });
    if (trace) app::Trace::attach(trace, world, log);
    // Each new scene's texts, pictures and sounds are looked at once it has run its first frame, so a
    // missing glyph or picture is reported even where no frame is drawn.
    bool sceneToCheck = false;
    world.addEventListener([&sceneToCheck](const std::string& kind, const std::string&) {
        if (kind == "scene") sceneToCheck = true;
    });
    // Before the world goes: nothing may reach it through these any more.
    Defer forgetWorld{[&] {
        application.onOpen = nullptr;
        application.onQuit = nullptr;
        ads.setListener(nullptr);
        if (trace) trace->detach();
    }};

    eng::SdlInput input(world, *display);
    input.onPause = [&audio](bool paused) { audio.pauseAll(paused); };
    app::SdlReplayHost host(world, *display, canvas, device, application, ads);
    // The debug overlay (--debug) over everything, even the ads, its F5 working with it hidden too;
    // F12's screenshot works in every run. The player's keys come first.
    app::DesktopOverlay overlay(world, *display, canvas, opt.dataDir.empty() ? app::defaultDataDir() : opt.dataDir, opt.debug);
    host.overlay = &overlay;
    const app::GameHooks hooks = app::gameHooks();
    app::DesktopKeys keys(world, *display, device, hooks);
    keys.covered = [&ads, &overlay](float x, float y) { return ads.showingFullScreen() || overlay.covers(x, y); };
    input.onKey = [&keys, &overlay, &input](int key, int mods) {
        if (!keys.key(key, mods, input.paused())) overlay.key(key);
    };
    std::optional<eng::SdlPointer> pointer;
    if (!opt.headless) host.pointer = &pointer.emplace();
    display->overlay = [&ads, &overlay](eng::Canvas& c) {
        ads.draw(c);
        overlay.draw(c);
    };
    // A full-screen ad takes the app to the background and back, as on a phone, and takes every
    // press while it is up.
    ads.setAppEvents([&host](bool paused) { host.setPaused(paused); });
    // Coming back to the foreground while one is up brings back the ad, not the game.
    input.staysInBackground = [&ads] { return ads.showingFullScreen(); };
    input.takesPress = [&ads, &world, &overlay](float x, float y) {
        if (overlay.press(x, y)) return true;
        if (!ads.showingFullScreen()) return false;
        ads.tap(x, y, world.canvasSize());
        return true;
    };
    std::unique_ptr<app::ReplayRunner> runner;
    // The first screen: as asked, else where the replay says it starts, else the boot screen.
    const std::string first = !opt.scene.empty() ? opt.scene : script && !script->startScene.empty() ? script->startScene : kFirstScene;
    if (script) runner = std::make_unique<app::ReplayRunner>(std::move(*script), host, hooks, kStep);

    if (!world.loadSceneNow(first)) return 1;  // the error line is out

    // Headless runs and replays step a fixed 1/60 s; play steps by the clock. Both pace at 60 Hz
    // on a display; headless runs go as fast as they can.
    const bool fixedStep = opt.headless || runner;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 period = freq / 60;
    Uint64 last = SDL_GetPerformanceCounter();
    Uint64 next = last + period;
    long frames = 0;
    std::string stoppedBy;
    while (true) {
        if (runner && runner->beforeFrame() != app::ReplayRunner::State::Running) break;
        if (!input.poll()) {
            stoppedBy = "the window was closed";
            break;
        }
        double dt = kStep;
        if (!fixedStep) {
            const Uint64 now = SDL_GetPerformanceCounter();
            dt = std::clamp(static_cast<double>(now - last) / static_cast<double>(freq), 0.0, 0.1);
            last = now;
        }
        // In the background (a full-screen ad, a minimised window) the game's time stands still;
        // the ad's own clock runs on.
        world.step(input.paused() ? 0 : dt);
        ads.advance(dt);
        device.endFrame();
        application.reap();
        overlay.afterFrame();
        if (pointer) pointer->showHand(handUnderPointer(input, world, ads, overlay));
        if (sceneToCheck) {
            sceneToCheck = false;
            canvas.checkScene(world);
            audio.checkScene(world);
        }
        // Headless, nobody looks at a frame unless it is saved or checked (or it is the last one).
        if (!opt.headless || opt.drawEveryFrame) display->render(world, canvas);
        if (!opt.headless && display->stale()) display->present();
        ++frames;
        if (opt.frames && frames >= *opt.frames) {
            stoppedBy = "--frames " + std::to_string(*opt.frames) + " ran out";
            break;
        }
        // A replay gets to look at the quit (expect quit) before the loop ends.
        if (application.quitRequested() && !runner) break;
        if (!opt.headless) {
            const Uint64 now = SDL_GetPerformanceCounter();
            if (now < next) SDL_Delay(static_cast<Uint32>((next - now) * 1000 / freq));
            next += period;
            if (const Uint64 after = SDL_GetPerformanceCounter(); after > next + period) next = after + period;
        }
    }

    if (application.quitRequested() || input.closed()) saveBeforeLeaving(world, hooks);

    int code = 0;
    display->render(world, canvas);  // the last frame, drawn even where no frame was
    if (!opt.screenshot.empty()) {
        std::string error;
        if (!display->savePng(opt.screenshot, error)) code = fail(error, 1);
    }
    if (runner) {
        if (!stoppedBy.empty()) runner->stopped(stoppedBy);
        if (runner->state() == app::ReplayRunner::State::Failed) {
            std::fprintf(stderr, "%s\n", runner->failure().c_str());
            code = 1;
        }
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    app::Options options;
    std::string error;
    switch (app::parseOptions(args, options, error)) {
        case app::Parsed::Help: std::fputs((app::usage() + app::keysHelp()).c_str(), stdout); return 0;
        case app::Parsed::Version: std::fputs(app::versionLine().c_str(), stdout); return 0;
        case app::Parsed::ReplayHelp: std::fputs(app::replayHelp().c_str(), stdout); return 0;
        case app::Parsed::Error: std::fprintf(stderr, "keyhole-hours: %s\n%s", error.c_str(), app::usage().c_str()); return 2;
        case app::Parsed::Run: break;
    }
    app::Launch launch;
    int code = runGame(options, launch);
    if (std::string traceError; launch.trace && !launch.trace->finish(traceError)) code = std::max(code, fail(traceError, 1));
    return code;
}
