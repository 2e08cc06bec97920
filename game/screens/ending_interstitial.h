#pragma once
// The ending's way back to the title, with an interstitial: AdEnding requests one when the ending
// starts (the Gd variant non-personalised; the consent flag picks), and AdTitle fades to the title,
// quickly with the ad coming up over it when one is ready, more slowly without.

#include <memory>

#include "engine/core/component.h"
#include "engine/platform/ads.h"

namespace eng {
class Registry;
}

namespace game {

class AdEnding : public eng::Component {
public:
    static constexpr float kFadeWithAdSeconds = 0.3f;
    static constexpr float kFadeWithoutAdSeconds = 2;
    static constexpr double kShowAfterSeconds = 0.3;

    void awake() override;
    void AdTitle();
    void AdEND();
    void requestInterstitial(bool nonPersonal);  // GdRequestInterstitial / RequestInterstitial

    static void registerType(eng::Registry& r);

private:
    std::weak_ptr<eng::Interstitial> interstitial;
};

}  // namespace game
