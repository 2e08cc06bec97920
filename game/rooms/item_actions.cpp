#include "game/rooms/item_actions.h"

#include <functional>

#include "engine/core/registry.h"
#include "game/rooms/moves.h"
#include "game/sound/sounds.h"
#include "game/state/flags.h"

namespace game {

using Flag::held, Flag::selected, Flag::usedUp;

// A pickup has no condition: every tap repeats it. Its close-up shows the item just taken over the
// spot's after-view. Items 1, 4, 7 and 8 are never used up, so they stay selected after a use.
const std::vector<Action> kItemActions = {
    {.operation = "Item1get1no04", .steps = {set(Flag::Item1Taken), set(held(1)), sound(Sound::ItemObtained), closeUp(1, 1), view(17)}},
    {.operation = "Item2get1no04", .steps = {set(Flag::Item2Taken), set(held(2)), sound(Sound::ItemObtained), closeUp(2, 1), view(38)}},
    // Item 3 comes in two halves: whichever comes first makes it held and shows its first form.
    {.operation = "Item3get1no04", .branch = Flag::Item3HalfFromItem8,
     .steps = {set(held(3)), set(Flag::Item3HalfTaken), sound(Sound::ItemObtained), closeUp(3, 1), view(30)},
     .ifSet = {set(Flag::Item3HalfTaken), sound(Sound::ItemObtained), closeUp(3, 2), view(30)}},
    {.operation = "Item4get1no04", .steps = {set(held(4)), set(Flag::Item4Taken), sound(Sound::ItemObtained), closeUp(4, 1), view(25)}},
    {.operation = "Item5get1no04", .steps = {set(Flag::Item5Taken), set(held(5)), sound(Sound::ItemObtained), closeUp(5, 1), view(7)}},
    {.operation = "Item6get1no04", .steps = {set(held(6)), set(Flag::Item6Taken), sound(Sound::ItemObtained), view(13), closeUp(6, 1)}},
    {.operation = "Item7get1no04", .steps = {set(held(7)), set(Flag::Item7Taken), sound(Sound::ItemObtained), view(40), closeUp(7, 1)}},
    {.operation = "Item8get1no04", .steps = {set(held(8)), set(Flag::Item8Taken), sound(Sound::ItemObtained), view(51), closeUp(8, 1)}},

    // The exit: item 1 answers a wrong try, the others ignore it.
    {.operation = "Item1use1no04", .needs = {selected(1), Flag::Item1Taken}, .steps = {sound(Sound::Success), view(52)},
     .refused = {sound(Sound::DoesNotWork)}},
    // The complete item 3 goes into item 7's close-up.
    {.operation = "Item3use1no04", .needs = {selected(3), Flag::Item3HalfFromItem8, Flag::Item3HalfTaken},
     .steps = {set(Flag::Item3InItem7), set(usedUp(3)), clear(selected(3)), hideFrame(3), sound(Sound::ItemObtained), closeUp(7, 3)}},
    {.operation = "Item4use1no04", .needs = {selected(4), Flag::Item4Taken}, .steps = {set(Flag::Item4Used), sound(Sound::Item4Used), view(32)}},
    {.operation = "Item5use1no04", .needs = {selected(5), Flag::Item5Taken},
     .steps = {set(Flag::Item5Used), set(usedUp(5)), clear(selected(5)), sound(Sound::Item5Used), hideFrame(5), view(43)}},
    {.operation = "Item6use1no04", .needs = {selected(6), Flag::Item6Taken},
     .steps = {set(Flag::Item6Used), set(usedUp(6)), clear(selected(6)), sound(Sound::ItemObtained), hideFrame(6), view(20)}},
    {.operation = "Item7use1no04", .needs = {selected(7), Flag::Item7Taken, Flag::Item3InItem7},
     .steps = {set(Flag::Item7Used), sound(Sound::Item7Used), view(9)}},
    // Item 8 frees item 3's other half: its first form, or the complete item if the room half is held.
    {.operation = "Item8use1no04", .needs = {selected(8), Flag::Item8Taken}, .branch = Flag::Item3HalfTaken,
     .steps = {set(Flag::Item3HalfFromItem8), set(held(3)), sound(Sound::ItemObtained), view(22), closeUp(3, 1)},
     .ifSet = {set(Flag::Item3HalfFromItem8), sound(Sound::ItemObtained), view(22), closeUp(3, 2)}},
};

void registerItemActions(eng::Registry& r) {
    registerActions(r, kItemActions);
    r.extend<Moves>().op("Item2use1no04", &Moves::Item2use1no04).op("GameEnding1", &Moves::GameEnding1);
}

}  // namespace game
