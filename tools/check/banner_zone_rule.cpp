#include "tools/check/banner_zone_rule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/platform/simulated_ads.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace tools {

namespace {

// The picture a banner slot frames its strip with: the slot itself is the strip's, not a thing in it.
constexpr const char* kBannerFrame = "pictures/ui/banner_frame.png";

bool isBannerFrame(const eng::Image* image) { return image && image->picture() == kBannerFrame; }

bool showsBanners(eng::World& world) {
    bool shows = false;
    world.forEachObject([&](eng::Object& o) {
        for (auto& c : o.components())
            if (c->typeName() == "AdHeader" || c->typeName() == "AdFooter") shows = true;
        if (isBannerFrame(o.get<eng::Image>())) shows = true;
    });
    return shows;
}

// What of the object the player must see, or null: its text, its control, its picture.
const char* mustSee(const eng::Object& o, const eng::Size& canvas) {
    if (const auto* t = o.get<eng::Text>(); t && !t->text().empty() && t->color.a > 0) return "a text";
    if (o.get<eng::Button>()) return "a control";
    const auto* image = o.get<eng::Image>();
    if (!image || image->picture().empty() || isBannerFrame(image)) return nullptr;
    // A backdrop or a cover fills the canvas: its own art keeps clear of the strips (drawn so).
    const eng::Rect r = o.screenRect();
    if (r.w >= canvas.w && r.h >= canvas.h) return nullptr;
    return "a picture";
}

std::string whole(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

}  // namespace

std::vector<eng::Rect> bannerStrips(eng::World& world) {
    if (!showsBanners(world)) return {};
    const eng::Size canvas = world.canvasSize();
    constexpr float strip = eng::SimulatedAds::kBannerHeight;
    return {{0, 0, canvas.w, strip}, {0, canvas.h - strip, canvas.w, strip}};
}

std::vector<std::pair<const eng::Object*, std::string>> inBannerStrips(eng::World& world) {
    std::vector<std::pair<const eng::Object*, std::string>> out;
    if (!showsBanners(world)) return out;
    const eng::Size canvas = world.canvasSize();
    constexpr float strip = eng::SimulatedAds::kBannerHeight;
    world.forEachObject([&](eng::Object& o) {
        if (!o.activeInHierarchy()) return;
        const char* what = mustSee(o, canvas);
        if (!what) return;
        const eng::Rect r = o.screenRect();
        if (r.x >= canvas.w || r.x + r.w <= 0 || r.y >= canvas.h || r.y + r.h <= 0) return;  // off the canvas: a window not open
        const float intoTop = strip - r.y, intoBottom = r.y + r.h - (canvas.h - strip);
        if (intoTop > 0.5f)
            out.emplace_back(&o, std::string(what) + " in the top banner's strip (y 0 to " + whole(strip) + "), " + whole(std::min(intoTop, r.h)) + " units into it");
        if (intoBottom > 0.5f)
            out.emplace_back(&o, std::string(what) + " in the bottom banner's strip (y " + whole(canvas.h - strip) + " to " + whole(canvas.h) + "), " +
                                     whole(std::min(intoBottom, r.h)) + " units into it");
    });
    return out;
}

}  // namespace tools
