/*
 * Turns view and close-up numbers into strip positions, jumps the strips there, and registers the
 * operations of Moves. The position arithmetic stands in free functions so that other components
 * can place the strips alike. registerType adds the type and its numbered operations before the
 * conditional moves and item actions are registered.
 */
#include "game/rooms/moves.h"

#include <cstdio>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "game/rooms/conditional_moves.h"
#include "game/rooms/item_actions.h"
#include "game/state/flag_store.h"

namespace game {

namespace {
constexpr int kItems = 8;
int closeUpStates(int item) { return item == 8 ? 4 : 3; }
}  // namespace

float viewX(int view) { return -(view - 1) * Moves::kSpacing; }
// Three numbers go to each item: item 2, state 1 is number 3, at 7500. Item 8's fourth state is
// number 24, at 60000, and overlaps nothing because no item follows.
float closeUpX(int item, int state) { return (3 * (item - 1) + (state - 1)) * Moves::kSpacing; }
void showViewOn(eng::Object& roomStrip, int view) { roomStrip.setLocalPosition({viewX(view), 0, 0}); }
void showCloseUpOn(eng::Object& closeUpStrip, int item, int state) { closeUpStrip.setLocalPosition({closeUpX(item, state), 0, 0}); }

void forEachCloseUp(const std::function<void(const std::string& operation, int item, int state)>& fn) {
    char name[32];
    for (int item = 1; item <= kItems; ++item) {
        for (int state = 1; state <= closeUpStates(item); ++state) {
            std::snprintf(name, sizeof name, "ITEM%d_%d", item, state);
            fn(name, item, state);
        }
    }
}

void Moves::showView(int n) { showViewOn(*PanelRooms, n); }
void Moves::showCloseUp(int item, int state) { showCloseUpOn(*PanelItems, item, state); }
void Moves::Save() { saveProgress(world()); }

void Moves::registerType(eng::Registry& r) {
    auto type = r.add<Moves>("Moves")
                    .field("PanelRooms", &Moves::PanelRooms, eng::Required, "the view strip: views 2500 canvas units apart, moved to show one")
                    .field("PanelItems", &Moves::PanelItems, eng::Required, "the close-up strip, drawn over the views")
                    .op("Save", &Moves::Save);
    type.numberedFields("Waku", &Moves::Waku, "the item bar's selection frames, hidden when an item is used");
    char name[32];
    for (int n = 1; n <= kViews; ++n) {
        std::snprintf(name, sizeof name, "STAGE%03d", n);
        type.op(name, std::function<void(Moves&)>([n](Moves& m) { m.showView(n); }));
    }
    // item and state are captured by value, because the operation runs long after this loop's
    // variables are gone.
    forEachCloseUp([&](const std::string& op, int item, int state) {
        type.op(op, std::function<void(Moves&)>([item, state](Moves& m) { m.showCloseUp(item, state); }));
    });
    registerConditionalMoves(r);
    registerItemActions(r);
}

}  // namespace game
