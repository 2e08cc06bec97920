#include "game/inventory/move_about_items.h"

#include <array>
#include <string>

#include "engine/core/registry.h"
#include "game/rooms/moves.h"
#include "game/state/flag_manager.h"
#include "game/state/flags.h"

namespace game {
namespace {

// The flag that says item N has been taken, by N; item 3 comes in halves and has a rule of its own.
constexpr int kHalves = -1;
constexpr std::array kTakenFlag = {0, Flag::Item1Taken, Flag::Item2Taken, kHalves, Flag::Item4Taken,
                                   Flag::Item5Taken, Flag::Item6Taken, Flag::Item7Taken, Flag::Item8Taken};
constexpr int kOpenableItems = static_cast<int>(kTakenFlag.size()) - 1;

}  // namespace

void MoveAboutItems::openItem(int item) {
    if (item == 3) return openItem3();
    if (flag(world(), Flag::selected(item)) && flag(world(), kTakenFlag[static_cast<size_t>(item)])) showCloseUpOn(*PanelItems, item, 1);
}

// Item 3 shows its first form while one half is held, the complete item once both are.
void MoveAboutItems::openItem3() {
    if (!flag(world(), Flag::selected(3))) return;
    const bool fromItem8 = flag(world(), Flag::Item3HalfFromItem8), taken = flag(world(), Flag::Item3HalfTaken);
    if (fromItem8 != taken) showCloseUpOn(*PanelItems, 3, 1);
    else if (fromItem8 && taken) showCloseUpOn(*PanelItems, 3, 2);
}

void MoveAboutItems::registerType(eng::Registry& r) {
    auto type = r.add<MoveAboutItems>("MoveAboutItems").field("PanelItems", &MoveAboutItems::PanelItems, eng::Required, "the close-up strip it moves");
    for (int item = 1; item <= kOpenableItems; ++item)
        type.op("OpenItem" + std::to_string(item), std::function<void(MoveAboutItems&)>([item](MoveAboutItems& v) { v.openItem(item); }));
    forEachCloseUp([&](const std::string& op, int item, int state) {
        type.op(op, std::function<void(MoveAboutItems&)>([item, state](MoveAboutItems& v) { showCloseUpOn(*v.PanelItems, item, state); }));
    });
}

}  // namespace game
