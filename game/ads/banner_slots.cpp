#include "game/ads/banner_slots.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "game/state/flags.h"
#include "game/state/gd_manager.h"

namespace game {

eng::AdRequest adRequest(bool nonPersonal) {
    eng::AdRequest request;
    if (nonPersonal) request.extras.emplace("npa", "1");
    return request;
}

bool nonPersonalAds(eng::World& world) { return consent(world, Consent::NonPersonal); }

template <eng::BannerPosition Place>
std::shared_ptr<eng::Banner> AdBanner<Place>::live() {
    auto b = bannerView.lock();
    return b && !b->destroyed() ? b : nullptr;
}

template <eng::BannerPosition Place>
void AdBanner<Place>::show() {
    if (auto b = live()) b->show();
}

template <eng::BannerPosition Place>
void AdBanner<Place>::hide() {
    if (auto b = live()) b->hide();
}

template <eng::BannerPosition Place>
void AdBanner<Place>::destroy() {
    if (auto b = live()) b->destroy();
}

template <eng::BannerPosition Place>
void AdBanner<Place>::start() { requestBanner(nonPersonalAds(world())); }

// The banner replaced is destroyed once the new one is in the slot, so the slot never stands empty
// and a screen leaves no live ad view behind it: each keeps loading until it is destroyed.
template <eng::BannerPosition Place>
void AdBanner<Place>::requestBanner(bool nonPersonal) {
    const std::shared_ptr<eng::Banner> replaced = live();
    bannerView = platform().adNetwork().createBanner(Android_Banner, eng::BannerSize::Smart, Place);
    const std::shared_ptr<eng::Banner> fresh = bannerView.lock();
    if (fresh) fresh->load(adRequest(nonPersonal));
    if (replaced && replaced != fresh) replaced->destroy();
}

template class AdBanner<eng::BannerPosition::Top>;
template class AdBanner<eng::BannerPosition::Bottom>;

namespace {

// HeaderShow / HeaderHide / HeaderDestroy, and the same for the footer (hide there also destroys);
// the request variants GdRequestBannerN and RequestBannerN.
template <class Slot>
void registerSlot(eng::Registry& r, const char* type, const std::string& prefix, const std::string& number) {
    using Op = std::function<void(Slot&)>;
    r.add<Slot>(type)
        .field("Android_Banner", &Slot::Android_Banner, "the banner's ad unit id")
        .field("ios_Banner", &Slot::ios_Banner, "the ad unit id of an iOS build; this build does not read it")
        .op("GdRequestBanner" + number, Op([](Slot& s) { s.requestBanner(true); }))
        .op("RequestBanner" + number, Op([](Slot& s) { s.requestBanner(false); }))
        .op(prefix + "Show", Op([](Slot&) { Slot::show(); }))
        .op(prefix + "Hide", Op([](Slot&) {
            Slot::hide();
            Slot::destroy();
        }))
        .op(prefix + "Destroy", Op([](Slot&) { Slot::destroy(); }));
}

}  // namespace

void registerBannerSlots(eng::Registry& r) {
    registerSlot<AdHeader>(r, "AdHeader", "Header", "1");
    registerSlot<AdFooter>(r, "AdFooter", "Footer", "2");
}

}  // namespace game
