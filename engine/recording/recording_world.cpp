#include "engine/recording/recording_world.h"

#include "engine/ui/builtins.h"

namespace eng {

RecordingWorld::RecordingWorld(const std::function<void(Registry&)>& registerMore) {
    registerBuiltins(registry);
    if (registerMore) registerMore(registry);
    platform = {&prefs, &device, &app, &audio, &ads, &settings, &countries};
    platform.videoAds = &ads;
    platform.fallbackVideoAds = &ads;
    // Tests get ads at once unless they ask for a network's delay; a full-screen ad takes the app to
    // the background and back, as on a phone.
    ads.mobile.delaySeconds = ads.video.delaySeconds = ads.fallback.delaySeconds = 0;
    ads.setAppEvents([this](bool paused) { world.setPaused(paused); });
}

void RecordingWorld::frames(int n) {
    for (int i = 0; i < n; ++i) {
        world.step(kStep);
        ads.advance(kStep);
        device.back = false;
    }
}

}  // namespace eng
