#pragma once
// What the ending may be reached without, taken from the game's own tables: each lock of kLocks
// the scene holds (its answer button) and each pickup of kItemActions bound in the scene.

#include <string>
#include <vector>

namespace game {
struct Action;
}

namespace tools {

class LevelPlayer;

struct Subject {
    std::string what;       // "lock 2 (No04box2Answer.AnswerButton)", "item 5 (Moves.Item5get1no04)"
    std::string operation;  // a move that runs it is left out: "No04box2Answer.AnswerButton"
};

// The item a row of kItemActions picks up, or 0 when the row is not a pickup: a pickup has no
// condition and makes its item held.
int itemPickedUp(const game::Action& row);

// The locks in the order of kLocks, then the pickups in the order of kItemActions.
std::vector<Subject> necessitySubjects(const LevelPlayer& player);

}  // namespace tools
