#pragma once
// What the desktop session connects to its world once the world is made: the content folder and the
// canvas it plays in, the application's opened addresses and quit, the simulated ads' calls (their
// banners are part of the picture), the trace, and the news of each new scene. The links are cut
// when this goes, which is before the world does: nothing reaches the world through them any more.

#include <memory>
#include <string>

#include "engine/core/geometry.h"

namespace eng {
class Log;
class SdlApplication;
class SimulatedAds;
class World;
}  // namespace eng

namespace app {

class Trace;

class WorldWiring {
public:
    WorldWiring(eng::World& world, eng::Log& log, const std::string& content, eng::Size canvas, eng::SdlApplication& application,
                eng::SimulatedAds& ads, std::shared_ptr<Trace> trace);
    ~WorldWiring();
    WorldWiring(const WorldWiring&) = delete;
    WorldWiring& operator=(const WorldWiring&) = delete;

    // Whether a scene has come in since the last call. Each new scene's texts, pictures and sounds
    // are looked at once it has run its first frame, so a missing glyph or picture is reported even
    // where no frame is drawn.
    bool takeNewScene();

private:
    eng::SdlApplication& application_;
    eng::SimulatedAds& ads_;
    std::shared_ptr<Trace> trace_;
    // Shared with the world's listener, which stays with the world.
    std::shared_ptr<bool> newScene_ = std::make_shared<bool>(false);
};

}  // namespace app
