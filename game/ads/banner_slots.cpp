#include "game/ads/banner_slots.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/state/flags.h"
#include "game/state/gd_manager.h"

namespace game {

eng::AdRequest adRequest(eng::World& world) {
    eng::AdRequest request;
    if (consent(world, Consent::NonPersonal)) request.extras.emplace("npa", "1");
    return request;
}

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
void AdBanner<Place>::start() {
    const eng::AdRequest request = adRequest(world());
    bannerView = platform().adNetwork().createBanner(Android_Banner, eng::BannerSize::Smart, Place);
    if (auto b = bannerView.lock()) b->load(request);
}

template class AdBanner<eng::BannerPosition::Top>;
template class AdBanner<eng::BannerPosition::Bottom>;

namespace {

// HeaderShow / HeaderHide / HeaderDestroy, and the same for the footer. Hide also destroys.
template <class Slot>
void registerSlot(eng::Registry& r, const char* type, const std::string& prefix) {
    using Op = std::function<void(Slot&)>;
    r.add<Slot>(type)
        .field("Android_Banner", &Slot::Android_Banner)
        .op(prefix + "Show", Op([](Slot&) { Slot::show(); }))
        .op(prefix + "Hide", Op([](Slot&) {
            Slot::hide();
            Slot::destroy();
        }))
        .op(prefix + "Destroy", Op([](Slot&) { Slot::destroy(); }));
}

}  // namespace

void registerBannerSlots(eng::Registry& r) {
    registerSlot<AdHeader>(r, "AdHeader", "Header");
    registerSlot<AdFooter>(r, "AdFooter", "Footer");
}

}  // namespace game
