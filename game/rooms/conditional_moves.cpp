#include "game/rooms/conditional_moves.h"

#include "engine/core/registry.h"
#include "game/rooms/moves.h"
#include "game/sound/audio_manager.h"
#include "game/state/flag_manager.h"

namespace game {

constexpr MoveTarget view(int n) { return {0, n}; }
constexpr MoveTarget closeUp(int item, int state) { return {item, state}; }

// operation, flag, after, before, then the sounds: first, before-if-set, after, after-if-set.
const std::array<ConditionalMove, 13> kConditionalMoves = {{
    {"Idou01no04", 104, closeUp(7, 3), closeUp(7, 2)},                // inside item 7
    {"Idou02no04", 83, view(7), view(6), -1, -1, 9},                   // where item 5 lies
    {"Idou03no04", 84, view(13), view(11), -1, -1, -1, 11},            // where item 6 lies
    {"Idou04no04", 78, view(17), view(15), -1, -1, -1, 11},            // where item 1 lies
    {"Idou05no04", 107, view(20), view(19)},                           // where item 6 is used
    {"Idou06no04", 80, view(22), view(21)},                            // where item 8 is used
    {"Idou07no04", 81, view(30), view(29), 6},                         // where item 3 lies
    {"Idou08no04", 106, view(32), view(31)},                           // where item 4 is used
    {"Idou09no04", -1, view(46), view(46), -1, -1, -1, -1, 108},       // looking at view 46 opens lock 3
    {"Idou10no04", 109, view(43), view(42)},                           // where item 5 is used
    {"Idou11no04", 86, view(51), view(50)},                            // where item 8 lies
    {"Idou12no04", 82, view(25), view(23)},                            // where item 4 lies
    {"LRboxno50", 113, view(36), view(30), 5, 4},                      // the box; flag 113 is never set
}};

void runConditionalMove(Moves& moves, const ConditionalMove& row) {
    eng::World& w = moves.world();
    const bool set = row.testFlag < 0 || flag(w, row.testFlag);
    if (row.soundFirst >= 0) playSE(w, row.soundFirst);
    if (set && row.soundBeforeIfSet >= 0) playSE(w, row.soundBeforeIfSet);
    if (row.setsFlag >= 0) setFlag(w, row.setsFlag, true);
    const MoveTarget& to = set ? row.ifSet : row.ifClear;
    if (to.item == 0) moves.showView(to.number);
    else moves.showCloseUp(to.item, to.number);
    if (row.soundAfter >= 0) playSE(w, row.soundAfter);
    if (set && row.soundAfterIfSet >= 0) playSE(w, row.soundAfterIfSet);
}

void registerConditionalMoves(eng::Registry& r) {
    auto type = r.extend<Moves>();
    for (const ConditionalMove& row : kConditionalMoves)
        type.op(row.operation, std::function<void(Moves&)>([&row](Moves& m) { runConditionalMove(m, row); }));
}

}  // namespace game
