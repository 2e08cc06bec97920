#include "app/desktop_session.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "app/error_line.h"
#include "engine/core/error.h"
#include "engine/ui/builtins.h"
#include "engine/ui/tappable.h"
#include "game/game_settings.h"
#include "game/register_game.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFirstScene = "boot";
constexpr int kFramesPerSecond = 60;
// The step of headless runs and replays, in seconds.
constexpr double kStep = 1.0 / kFramesPerSecond;
// Play steps by the clock, but a longer gap (the window dragged, the machine asleep) is one step of
// this many seconds, so the game never jumps.
constexpr double kLongestStep = 0.1;

// Why the session cannot start, thrown while its services are made so that those made already go
// again in order.
struct CannotOpen {
    std::string message;
};

eng::Log echoingLog() {
    eng::Log log;
    log.setEcho(true);
    return log;
}

// SDL must be up for the window to open; a window that cannot have its icon is only a line.
std::unique_ptr<eng::SdlDisplay> openDisplay(const eng::SdlSession& sdl, const Options& opt, const std::string& content, eng::Log& log) {
    if (!sdl.ok()) throw CannotOpen{sdl.error()};
    eng::DisplayOptions displayOptions;
    displayOptions.headless = opt.headless;
    displayOptions.fullscreen = opt.fullscreen;
    std::string error;
    auto display = eng::SdlDisplay::open(displayOptions, error);
    if (!display) throw CannotOpen{error};
    if (opt.debug && !display->rendererChoice().empty()) std::fprintf(stderr, "%s\n", display->rendererChoice().c_str());
    if (!opt.headless && !display->setIcon((fs::path(content) / kWindowIcon).string(), error)) log.error(error);
    return display;
}

eng::Registry gameRegistry() {
    eng::Registry registry;
    try {
        eng::registerBuiltins(registry);
        game::registerGame(registry);
    } catch (const eng::Error& e) {
        throw CannotOpen{e.what()};
    }
    return registry;
}

// What the game reads from the content besides its scenes: the settings (a bad or missing entry
// stops the start) and the country table with its flags (a missing package is one line).
eng::Settings readSettings(const std::string& content) {
    const std::string file = (fs::path(content) / "settings.json").string();
    eng::Settings settings;
    try {
        settings = eng::Settings::read(file, game::requiredSettings());
    } catch (const eng::Error& e) {
        throw CannotOpen{e.what()};
    }
    if (const auto missing = settings.missing(game::requiredSettings()); !missing.empty())
        throw CannotOpen{file + ": setting '" + missing.front() + "' is missing"};
    return settings;
}

eng::Countries readCountries(const std::string& content, eng::Log& log) {
    eng::Countries countries;
    try {
        countries = eng::Countries::read((fs::path(content) / "countries.json").string());
        if (const std::string flags = countries.checkFlags(); !flags.empty()) log.error(flags);
    } catch (const eng::Error& e) {
        log.error(std::string(e.what()) + " (the consent screen has no countries to pick)");
    }
    return countries;
}

// Whatever a click where the pointer is would act on shows the hand: the game's controls, the debug
// overlay's cells and a full-screen ad's close control, where each lies on top.
bool handUnderPointer(const eng::SdlInput& input, const eng::World& world, const eng::SimulatedAds& ads, const DesktopOverlay& overlay) {
    const std::optional<eng::SdlInput::Pointer> at = input.pointer();
    if (!at) return false;
    if (overlay.covers(at->x, at->y)) return overlay.clickableAt(at->x, at->y);
    if (ads.showingFullScreen()) return ads.closeControlShown() && ads.closeControl(world.canvasSize()).contains(at->x, at->y);
    return eng::actsOnTapAt(world, at->x, at->y);
}

// The player leaves (the window closed, the quit dialog's yes): the game stores what it has to
// store, so closing never loses progress. A store that refuses says so in one line; the last save
// stays whole.
void saveBeforeLeaving(eng::World& world, const GameHooks& hooks) {
    if (!hooks.saveBeforeLeaving) return;
    if (const std::string why = hooks.saveBeforeLeaving(world); !why.empty()) world.log().error("leaving without saving: " + why);
}

}  // namespace

// ---------------------------------------------------------------- opening

std::unique_ptr<DesktopSession> DesktopSession::open(const Options& options, const Launch& launch, std::string& error) {
    error.clear();
    std::unique_ptr<DesktopSession> session;
    try {
        session.reset(new DesktopSession(options, launch));
    } catch (const CannotOpen& e) {
        error = e.message;
        return nullptr;
    }
    if (!session->loadFirstScene()) return nullptr;  // the error line is out
    session->startClock();
    return session;
}

DesktopSession::DesktopSession(const Options& options, const Launch& launch)
    : options_(options),
      launch_(launch),
      log_(echoingLog()),
      sdl_(options_.headless),
      display_(openDisplay(sdl_, options_, launch_.content, log_)),
      prefs_(launch_.prefsPath, log_),
      device_(options_.language, options_.offline, options_.android),
      application_(log_, /*openBrowser=*/!options_.headless && !launch_.script),
      audio_(launch_.content, log_, /*silent=*/options_.headless),
      canvas_(display_->renderer(), display_->canvasSize(), launch_.content, log_),
      registry_(gameRegistry()),
      settings_(readSettings(launch_.content)),
      countries_(readCountries(launch_.content, log_)),
      platform_{.prefs = &prefs_,
                .device = &device_,
                .app = &application_,
                .audio = &audio_,
                .ads = &ads_,
                .settings = &settings_,
                .countries = &countries_,
                .videoAds = &ads_,
                .fallbackVideoAds = &ads_},
      world_(registry_, platform_, log_),
      wiring_(world_, log_, launch_.content, display_->canvasSize(), application_, ads_, launch_.trace),
      input_(world_, *display_),
      host_(world_, *display_, canvas_, device_, application_, ads_),
      // The debug overlay (--debug) over everything, even the ads, its F5 working with it hidden
      // too; F12's screenshot works in every run.
      overlay_(world_, *display_, canvas_, options_.dataDir.empty() ? defaultDataDir() : options_.dataDir, options_.debug),
      hooks_(gameHooks()),
      keys_(world_, *display_, device_, hooks_) {
    setUpAds();
    wireInput();
    wireOverlays();
    if (launch_.script) runner_ = std::make_unique<ReplayRunner>(*launch_.script, host_, hooks_, kStep);
}

// --ads off and each --ad NETWORK:DELAY:FILL.
void DesktopSession::setUpAds() {
    if (options_.adsOff) ads_.mobile.fillRate = ads_.video.fillRate = ads_.fallback.fillRate = 0;
    for (const AdNetworkOption& n : options_.adNetworks) {
        eng::SimulatedAds::Network& net = n.name == "mobile" ? ads_.mobile : n.name == "video" ? ads_.video : ads_.fallback;
        net.delaySeconds = n.delay;
        net.fillRate = n.fill;
    }
}

// The player's keys come first, then the debug overlay's; a press goes to the overlay, then to a
// full-screen ad, and only then to the game.
void DesktopSession::wireInput() {
    input_.onPause = [this](bool paused) { audio_.pauseAll(paused); };
    keys_.covered = [this](float x, float y) { return ads_.showingFullScreen() || overlay_.covers(x, y); };
    input_.onKey = [this](int key, int mods) {
        if (!keys_.key(key, mods, input_.paused())) overlay_.key(key);
    };
    input_.takesPress = [this](float x, float y) {
        if (overlay_.press(x, y)) return true;
        if (!ads_.showingFullScreen()) return false;
        ads_.tap(x, y, world_.canvasSize());
        return true;
    };
    // A full-screen ad takes the app to the background and back, as on a phone; coming back to the
    // foreground while one is up brings back the ad, not the game.
    ads_.setAppEvents([this](bool paused) { host_.setPaused(paused); });
    input_.staysInBackground = [this] { return ads_.showingFullScreen(); };
}

// What the app shows over the game, and the mouse pointer's look over the window.
void DesktopSession::wireOverlays() {
    host_.overlay = &overlay_;
    if (!options_.headless) host_.pointer = &pointer_.emplace();
    display_->overlay = [this](eng::Canvas& c) {
        ads_.draw(c);
        overlay_.draw(c);
    };
}

// The first screen: as asked, else where the replay says it starts, else the boot screen.
bool DesktopSession::loadFirstScene() {
    std::string first = options_.scene;
    if (first.empty() && launch_.script) first = launch_.script->startScene;
    if (first.empty()) first = kFirstScene;
    return world_.loadSceneNow(first);
}

void DesktopSession::startClock() {
    ticksPerSecond_ = SDL_GetPerformanceFrequency();
    ticksPerFrame_ = ticksPerSecond_ / kFramesPerSecond;
    lastStep_ = SDL_GetPerformanceCounter();
    nextFrame_ = lastStep_ + ticksPerFrame_;
}

// ---------------------------------------------------------------- the frame loop

void DesktopSession::run() {
    while (step()) waitForNextFrame();
}

bool DesktopSession::step() {
    if (over_) return false;
    if (runner_ && runner_->beforeFrame() != ReplayRunner::State::Running) return stop({});
    if (!input_.poll()) return stop("the window was closed");
    const double dt = frameSeconds();
    // In the background (a full-screen ad, a minimised window) the game's time stands still; the
    // ad's own clock runs on.
    world_.step(input_.paused() ? 0 : dt);
    ads_.advance(dt);
    device_.endFrame();
    application_.reap();
    overlay_.afterFrame();
    if (pointer_) pointer_->showHand(handUnderPointer(input_, world_, ads_, overlay_));
    if (wiring_.takeNewScene()) {
        canvas_.checkScene(world_);
        audio_.checkScene(world_);
    }
    drawFrame();
    ++frames_;
    if (options_.frames && frames_ >= *options_.frames) return stop("--frames " + std::to_string(*options_.frames) + " ran out");
    // A replay gets to look at the quit (expect quit) before the loop ends.
    if (application_.quitRequested() && !runner_) return stop({});
    return true;
}

bool DesktopSession::stop(std::string why) {
    over_ = true;
    stoppedBy_ = std::move(why);
    return false;
}

// Headless runs and replays step a fixed 1/60 s; play steps by the clock.
double DesktopSession::frameSeconds() {
    if (options_.headless || runner_) return kStep;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double dt = std::clamp(static_cast<double>(now - lastStep_) / static_cast<double>(ticksPerSecond_), 0.0, kLongestStep);
    lastStep_ = now;
    return dt;
}

// Headless, nobody looks at a frame unless it is saved or checked (or it is the last one).
void DesktopSession::drawFrame() {
    if (holdsDrawing && holdsDrawing()) return;  // the display draws what it has not drawn once the hold lifts
    if (!options_.headless || options_.drawEveryFrame) display_->render(world_, canvas_);
    if (!options_.headless && display_->stale()) display_->present();
}

// Both pace at 60 Hz on a display; a frame that ran late does not make the next ones hurry.
void DesktopSession::waitForNextFrame() {
    if (options_.headless) return;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (now < nextFrame_) SDL_Delay(static_cast<Uint32>((nextFrame_ - now) * 1000 / ticksPerSecond_));
    nextFrame_ += ticksPerFrame_;
    if (const std::uint64_t after = SDL_GetPerformanceCounter(); after > nextFrame_ + ticksPerFrame_) nextFrame_ = after + ticksPerFrame_;
}

void DesktopSession::pressBack() {
    if (!input_.paused()) device_.pressBack();
}

// ---------------------------------------------------------------- the way out

int DesktopSession::finish() {
    if (application_.quitRequested() || input_.closed()) saveBeforeLeaving(world_, hooks_);
    int code = 0;
    display_->render(world_, canvas_);  // the last frame, drawn even where no frame was
    if (!options_.screenshot.empty()) {
        std::string error;
        if (!display_->savePng(options_.screenshot, error)) code = errorLine(error, 1);
    }
    if (runner_) {
        if (!stoppedBy_.empty()) runner_->stopped(stoppedBy_);
        if (runner_->state() == ReplayRunner::State::Failed) {
            std::fprintf(stderr, "%s\n", runner_->failure().c_str());
            code = 1;
        }
    }
    return code;
}

}  // namespace app
