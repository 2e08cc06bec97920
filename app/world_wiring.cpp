/*
 * Connects the application, the ads, the trace and a new-scene flag to one world; destruction
 * clears the callbacks and detaches the trace. The callbacks hold the world by reference, so this
 * object must go first.
 */
#include "app/world_wiring.h"

#include <utility>

#include "app/trace.h"
#include "engine/core/world.h"
#include "engine/platform/simulated_ads.h"
#include "engine/sdl/sdl_application.h"

namespace app {

WorldWiring::WorldWiring(eng::World& world, eng::Log& log, const std::string& content, eng::Size canvas, eng::SdlApplication& application,
                         eng::SimulatedAds& ads, std::shared_ptr<Trace> trace)
    : application_(application), ads_(ads), trace_(std::move(trace)) {
    world.setContentDir(content);
    world.setCanvasSize(canvas);
    application_.onOpen = [&world](const std::string& url) { world.emit("url", url); };
    application_.onQuit = [&world] { world.emit("quit", ""); };
    ads_.keepsCalls = false;  // they go to the listener; kept, they would pile up for as long as the game runs
    ads_.setListener([&world](const std::string& call) {
        world.emit("ad", call);
        world.markVisualChange();
    });
    if (trace_) Trace::attach(trace_, world, log);
    // Captures its own copy of the shared pointer and not this, because the listener stays in the
    // world after this object is gone.
    world.addEventListener([newScene = newScene_](const std::string& kind, const std::string&) {
        if (kind == "scene") *newScene = true;
    });
}

WorldWiring::~WorldWiring() {
    application_.onOpen = nullptr;
    application_.onQuit = nullptr;
    ads_.setListener(nullptr);
    if (trace_) trace_->detach();
}

// Reading clears the flag, so two scenes arriving between calls are reported once.
bool WorldWiring::takeNewScene() { return std::exchange(*newScene_, false); }

}  // namespace app
