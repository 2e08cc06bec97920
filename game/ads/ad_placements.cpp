#include "game/ads/ad_placements.h"

#include <functional>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "game/ads/ad_settings.h"
#include "game/ads/banner_slots.h"
#include "game/screens/fade_manager.h"
#include "game/screens/screens.h"
#include "game/state/flag_manager.h"
#include "game/state/flags.h"

namespace game {
namespace {

// Destroys the one held, then creates, holds and loads a new one.
std::weak_ptr<eng::Interstitial> replaceInterstitial(eng::Component& c, std::weak_ptr<eng::Interstitial>& held, const char* unitSetting, bool nonPersonal) {
    if (auto old = held.lock()) old->destroy();
    held = c.platform().adNetwork().createInterstitial(c.platform().config().get(unitSetting));
    if (auto fresh = held.lock()) fresh->load(adRequest(nonPersonal));
    return held;
}

bool loaded(const std::weak_ptr<eng::Interstitial>& held) {
    auto i = held.lock();
    return i && i->isLoaded();
}

void show(const std::weak_ptr<eng::Interstitial>& held) {
    if (auto i = held.lock()) i->show();
}

}  // namespace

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
    if (loaded(interstitial) && !flag(world(), Flag::VideoAdStarted)) {
        Load1->setActive(true);
        invoke("insute", kShowAfterSeconds);
        return;
    }
    // Back from a video ad, or nothing ready: no interstitial this time.
    setFlag(world(), Flag::VideoAdStarted, false);
    showBottomBanner();
    request();
}

void AdBackground::insute() { show(interstitial); }

void AdBackground::HandleOnAdClosed() {
    Load1->setActive(false);
    setFlag(world(), Flag::VideoAdStarted, false);
    request();
}

void AdBackground::registerType(eng::Registry& r) {
    using Op = std::function<void(AdBackground&)>;
    r.add<AdBackground>("AdBackground")
        .field("Load1", &AdBackground::Load1, eng::Required)
        .op("insute", &AdBackground::insute)
        .op("GdRequestInterstitial2", Op([](AdBackground& a) { a.requestInterstitial(true); }))
        .op("RequestInterstitial2", Op([](AdBackground& a) { a.requestInterstitial(false); }));
}

// ---------------------------------------------------------------- the ending interstitial

void AdEnding::awake() { requestInterstitial(nonPersonalAds(world())); }

void AdEnding::requestInterstitial(bool nonPersonal) { replaceInterstitial(*this, interstitial, AdSetting::EndingInterstitialUnit, nonPersonal); }

// With an ad ready the fade is quick and the ad comes up over the title; without, a slower fade.
void AdEnding::AdTitle() {
    const bool ready = loaded(interstitial);
    FadeManager::Instance(world()).TransScene(Screen::Title, ready ? kFadeWithAdSeconds : kFadeWithoutAdSeconds);
    hideTopBanner();
    hideBottomBanner();
    if (ready) invoke("AdEND", kShowAfterSeconds);
}

void AdEnding::AdEND() { show(interstitial); }

void AdEnding::registerType(eng::Registry& r) {
    using Op = std::function<void(AdEnding&)>;
    r.add<AdEnding>("AdEnding")
        .op("AdTitle", &AdEnding::AdTitle)
        .op("AdEND", &AdEnding::AdEND)
        .op("GdRequestInterstitial", Op([](AdEnding& a) { a.requestInterstitial(true); }))
        .op("RequestInterstitial", Op([](AdEnding& a) { a.requestInterstitial(false); }));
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
