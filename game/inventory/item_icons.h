#pragma once
// The item bar's per-frame pictures, all derived from the flags on every frame:
// IconShowDel shows icon k while item k is held and not used up; ItemIcon hides the first-form
// picture of item 3's icon once both halves are in hand; ImageDel removes a picture from a room
// view once item 4 has been used on its spot.

#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/state/flags.h"

namespace eng {
class Object;
class Registry;
}  // namespace eng

namespace game {

class IconShowDel : public eng::Component {
public:
    std::array<eng::Ref<eng::Object>, kItemSlots> Item;  // Item1 ... Item10
    void update() override;  // Icon1SD ... Icon10SD, in that order
};

class ItemIcon : public eng::Component {
public:
    eng::Ref<eng::Object> Icon3_1;
    void update() override;  // ITEM03_1
};

class ImageDel : public eng::Component {
public:
    eng::Ref<eng::Object> Kesi1;
    void update() override;  // Del1No04
};

void registerItemIcons(eng::Registry& r);

}  // namespace game
