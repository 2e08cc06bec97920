/*
 * Drives an interstitial through a weak reference that is locked at each use, so an ad that no
 * longer exists is simply passed over.
 */
#include "game/ads/interstitials.h"

#include "engine/core/component.h"
#include "engine/platform/platform.h"
#include "engine/platform/settings.h"
#include "game/ads/banner_slots.h"

namespace game {

std::weak_ptr<eng::Interstitial> replaceInterstitial(eng::Component& c, std::weak_ptr<eng::Interstitial>& held, const char* unitSetting,
                                                     bool nonPersonal) {
    // The old ad is destroyed before the reference is overwritten, since afterwards the
    // component's reference no longer leads to it.
    if (auto old = held.lock()) old->destroy();
    held = c.platform().adNetwork().createInterstitial(c.platform().config().get(unitSetting));
    if (auto fresh = held.lock()) fresh->load(adRequest(nonPersonal));
    return held;
}

bool interstitialLoaded(const std::weak_ptr<eng::Interstitial>& held) {
    auto i = held.lock();
    return i && i->isLoaded();
}

void showInterstitial(const std::weak_ptr<eng::Interstitial>& held) {
    if (auto i = held.lock()) i->show();
}

}  // namespace game
