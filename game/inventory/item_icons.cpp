#include "game/inventory/item_icons.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "game/state/flag_manager.h"

namespace game {

void IconShowDel::update() {
    for (int k = 1; k <= 10; ++k) Item[static_cast<size_t>(k - 1)]->setActive(flag(world(), k) && !flag(world(), 20 + k));
}

void ItemIcon::update() {
    if (flag(world(), 80) && flag(world(), 81)) Icon3_1->setActive(false);
}

void ImageDel::update() {
    if (flag(world(), 106)) Kesi1->setActive(false);
}

void registerItemIcons(eng::Registry& r) {
    r.add<IconShowDel>("IconShowDel").numberedFields("Item", &IconShowDel::Item);
    r.add<ItemIcon>("ItemIcon").field("Icon3_1", &ItemIcon::Icon3_1);
    r.add<ImageDel>("ImageDel").field("Kesi1", &ImageDel::Kesi1);
}

}  // namespace game
