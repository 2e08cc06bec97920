#pragma once
// The interstitial a component holds: each request replaces the one before it, and it is shown
// once the network has loaded it. The network owns the ad; the component holds a weak reference.

#include <memory>

#include "engine/platform/ads.h"

namespace eng {
class Component;
}

namespace game {

// Destroys the one held, then creates, holds and loads a new one of the ad unit that `unitSetting`
// names in the settings, non-personalised or not.
std::weak_ptr<eng::Interstitial> replaceInterstitial(eng::Component& c, std::weak_ptr<eng::Interstitial>& held, const char* unitSetting,
                                                     bool nonPersonal);
bool interstitialLoaded(const std::weak_ptr<eng::Interstitial>& held);
void showInterstitial(const std::weak_ptr<eng::Interstitial>& held);

}  // namespace game
