#include "game/ads/ad_placements.h"

#include <functional>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "game/ads/ad_settings.h"
#include "game/ads/banner_slots.h"
#include "game/ads/interstitials.h"
#include "game/state/flag_manager.h"
#include "game/state/flags.h"

namespace game {

// ---------------------------------------------------------------- the resume interstitial

void AdBackground::awake() {
    setFlag(world(), Flag::VideoAdStarted, false);
    request();
}

void AdBackground::request() { requestInterstitial(nonPersonalAds(world())); }

void AdBackground::requestInterstitial(bool nonPersonal) {
    replaceInterstitial(*this, interstitial, AdSetting::ResumeInterstitialUnit, nonPersonal);
    if (auto i = interstitial.lock()) {
        // The network tells on the main thread; the component may be gone by then.
        eng::Ref<AdBackground> self(this);
        i->setOnClosed([self] {
            if (AdBackground* c = self.get()) c->world().dispatch("AdBackground.HandleOnAdClosed", [c] { c->HandleOnAdClosed(); });
        });
    }
}

void AdBackground::onApplicationPause(bool paused) {
    if (paused) return;
    if (interstitialLoaded(interstitial) && !flag(world(), Flag::VideoAdStarted)) {
        Load1->setActive(true);
        invoke("insute", kShowAfterSeconds);
        return;
    }
    // Back from a video ad, or nothing ready: no interstitial this time.
    setFlag(world(), Flag::VideoAdStarted, false);
    showBottomBanner();
    request();
}

void AdBackground::insute() { showInterstitial(interstitial); }

void AdBackground::HandleOnAdClosed() {
    Load1->setActive(false);
    setFlag(world(), Flag::VideoAdStarted, false);
    request();
}

void AdBackground::registerType(eng::Registry& r) {
    using Op = std::function<void(AdBackground&)>;
    r.add<AdBackground>("AdBackground")
        .field("Load1", &AdBackground::Load1, eng::Required, "the loading cover, shown from the return to the foreground until the ad closes")
        .op("insute", &AdBackground::insute)
        .op("GdRequestInterstitial2", Op([](AdBackground& a) { a.requestInterstitial(true); }))
        .op("RequestInterstitial2", Op([](AdBackground& a) { a.requestInterstitial(false); }));
}

// ---------------------------------------------------------------- the video ad

void AdMovie::start() { platform().videoNetwork().start(platform().config().get(AdSetting::VideoMedia)); }

// The first network only for players who did not ask for non-personalised ads; the fallback for
// anyone. Flag 150 keeps the resume interstitial from following the video.
void AdMovie::MoviePlay() {
    eng::VideoAds& video = platform().videoNetwork();
    eng::FallbackVideoAds& fallback = platform().fallbackVideoNetwork();
    const std::string& zone = platform().config().get(AdSetting::VideoZone);
    if (video.canShowZone(zone) && !nonPersonalAds(world())) {
        hideBottomBanner();
        setFlag(world(), Flag::VideoAdStarted, true);
        video.showZone(zone);
    } else if (fallback.isReady()) {
        hideBottomBanner();
        setFlag(world(), Flag::VideoAdStarted, true);
        fallback.show();
    }
}

void AdMovie::registerType(eng::Registry& r) { r.add<AdMovie>("AdMovie").op("MoviePlay", &AdMovie::MoviePlay); }

}  // namespace game
