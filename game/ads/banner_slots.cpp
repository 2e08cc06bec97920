#include "game/ads/banner_slots.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/state/gd_manager.h"

namespace game {

eng::AdRequest adRequest(eng::World& world) {
    eng::AdRequest request;
    if (consent(world, 1)) request.extras.emplace("npa", "1");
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

void registerBannerSlots(eng::Registry& r) {
    r.add<AdHeader>("AdHeader")
        .field("Android_Banner", &AdHeader::Android_Banner)
        .op("HeaderShow", std::function<void(AdHeader&)>([](AdHeader&) { AdHeader::show(); }))
        .op("HeaderHide", std::function<void(AdHeader&)>([](AdHeader&) {
            AdHeader::hide();
            AdHeader::destroy();
        }))
        .op("HeaderDestroy", std::function<void(AdHeader&)>([](AdHeader&) { AdHeader::destroy(); }));
    r.add<AdFooter>("AdFooter")
        .field("Android_Banner", &AdFooter::Android_Banner)
        .op("FooterShow", std::function<void(AdFooter&)>([](AdFooter&) { AdFooter::show(); }))
        .op("FooterHide", std::function<void(AdFooter&)>([](AdFooter&) {
            AdFooter::hide();
            AdFooter::destroy();
        }))
        .op("FooterDestroy", std::function<void(AdFooter&)>([](AdFooter&) { AdFooter::destroy(); }));
}

}  // namespace game
