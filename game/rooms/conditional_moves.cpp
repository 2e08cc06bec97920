#include "game/rooms/conditional_moves.h"

#include "game/sound/sounds.h"
#include "game/state/flags.h"

namespace game {

const std::vector<Action> kConditionalMoves = {
    // Inside item 7 (a close-up): empty, or with item 3 put in.
    {.operation = "Idou01no04", .branch = Flag::Item3InItem7, .steps = {closeUp(7, 2)}, .ifSet = {closeUp(7, 3)}},
    // Where item 5 lies; the clock ticks either way.
    {.operation = "Idou02no04", .branch = Flag::Item5Taken, .steps = {view(6), sound(Sound::ClockTick)}, .ifSet = {view(7), sound(Sound::ClockTick)}},
    // Where item 6 lies, and where item 1 lies: the opened spot sounds.
    {.operation = "Idou03no04", .branch = Flag::Item6Taken, .steps = {view(11)}, .ifSet = {view(13), sound(Sound::Opened)}},
    {.operation = "Idou04no04", .branch = Flag::Item1Taken, .steps = {view(15)}, .ifSet = {view(17), sound(Sound::Opened)}},
    // Where item 6 and item 8 are used.
    {.operation = "Idou05no04", .branch = Flag::Item6Used, .steps = {view(19)}, .ifSet = {view(20)}},
    {.operation = "Idou06no04", .branch = Flag::Item3HalfFromItem8, .steps = {view(21)}, .ifSet = {view(22)}},
    // Where item 3's half lies; the vase sounds first.
    {.operation = "Idou07no04", .branch = Flag::Item3HalfTaken, .steps = {sound(Sound::Vase), view(29)}, .ifSet = {sound(Sound::Vase), view(30)}},
    // Where item 4 is used.
    {.operation = "Idou08no04", .branch = Flag::Item4Used, .steps = {view(31)}, .ifSet = {view(32)}},
    // Looking at view 46 is what makes lock 3 usable, on every tap.
    {.operation = "Idou09no04", .steps = {set(Flag::View46Seen), view(46)}},
    // Where item 5 is used, and where item 8 and item 4 lie.
    {.operation = "Idou10no04", .branch = Flag::Item5Used, .steps = {view(42)}, .ifSet = {view(43)}},
    {.operation = "Idou11no04", .branch = Flag::Item8Taken, .steps = {view(50)}, .ifSet = {view(51)}},
    {.operation = "Idou12no04", .branch = Flag::Item4Taken, .steps = {view(23)}, .ifSet = {view(25)}},
    // The box: refuses with sound 5; nothing in the game sets the flag that would open it.
    {.operation = "LRboxno50", .branch = Flag::BoxOpens, .steps = {sound(Sound::Refusal), view(30)},
     .ifSet = {sound(Sound::Refusal), sound(Sound::Success), view(36)}},
};

void registerConditionalMoves(eng::Registry& r) { registerActions(r, kConditionalMoves); }

}  // namespace game
