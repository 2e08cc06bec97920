#include "engine/platform/simulated_ads.h"

#include "engine/core/canvas.h"

namespace eng {
namespace {
const char* place(BannerPosition p) { return p == BannerPosition::Top ? "top" : "bottom"; }
}  // namespace

void SimulatedAds::record(const std::string& call) {
    calls_.push_back(call);
    if (listener_) listener_(call);
}

std::weak_ptr<Banner> SimulatedAds::createBanner(const std::string& unitId, BannerSize, BannerPosition position) {
    auto b = std::make_shared<SimBanner>(*this, nextId_++, unitId, position);
    banners_.push_back(b);
    record("banner " + std::to_string(b->id_) + " create " + place(position) + " unit=" + unitId);
    return b;
}

void SimulatedAds::SimBanner::load(const AdRequest& request) {
    std::string extras;
    for (auto& [k, v] : request.extras) extras += " " + k + "=" + v;
    ads_.record("banner " + std::to_string(id_) + " load" + extras);
    if (destroyed_) return;
    loaded_ = visible_ = true;  // a loaded banner shows itself
}

void SimulatedAds::SimBanner::show() {
    ads_.record("banner " + std::to_string(id_) + " show");
    if (loaded_) visible_ = true;
}

void SimulatedAds::SimBanner::hide() {
    ads_.record("banner " + std::to_string(id_) + " hide");
    visible_ = false;
}

void SimulatedAds::SimBanner::destroy() {
    ads_.record("banner " + std::to_string(id_) + " destroy");
    destroyed_ = true;
    visible_ = false;
}

std::vector<const SimulatedAds::SimBanner*> SimulatedAds::visibleBanners() const {
    std::vector<const SimBanner*> out;
    for (auto& b : banners_)
        if (b->visible()) out.push_back(b.get());
    return out;
}

void SimulatedAds::draw(Canvas& canvas) {
    const Size display = canvas.size();
    for (const SimBanner* b : visibleBanners()) {
        const float y = b->position() == BannerPosition::Top ? 0 : display.h - kBannerHeight;
        const Rect r{0, y, display.w, kBannerHeight};
        canvas.fillRect(r, {0.93f, 0.93f, 0.86f, 1});
        canvas.outlineRect(r, {0.45f, 0.45f, 0.4f, 1}, 4);
        canvas.text(std::string("AD  \u00b7  ") + place(b->position()) + " banner (placeholder)", r, 44, {0.3f, 0.3f, 0.28f, 1}, Align::Centre);
    }
}

}  // namespace eng
