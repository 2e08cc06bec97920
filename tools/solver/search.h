#pragma once
// The breadth-first search over every state a player reaches by tapping, from a new game: the graph
// of states and moves, and what the search saw on the way (the views and close-ups in front, the
// buttons tapped and locks turned, the error lines the game wrote).

#include <set>
#include <string>
#include <vector>

#include "tools/solver/graph.h"
#include "tools/solver/solver.h"

namespace tools {

class LevelPlayer;

struct Search {
    Graph graph;
    std::set<int> viewsSeen, closeUpsSeen;  // in front in some state
    std::vector<bool> buttonsTapped, locksTurned;
    std::vector<std::string> errors;        // the first error lines the game wrote, with the move
    size_t transitions = 0;
    size_t overlaysNotReopened = 0;         // taps that would open an overlay again elsewhere, not explored
    bool truncated = false;                 // stopped at the options' maxStates
    std::string error;                      // the level could not be started again after leaving it
};

// Searches from the player's new game, with the options' threads (the player is one of them);
// the player ends in whichever state it expanded last.
Search search(LevelPlayer& player, const SolveOptions& options);

}  // namespace tools
