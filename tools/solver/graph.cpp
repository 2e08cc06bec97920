/*
 * Keeps a search's states and edges in flat arrays and walks them to answer questions about the
 * goal. States are added as they are found, and their edges are added and closed in state order,
 * because an edge range is known only by its position. One walk then runs forward from state 0,
 * the other backward from the states with a goal edge.
 */
#include "tools/solver/graph.h"

#include <deque>

namespace tools {

std::pair<int, bool> Graph::add(std::string_view state, int from, MoveRef move) {
    const auto added = states_.insert(state);
    // Only a new state gets a parent, so index s here stays state s, and a state met again keeps
    // its first way in.
    if (added.second) {
        parent_.push_back(from);
        parentMove_.push_back(move);
    }
    return added;
}

std::span<const Edge> Graph::edgesOf(size_t s) const {
    // A state not yet closed has no end offset in firstEdge_.
    if (s >= expanded()) return {};
    return {edges_.data() + firstEdge_[s], edges_.data() + firstEdge_[s + 1]};
}

std::vector<MoveRef> Graph::pathTo(int s) const {
    std::vector<MoveRef> rev;
    for (int at = s; at > 0; at = parent_[static_cast<size_t>(at)]) rev.push_back(parentMove_[static_cast<size_t>(at)]);
    return {rev.rbegin(), rev.rend()};
}

std::optional<std::vector<MoveRef>> shortestWayToGoal(const Graph& g, const std::function<bool(const MoveRef&)>& allowed) {
    // Must differ from kNewGame (-1) and from each state number.
    constexpr int kUnseen = -2;
    std::vector<int> from(g.size(), kUnseen);
    std::vector<MoveRef> via(g.size());
    std::deque<int> q{0};
    from[0] = Graph::kNewGame;
    while (!q.empty()) {
        const int s = q.front();
        q.pop_front();
        for (const Edge& e : g.edgesOf(static_cast<size_t>(s))) {
            if (allowed && !allowed(e.move)) continue;
            // States leave the queue nearest first, so the first goal edge met ends a shortest
            // way.
            if (e.to == kGoal) {
                std::vector<MoveRef> rev{e.move};
                for (int at = s; at > 0; at = from[static_cast<size_t>(at)]) rev.push_back(via[static_cast<size_t>(at)]);
                return std::vector<MoveRef>(rev.rbegin(), rev.rend());
            }
            if (e.to >= 0 && from[static_cast<size_t>(e.to)] == kUnseen) {
                from[static_cast<size_t>(e.to)] = s;
                via[static_cast<size_t>(e.to)] = e.move;
                q.push_back(e.to);
            }
        }
    }
    return std::nullopt;
}

std::vector<bool> statesReachingGoal(const Graph& g) {
    // The edges turned around, packed by the state they lead into: those into state s are
    // into[intoStart[s]] ... into[intoStart[s + 1] - 1].
    std::vector<size_t> intoStart(g.size() + 1, 0);
    for (size_t s = 0; s < g.expanded(); ++s)
        for (const Edge& e : g.edgesOf(s))
            if (e.to >= 0) ++intoStart[static_cast<size_t>(e.to) + 1];
    // Counts become start offsets: edges 0->1, 0->2 and 1->2 count as 0 0 1 2 and sum to 0 0 1 3,
    // so state 2 owns into[1] and into[2].
    for (size_t s = 1; s < intoStart.size(); ++s) intoStart[s] += intoStart[s - 1];
    std::vector<int> into(intoStart.back());
    // Separate write cursors, since the walk below still needs intoStart unchanged.
    std::vector<size_t> at(intoStart.begin(), intoStart.end() - 1);
    for (size_t s = 0; s < g.expanded(); ++s)
        for (const Edge& e : g.edgesOf(s))
            if (e.to >= 0) into[at[static_cast<size_t>(e.to)]++] = static_cast<int>(s);

    std::vector<bool> reaches(g.size(), false);
    std::deque<size_t> q;
    for (size_t s = 0; s < g.expanded(); ++s)
        for (const Edge& e : g.edgesOf(s))
            if (e.to == kGoal && !reaches[s]) {
                // Marked when queued, so several goal edges queue a state once.
                reaches[s] = true;
                q.push_back(s);
            }
    while (!q.empty()) {
        const size_t s = q.front();
        q.pop_front();
        for (size_t k = intoStart[s]; k < intoStart[s + 1]; ++k) {
            const size_t p = static_cast<size_t>(into[k]);
            if (!reaches[p]) {
                reaches[p] = true;
                q.push_back(p);
            }
        }
    }
    return reaches;
}

}  // namespace tools
