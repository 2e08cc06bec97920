#pragma once
// The ad network as the game sees it. Banners are created with a unit id, a size kind and a place
// (top or bottom of the display), loaded with a request, shown, hidden and destroyed; a request may
// carry one string extra. The network owns its banners: a reference the game keeps reads as empty
// once the network has gone.

#include <map>
#include <memory>
#include <string>

namespace eng {

class Canvas;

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

class Ads {
public:
    virtual ~Ads() = default;
    virtual std::weak_ptr<Banner> createBanner(const std::string& unitId, BannerSize size, BannerPosition position) = 0;
    // Drawn over everything, after the scene and its overlays.
    virtual void draw(Canvas& canvas) = 0;
};

}  // namespace eng
