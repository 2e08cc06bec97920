#include "game/inventory/item_icons.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "game/state/flag_manager.h"
#include "game/state/flags.h"

namespace game {

void IconShowDel::update() {
    for (int k = 1; k <= kItemSlots; ++k) Item[static_cast<size_t>(k - 1)]->setActive(flag(world(), Flag::held(k)) && !flag(world(), Flag::usedUp(k)));
}

void ItemIcon::update() {
    if (flag(world(), Flag::Item3HalfFromItem8) && flag(world(), Flag::Item3HalfTaken)) Icon3_1->setActive(false);
}

void ImageDel::update() {
    if (flag(world(), Flag::Item4Used)) Kesi1->setActive(false);
}

void registerItemIcons(eng::Registry& r) {
    r.add<IconShowDel>("IconShowDel").numberedFields("Item", &IconShowDel::Item, eng::Required);
    r.add<ItemIcon>("ItemIcon").field("Icon3_1", &ItemIcon::Icon3_1, eng::Required);
    r.add<ImageDel>("ImageDel").field("Kesi1", &ImageDel::Kesi1, eng::Required);
}

}  // namespace game
