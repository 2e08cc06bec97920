#pragma once
// The two banner slots: the top banner in the class-wide slot of AdHeader, the bottom banner in that
// of AdFooter. A slot outlives screens; any component may hide or show its banner. An empty slot, or
// one whose banner was destroyed, makes every operation do nothing.
//
// When its screen starts, an AdHeader or AdFooter requests a new banner for its slot: the consent
// variant (GdRequestBanner1 / GdRequestBanner2, a non-personalised request with extra "npa" = "1")
// when consent flag 1 is set, the plain one (RequestBanner1 / RequestBanner2) otherwise. The banner
// it replaces is destroyed once the new one holds the slot (never before, so the slot is never
// empty); the network shows the new banner once it has loaded.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/platform/ads.h"

namespace eng {
class Registry;
}

namespace game {

template <eng::BannerPosition Place>
class AdBanner : public eng::Component {
public:
    // Shared by every instance of the class (in a thread: the level search plays a world in each);
    // the ad network owns the banner itself.
    static inline thread_local std::weak_ptr<eng::Banner> bannerView;

    std::string Android_Banner;  // the ad unit id
    std::string ios_Banner;      // the unit id of an iOS build; this build does not read it

    void start() override;
    void requestBanner(bool nonPersonal);

    static void show();
    static void hide();
    static void destroy();

private:
    static std::shared_ptr<eng::Banner> live();
};

class AdHeader : public AdBanner<eng::BannerPosition::Top> {};
class AdFooter : public AdBanner<eng::BannerPosition::Bottom> {};

// For the components that hide the banners before they change screen: top first, then bottom.
inline void hideTopBanner() { AdHeader::hide(); }
inline void hideBottomBanner() { AdFooter::hide(); }
inline void showBottomBanner() { AdFooter::show(); }

// A request, non-personalised ("npa" = "1") or not: the two variants of every request.
eng::AdRequest adRequest(bool nonPersonal);
// Whether consent asks for the non-personalised variant (consent flag 1).
bool nonPersonalAds(eng::World& world);

void registerBannerSlots(eng::Registry& r);

}  // namespace game
