#pragma once
// The banners' strips: on a screen that shows banners (one with an AdHeader or AdFooter, or with a
// banner slot's frame), a banner covers the top and the bottom 170 units of the canvas whenever one
// has loaded. Nothing the player must see or tap may lie there: a text, a control, or a picture
// that is not the screen's own backdrop. Judged as the screen starts, with what lies on the canvas.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/geometry.h"

namespace eng {
class Object;
class World;
}  // namespace eng

namespace tools {

// The two strips the banners cover, on a screen that shows banners; none on a screen that does not.
std::vector<eng::Rect> bannerStrips(eng::World& world);

// Each object in a banner strip, with what it is and which strip ("a text in the bottom banner's
// strip (y 1750 to 1920), 60 units into it").
std::vector<std::pair<const eng::Object*, std::string>> inBannerStrips(eng::World& world);

}  // namespace tools
