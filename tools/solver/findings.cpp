/*
 * Turns a finished search of a level into findings: states that cannot reach the goal, places and
 * operations the search never came to, and whether the goal can be reached without a given
 * operation. deadEnds and necessity work on the graph, while the two unreached lists compare what
 * LevelPlayer knows of with what Search recorded. Buttons and locks are numbered separately, so a
 * move is looked up by its kind first and then its index.
 */
#include "tools/solver/findings.h"

#include <algorithm>
#include <map>
#include <set>

#include "game/rooms/moves.h"
#include "tools/solver/player.h"
#include "tools/solver/search.h"

namespace tools {
namespace {

std::string closeUpName(int k) {
    std::string name = "close-up " + std::to_string(k);
    game::forEachCloseUp([&](const std::string&, int item, int state) {
        // The key packs item and state, both counted from 1, with three states to an item: item 2
        // in state 3 gives 3 * 1 + 2 = 5. A key that matches no close-up keeps its plain number as
        // its name.
        if (3 * (item - 1) + (state - 1) == k) name = "close-up " + std::to_string(item) + "_" + std::to_string(state);
    });
    return name;
}

// Every button and every lock of the scene as a move.
template <class F>
void forEachMove(const LevelPlayer& player, F&& f) {
    for (size_t b = 0; b < player.buttonCount(); ++b) f(MoveRef{MoveRef::Button, static_cast<std::uint32_t>(b)});
    for (size_t n = 0; n < player.lockCount(); ++n) f(MoveRef{MoveRef::Lock, static_cast<std::uint32_t>(n)});
}

}  // namespace

std::vector<DeadEnd> deadEnds(const Graph& g, const std::function<std::string(const MoveRef&)>& label) {
    const std::vector<bool> reaches = statesReachingGoal(g);
    std::vector<DeadEnd> out;
    std::map<std::string, size_t> group;  // progress -> its group in `out`
    for (size_t s = 0; s < g.size(); ++s) {
        if (reaches[s]) continue;
        const std::string progress = LevelPlayer::progressOf(g[static_cast<int>(s)]);
        // The map holds an index, not a pointer, because out may move its elements as it grows.
        // out.size() is where a new group is about to land, and a progress already known keeps its
        // first index.
        const auto [it, added] = group.try_emplace(progress, out.size());
        if (added) {
            DeadEnd d;
            d.progress = progress;
            // Only the first state met in a group supplies the example path; later ones just raise
            // the count.
            for (const MoveRef& m : g.pathTo(static_cast<int>(s))) {
                Step step;
                step.label = label(m);
                d.example.push_back(step);
            }
            out.push_back(d);
        }
        ++out[it->second].states;
    }
    return out;
}

std::vector<std::string> unreachedViews(const LevelPlayer& player, const Search& s) {
    std::vector<std::string> out;
    for (const auto& [n, name] : player.viewPlaces())
        if (!s.viewsSeen.count(n)) out.push_back("view " + std::to_string(n) + " (" + name + ")");
    for (const auto& [k, name] : player.closeUpPlaces())
        if (!s.closeUpsSeen.count(k)) out.push_back(closeUpName(k) + " (" + name + ")");
    return out;
}

std::vector<std::string> unreachedOperations(const LevelPlayer& player, const Search& s) {
    std::set<std::string> run;
    // An operation counts as run once one move that carries it was made, even if other buttons or
    // locks bound to it never were.
    forEachMove(player, [&](const MoveRef& m) {
        const auto& made = m.kind == MoveRef::Button ? s.buttonsTapped : s.locksTurned;
        if (m.index < made.size() && made[m.index])
            for (const std::string& op : player.operations(m)) run.insert(op);
    });
    std::vector<std::string> out;
    for (const std::string& op : player.boundOperations())
        if (!run.count(op)) out.push_back(op);
    return out;
}

std::vector<Without> necessity(const Graph& g, const LevelPlayer& player, const std::vector<Subject>& subjects) {
    std::vector<Without> out;
    for (const Subject& subject : subjects) {
        // Indexed by the move's kind, so buttons must stay first and locks second, as MoveRef
        // numbers them.
        std::vector<bool> leftOut[2] = {std::vector<bool>(player.buttonCount()), std::vector<bool>(player.lockCount())};
        forEachMove(player, [&](const MoveRef& m) {
            const auto ops = player.operations(m);
            // The whole move is barred, along with whatever else it does. An operation that no
            // move carries bars nothing.
            leftOut[m.kind][m.index] = std::find(ops.begin(), ops.end(), subject.operation) != ops.end();
        });
        // The existing graph is searched again with the barred moves filtered out. True means the
        // goal is still reached, so false marks a subject the level cannot be finished without.
        const bool reached = shortestWayToGoal(g, [&](const MoveRef& m) { return !leftOut[m.kind][m.index]; }).has_value();
        out.push_back({subject.what, reached});
    }
    return out;
}

}  // namespace tools
