#pragma once
// What the solver reports from a finished search, each a walk over its graph: the states from which
// the goal is lost, the views and operations no state reaches, and which puzzles the goal needs.

#include <functional>
#include <string>
#include <vector>

#include "tools/solver/graph.h"
#include "tools/solver/solver.h"
#include "tools/solver/subjects.h"

namespace tools {

class LevelPlayer;
struct Search;

// The states from which no way leads to the goal, grouped by the progress flags set in them
// (LevelPlayer::progressOf), in the order the search found them, each group with the way the
// search first reached one of its states. Only meaningful for a search that was not cut short.
std::vector<DeadEnd> deadEnds(const Graph& g, const std::function<std::string(const MoveRef&)>& label);

// Each view and close-up of the scene's strips that no state of the search had in front: "view 36
// (View036)", "close-up 3_3 (CloseUp3_3)"; the views first.
std::vector<std::string> unreachedViews(const LevelPlayer& player, const Search& s);

// Each operation bound in the scene that no move of the search ran, in the scene's order.
std::vector<std::string> unreachedOperations(const LevelPlayer& player, const Search& s);

// For each subject in turn, whether the goal is still reached with every move that runs its
// operation left out.
std::vector<Without> necessity(const Graph& g, const LevelPlayer& player, const std::vector<Subject>& subjects);

}  // namespace tools
