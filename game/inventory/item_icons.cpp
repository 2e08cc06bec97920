/*
 * Switches item pictures on or off from progress flags alone, so code that changes a flag never
 * has to call in here. The icon bar is switched both ways, while the other two updates only ever
 * hide their picture.
 */
#include "game/inventory/item_icons.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "game/state/flag_manager.h"
#include "game/state/flags.h"

namespace game {

void IconShowDel::update() {
    // Items count from 1 and the array from 0. An item both held and used up gives false, so its
    // icon goes even with the held flag still set.
    for (int k = 1; k <= kItemSlots; ++k) Item[static_cast<size_t>(k - 1)]->setActive(flag(world(), Flag::held(k)) && !flag(world(), Flag::usedUp(k)));
}

void ItemIcon::update() {
    if (flag(world(), Flag::Item3HalfFromItem8) && flag(world(), Flag::Item3HalfTaken)) Icon3_1->setActive(false);
}

void ImageDel::update() {
    if (flag(world(), Flag::Item4Used)) Kesi1->setActive(false);
}

void registerItemIcons(eng::Registry& r) {
    r.add<IconShowDel>("IconShowDel").numberedFields("Item", &IconShowDel::Item, eng::Required, "item k's icon in the bar, shown while item k is held and not used up");
    r.add<ItemIcon>("ItemIcon").field("Icon3_1", &ItemIcon::Icon3_1, eng::Required, "item 3's first-form picture, hidden once both halves are in hand");
    r.add<ImageDel>("ImageDel").field("Kesi1", &ImageDel::Kesi1, eng::Required, "the picture removed from the view once item 4 is used on its spot");
}

}  // namespace game
