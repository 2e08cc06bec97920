#pragma once
// The ad networks as the game sees them: the mobile-ads network (banners and interstitials), a
// video-ad network and a fallback video network. Banners are created with a unit id, a size kind and
// a place (top or bottom of the display), loaded with a request, shown, hidden and destroyed;
// interstitials are created with a unit id, loaded, asked whether they have loaded, shown (full
// screen, until the player closes them) and destroyed; a request may carry one string extra. The
// network owns what it creates: a reference the game keeps reads as empty once the network has gone.

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace eng {

struct AdRequest {
    std::map<std::string, std::string> extras;
};

enum class BannerSize { Smart };  // the full width of the display
enum class BannerPosition { Top, Bottom };

class Banner {
public:
    virtual ~Banner() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
    virtual bool destroyed() const = 0;
};

class Interstitial {
public:
    virtual ~Interstitial() = default;
    virtual void load(const AdRequest& request) = 0;
    // True once a load has filled, until the ad is shown.
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;
    virtual bool destroyed() const = 0;
    // Told, on the main thread, when the player has closed the shown ad.
    virtual void setOnClosed(std::function<void()> handler) = 0;
};

class Ads {
public:
    virtual ~Ads() = default;
    virtual std::weak_ptr<Banner> createBanner(const std::string& unitId, BannerSize size, BannerPosition position) = 0;
    virtual std::weak_ptr<Interstitial> createInterstitial(const std::string& unitId) = 0;
};

class VideoAds {
public:
    virtual ~VideoAds() = default;
    virtual void start(const std::string& mediaId) = 0;
    virtual bool canShowZone(const std::string& zoneId) const = 0;
    virtual void showZone(const std::string& zoneId) = 0;
};

class FallbackVideoAds {
public:
    virtual ~FallbackVideoAds() = default;
    virtual bool isReady() const = 0;
    virtual void show() = 0;
};

}  // namespace eng
