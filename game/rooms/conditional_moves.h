#pragma once
// Moves into spots whose picture changes with progress: each tests one progress flag and shows the
// after-view when it is set, the before-view otherwise, with its sounds in a fixed order. One table
// row per move; `runConditionalMove` runs a row.

#include <array>

namespace eng {
class Registry;
}

namespace game {

class Moves;

struct MoveTarget {
    int item = 0;  // 0: a room view; otherwise a close-up of this item
    int number;    // the view, or the close-up's state
};

struct ConditionalMove {
    const char* operation;
    int testFlag;  // -1: no test, always the after-target
    MoveTarget ifSet, ifClear;
    int soundFirst = -1;       // before anything else, in both cases
    int soundBeforeIfSet = -1;  // after soundFirst, before the move, only when the flag is set
    int soundAfter = -1;        // after the move, in both cases
    int soundAfterIfSet = -1;   // after the move, only when the flag is set
    int setsFlag = -1;          // set to true before the move
};

extern const std::array<ConditionalMove, 13> kConditionalMoves;

void runConditionalMove(Moves& moves, const ConditionalMove& row);
void registerConditionalMoves(eng::Registry& r);

}  // namespace game
