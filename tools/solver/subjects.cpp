#include "tools/solver/subjects.h"

#include <algorithm>

#include "tools/solver/player.h"

namespace tools {

std::vector<Subject> necessitySubjects(const LevelPlayer& player) {
    std::vector<Subject> out;
    for (size_t n = 0; n < player.lockCount(); ++n) {
        const std::string lock = "No04box" + std::to_string(player.lockNumber(n)) + "Answer";
        out.push_back({"lock " + std::to_string(player.lockNumber(n)) + " (" + lock + ".AnswerButton)", lock + ".AnswerButton"});
    }
    const auto& bound = player.boundOperations();
    for (int k = 1; k <= 8; ++k) {
        const std::string pickup = "Moves.Item" + std::to_string(k) + "get1no04";
        if (std::find(bound.begin(), bound.end(), pickup) != bound.end()) out.push_back({"item " + std::to_string(k) + " (" + pickup + ")", pickup});
    }
    return out;
}

}  // namespace tools
