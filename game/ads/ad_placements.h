#pragma once
// The full-screen ads: AdBackground shows an interstitial when the app comes back to the
// foreground (not right after a video ad: flag 150 guards that once); AdMovie offers a video, from
// the first video network unless consent asks for non-personalised ads, else from the fallback
// network. Each interstitial request has its two variants, the Gd one non-personalised; the consent
// flag picks. The ending's interstitial on the way to the title is the ending screen's
// (game/screens/ending_interstitial.h): the screens know the ads, the ads know no screen.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/platform/ads.h"

namespace eng {
class Object;
class Registry;
}  // namespace eng

namespace game {

class AdBackground : public eng::Component {
public:
    static constexpr double kShowAfterSeconds = 0.1;

    eng::Ref<eng::Object> Load1;  // the loading cover, up from the resume until the ad is closed

    void awake() override;
    void onApplicationPause(bool paused) override;
    void insute();
    void HandleOnAdClosed();
    void requestInterstitial(bool nonPersonal);  // GdRequestInterstitial2 / RequestInterstitial2

    static void registerType(eng::Registry& r);

private:
    void request();
    std::weak_ptr<eng::Interstitial> interstitial;
};

class AdMovie : public eng::Component {
public:
    void start() override;
    void MoviePlay();

    static void registerType(eng::Registry& r);
};

}  // namespace game
