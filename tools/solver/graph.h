#pragma once
// The graph a search finds: its states, each state's moves in the order it was expanded, and the
// move each state was first reached by (a breadth-first tree, so a shortest way into every state).
// The questions asked of it afterwards are plain walks over its edges, with no world to play.

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/solver/move.h"
#include "tools/solver/state_store.h"

namespace tools {

struct Edge {
    int to;  // a state, or a MoveOutcome when the move leaves the level
    MoveRef move;
};

class Graph {
public:
    static constexpr int kNewGame = -1;  // the parent of state 0

    // The state's number and whether it is new; a new state remembers how it was first reached.
    std::pair<int, bool> add(std::string_view state, int from, MoveRef move);
    // The moves of the next state to expand, in order: an edge each, then the state is closed.
    void addEdge(Edge e) { edges_.push_back(e); }
    void closeState() { firstEdge_.push_back(edges_.size()); }

    size_t size() const { return states_.size(); }
    std::string_view operator[](int s) const { return states_[s]; }
    // States expanded so far: 0 ... expanded() - 1 have their edges; a search cut short leaves the
    // rest without any.
    size_t expanded() const { return firstEdge_.size() - 1; }
    std::span<const Edge> edgesOf(size_t s) const;
    // The moves of the way the search first reached `s`, from the new game.
    std::vector<MoveRef> pathTo(int s) const;

private:
    StateStore states_;
    std::vector<int> parent_;
    std::vector<MoveRef> parentMove_;
    std::vector<size_t> firstEdge_{0};  // edges of state s: [firstEdge_[s], firstEdge_[s + 1])
    std::vector<Edge> edges_;
};

// A shortest way from the new game (state 0) to the goal over the moves `allowed` lets through
// (every move when empty); none when the goal cannot be reached that way.
std::optional<std::vector<MoveRef>> shortestWayToGoal(const Graph& g, const std::function<bool(const MoveRef&)>& allowed = {});

// Per state: whether some way from it reaches the goal (a walk back from the states with a move
// into the goal, over the edges turned around).
std::vector<bool> statesReachingGoal(const Graph& g);

}  // namespace tools
