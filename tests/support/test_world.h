#pragma once
// A small headless world for tests: build a scene from a JSON string, tap, step frames at 1/60 s and
// read what was recorded (log lines, sounds, opened addresses, draw calls).

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/headless/headless_platform.h"
#include "engine/platform/simulated_ads.h"
#include "engine/sqlite/sqlite_preferences.h"

namespace testing_support {

class TestWorld {
public:
    static constexpr double kStep = 1.0 / 60;

    // `registerMore` adds the components a test needs beside the engine's own.
    explicit TestWorld(const std::function<void(eng::Registry&)>& registerMore = {});

    // Loads a scene given as JSON text (fails the test if it does not load).
    void load(const std::string& json, const std::string& name = "test");
    void frames(int n = 1);
    void tap(float x, float y);
    // Taps the centre of the named object's rectangle (then steps one frame).
    void tapObject(const std::string& path);
    eng::Object& obj(const std::string& path);
    eng::RecordingCanvas drawFrame();

    eng::Log log;
    eng::Registry registry;
    eng::HeadlessDevice device;
    eng::HeadlessApplication app{log};
    eng::HeadlessAudio audio;
    eng::SqlitePreferences prefs{":memory:", log};
    eng::SimulatedAds ads;
    eng::Platform platform;
    eng::World world{registry, platform, log};
};

}  // namespace testing_support
