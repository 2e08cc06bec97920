/*
 * Requests an interstitial on waking and times its showing against the fade to the title. AdTitle
 * starts the fade and, with an ad ready, schedules AdEND to show it.
 */
#include "game/screens/ending_interstitial.h"

#include <functional>

#include "engine/core/registry.h"
#include "game/ads/ad_settings.h"
#include "game/ads/banner_slots.h"
#include "game/ads/interstitials.h"
#include "game/screens/fade_manager.h"
#include "game/screens/screens.h"

namespace game {

void AdEnding::awake() { requestInterstitial(nonPersonalAds(world())); }

void AdEnding::requestInterstitial(bool nonPersonal) { replaceInterstitial(*this, interstitial, AdSetting::EndingInterstitialUnit, nonPersonal); }

// With an ad ready the fade is quick and the ad comes up over the title; without, a slower fade.
void AdEnding::AdTitle() {
    // Read once, so the fade's length and the decision to show the ad rest on the same answer.
    const bool ready = interstitialLoaded(interstitial);
    FadeManager::Instance(world()).TransScene(Screen::Title, ready ? kFadeWithAdSeconds : kFadeWithoutAdSeconds);
    hideTopBanner();
    hideBottomBanner();
    // The delay matches one half of the quick fade, 0.3 seconds, which is about when FadeRun loads
    // the title.
    if (ready) invoke("AdEND", kShowAfterSeconds);
}

void AdEnding::AdEND() { showInterstitial(interstitial); }

void AdEnding::registerType(eng::Registry& r) {
    using Op = std::function<void(AdEnding&)>;
    r.add<AdEnding>("AdEnding")
        .op("AdTitle", &AdEnding::AdTitle)
        .op("AdEND", &AdEnding::AdEND)
        .op("GdRequestInterstitial", Op([](AdEnding& a) { a.requestInterstitial(true); }))
        .op("RequestInterstitial", Op([](AdEnding& a) { a.requestInterstitial(false); }));
}

}  // namespace game
