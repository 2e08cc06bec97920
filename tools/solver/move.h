#pragma once
// A move of the solver's search, and where a move that leaves the level goes.

#include <cstdint>

namespace tools {

// A move of a state: a tap on button `index`, or lock `index`'s wheels turned to its answer.
struct MoveRef {
    enum Kind : std::uint8_t { Button, Lock } kind;
    std::uint32_t index;
    bool operator==(const MoveRef&) const = default;
};

// Where a move leaves the level.
enum MoveOutcome : int { kStays = 0, kGoal = -1, kOtherScene = -2, kStuck = -3 };

}  // namespace tools
