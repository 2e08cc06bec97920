#include "game/rooms/moves.h"

#include <cstdio>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "game/state/flag_store.h"

namespace game {

float viewX(int view) { return -(view - 1) * Moves::kSpacing; }
float closeUpX(int item, int state) { return (3 * (item - 1) + (state - 1)) * Moves::kSpacing; }

void Moves::showView(int n) { PanelRooms->setLocalPosition({viewX(n), 0, 0}); }
void Moves::showCloseUp(int item, int state) { PanelItems->setLocalPosition({closeUpX(item, state), 0, 0}); }
void Moves::Save() { saveProgress(world()); }

void Moves::registerType(eng::Registry& r) {
    auto type = r.add<Moves>("Moves").field("PanelRooms", &Moves::PanelRooms).field("PanelItems", &Moves::PanelItems).op("Save", &Moves::Save);
    type.numberedFields("Waku", &Moves::Waku);
    char name[32];
    for (int n = 1; n <= 120; ++n) {
        std::snprintf(name, sizeof name, "STAGE%03d", n);
        type.op(name, std::function<void(Moves&)>([n](Moves& m) { m.showView(n); }));
    }
    for (int item = 1; item <= 8; ++item) {
        const int states = item == 8 ? 4 : 3;
        for (int state = 1; state <= states; ++state) {
            std::snprintf(name, sizeof name, "ITEM%d_%d", item, state);
            type.op(name, std::function<void(Moves&)>([item, state](Moves& m) { m.showCloseUp(item, state); }));
        }
    }
}

}  // namespace game
