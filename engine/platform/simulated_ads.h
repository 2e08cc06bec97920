#pragma once
// An ad network for the desktop and for tests: banners are labelled placeholder strips at the top
// or bottom of the display, shown once loaded, and every call is recorded (and told to a listener,
// for traces).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/ads.h"

namespace eng {

class SimulatedAds : public Ads {
public:
    static constexpr float kBannerHeight = 170;

    class SimBanner : public Banner {
    public:
        SimBanner(SimulatedAds& ads, int id, std::string unit, BannerPosition pos) : ads_(ads), id_(id), unit_(std::move(unit)), position_(pos) {}
        void load(const AdRequest& request) override;
        void show() override;
        void hide() override;
        void destroy() override;
        bool destroyed() const override { return destroyed_; }
        bool visible() const { return visible_ && !destroyed_; }
        BannerPosition position() const { return position_; }
        int id() const { return id_; }

    private:
        friend class SimulatedAds;
        SimulatedAds& ads_;
        int id_;
        std::string unit_;
        BannerPosition position_;
        bool loaded_ = false, visible_ = false, destroyed_ = false;
    };

    std::weak_ptr<Banner> createBanner(const std::string& unitId, BannerSize size, BannerPosition position) override;
    void draw(Canvas& canvas) override;

    // "banner 1 create top unit=...", "banner 1 load npa=1", "banner 1 hide", ...
    const std::vector<std::string>& calls() const { return calls_; }
    std::vector<const SimBanner*> visibleBanners() const;
    void setListener(std::function<void(const std::string&)> l) { listener_ = std::move(l); }

private:
    void record(const std::string& call);
    std::vector<std::shared_ptr<SimBanner>> banners_;
    std::vector<std::string> calls_;
    std::function<void(const std::string&)> listener_;
    int nextId_ = 1;
};

}  // namespace eng
