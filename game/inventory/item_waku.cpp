/*
 * Turns taps on the item bar into selected flags and matching frames. A tap reads the slot's flags
 * and goes on to select or deselect, which change flag and frame together; start and ITEM_CLOSE
 * reset both for all slots. Slots count from 1, and only frame converts a slot to an array index.
 */
#include "game/inventory/item_waku.h"

#include <cstdio>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "game/rooms/moves.h"
#include "game/sound/audio_manager.h"
#include "game/sound/sounds.h"
#include "game/state/flag_manager.h"
#include "game/state/flags.h"

namespace game {
namespace {

eng::Object& frame(ItemWaku& bar, int k) { return *bar.Waku[static_cast<size_t>(k - 1)]; }

}  // namespace

void ItemWaku::start() {
    hideAllFrames();
    clearSelection();
}

void ItemWaku::tapSlot(int k) {
    eng::World& w = world();
    const bool held = flag(w, Flag::held(k)), usedUp = flag(w, Flag::usedUp(k)), selected = flag(w, Flag::selected(k));
    if (!held || usedUp) return;  // an empty or used-up slot does nothing
    if (k != 1) playSE(w, Sound::Click);
    if (selected) deselect(k);
    else select(k);
}

void ItemWaku::select(int k) {
    // Visits every slot, so an earlier selection is dropped in the same pass: with item 2
    // selected, select(5) clears flag and frame 2 and sets those of 5.
    for (int other = 1; other <= kItemSlots; ++other) {
        setFlag(world(), Flag::selected(other), other == k);
        frame(*this, other).setActive(other == k);
    }
}

void ItemWaku::deselect(int k) {
    setFlag(world(), Flag::selected(k), false);
    frame(*this, k).setActive(false);
}

void ItemWaku::ITEM_CLOSE() {
    playSE(world(), Sound::Click);
    PanelItems->setLocalPosition({Moves::kCloseUpsClosedX, 0, 0});
    // MoveAboutItems::openItem needs the selected flag, so after closing it does nothing until a
    // slot is selected again.
    clearSelection();
    hideAllFrames();
}

void ItemWaku::hideAllFrames() {
    for (int k = 1; k <= kItemSlots; ++k) frame(*this, k).setActive(false);
}

void ItemWaku::clearSelection() {
    for (int k = 1; k <= kItemSlots; ++k) setFlag(world(), Flag::selected(k), false);
}

void ItemWaku::registerType(eng::Registry& r) {
    auto type = r.add<ItemWaku>("ItemWaku")
                    .field("PanelItems", &ItemWaku::PanelItems, eng::Required, "the close-up strip, which ITEM_CLOSE moves back to its closed place")
                    .numberedFields("Waku", &ItemWaku::Waku, eng::Required, "slot k's selection frame, shown while item k is selected")
                    .op("ITEM_CLOSE", &ItemWaku::ITEM_CLOSE);
    char name[32];
    for (int k = 1; k <= kItemSlots; ++k) {
        // Two digits with a leading zero, so k = 3 gives ITEM03waku. The lambda below copies k,
        // because the loop variable is gone when a tap comes.
        std::snprintf(name, sizeof name, "ITEM%02dwaku", k);
        type.op(name, std::function<void(ItemWaku&)>([k](ItemWaku& b) { b.tapSlot(k); }));
    }
}

}  // namespace game
