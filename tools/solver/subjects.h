#pragma once
// What the ending may be reached without: each lock's answer button and each pickup the scene binds.

#include <string>
#include <vector>

namespace tools {

class LevelPlayer;

struct Subject {
    std::string what;       // "lock 2 (No04box2Answer.AnswerButton)", "item 5 (Moves.Item5get1no04)"
    std::string operation;  // a move that runs it is left out: "No04box2Answer.AnswerButton"
};

// The locks, then the pickups.
std::vector<Subject> necessitySubjects(const LevelPlayer& player);

}  // namespace tools
