#pragma once
// A world on the headless backend, with every platform service in place and recording: a store in
// memory, a device, an application, a sound output, an ad network, settings and a country table.
// Tests, benchmarks and tools build on it.

#include <functional>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/recording/recording_platform.h"
#include "engine/platform/countries.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "engine/platform/simulated_ads.h"
#include "engine/sqlite/sqlite_preferences.h"

namespace eng {

class RecordingWorld {
public:
    static constexpr double kStep = 1.0 / 60;

    // The engine's own components are registered; `registerMore` adds the rest.
    explicit RecordingWorld(const std::function<void(Registry&)>& registerMore = {});
    virtual ~RecordingWorld() = default;

    // Steps `n` frames of 1/60 s; the back key counts as down for one frame only.
    void frames(int n = 1);

    Log log;
    Registry registry;
    RecordingDevice device;
    RecordingApplication app{log};
    RecordingAudio audio;
    SqlitePreferences prefs{":memory:", log};
    SimulatedAds ads;
    Settings settings;    // empty: tests set what they need
    Countries countries;  // empty too
    Platform platform;
    World world{registry, platform, log};
};

}  // namespace eng
