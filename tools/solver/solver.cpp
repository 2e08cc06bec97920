#include "tools/solver/solver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <set>
#include <unordered_set>

#include "game/rooms/moves.h"
#include "game/state/flags.h"
#include "tools/solver/player.h"
#include "tools/solver/state_store.h"

namespace tools {
namespace {

std::string fmt(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", static_cast<double>(v));
    return b;
}

// The progress a state has made: its set flags, less the network flag and the selection.
std::string progressOf(std::string_view state) {
    std::string s;
    for (int i = 1; i < LevelPlayer::kFlags; ++i) {
        if (i >= game::Flag::selected(1) && i <= game::Flag::selected(10)) continue;
        if ((state[static_cast<size_t>(i / 8)] >> (i % 8)) & 1) s += (s.empty() ? "" : " ") + std::to_string(i);
    }
    return s.empty() ? "none" : s;
}

std::string closeUpName(int k) {
    std::string name = "close-up " + std::to_string(k);
    game::forEachCloseUp([&](const std::string&, int item, int state) {
        if (3 * (item - 1) + (state - 1) == k) name = "close-up " + std::to_string(item) + "_" + std::to_string(state);
    });
    return name;
}

// Plays a path of moves from a new game, recording each step; false if it does not end at the goal.
bool playPath(const SolveOptions& options, const std::vector<MoveRef>& path, std::vector<Step>& steps, int& initialFrames, std::string& why) {
    LevelPlayer p(options, true);
    if (!p.ok()) {
        why = p.error();
        return false;
    }
    initialFrames = p.initialFrames();
    for (size_t i = 0; i < path.size(); ++i) {
        Step s;
        const int out = p.apply(path[i], &s);
        steps.push_back(s);
        if (out == kGoal) return i + 1 == path.size();
        if (out != kStays) {
            why = "'" + s.label + "' left for scene " + p.world().sceneName();
            return false;
        }
    }
    why = "the path ends in " + p.world().sceneName() + ", not " + options.goalScene;
    return false;
}

struct Edge {
    int to;  // a state, or a MoveOutcome when the move leaves the level
    MoveRef move;
};

// The graph the search found: states, and each state's moves in the order it was expanded.
struct Graph {
    StateStore states;
    std::vector<int> parent;
    std::vector<MoveRef> parentMove;
    std::vector<size_t> firstEdge{0};  // edges of state s: [firstEdge[s], firstEdge[s + 1])
    std::vector<Edge> edges;

    size_t expanded() const { return firstEdge.size() - 1; }
    const Edge* begin(size_t s) const { return edges.data() + firstEdge[s]; }
    const Edge* end(size_t s) const { return s < expanded() ? edges.data() + firstEdge[s + 1] : begin(s); }
    std::vector<MoveRef> pathTo(int s) const {
        std::vector<MoveRef> rev;
        for (int at = s; at > 0; at = parent[static_cast<size_t>(at)]) rev.push_back(parentMove[static_cast<size_t>(at)]);
        return {rev.rbegin(), rev.rend()};
    }
};

// What the ending may be reached without: each lock's answer button and each pickup, a bit each.
struct Subject {
    std::string what, operation;
};

}  // namespace

SolveResult solve(const SolveOptions& options) {
    const auto t0 = std::chrono::steady_clock::now();
    SolveResult result;
    LevelPlayer player(options);
    if (!player.ok()) {
        result.error = player.error();
        return result;
    }
    result.loaded = true;
    result.initialFrames = player.initialFrames();

    Graph g;
    std::set<int> viewsSeen, closeUpsSeen;
    auto add = [&](std::string_view state, int from, MoveRef m) {
        auto [id, added] = g.states.insert(state);
        if (added) {
            g.parent.push_back(from);
            g.parentMove.push_back(m);
            viewsSeen.insert(player.viewInFront());
            closeUpsSeen.insert(player.closeUpInFront());
        }
        return id;
    };
    std::string state, next;
    player.capture(state);
    add(state, -1, {MoveRef::Button, 0});

    const auto viewPlaces = player.viewPlaces();
    const auto closeUpPlaces = player.closeUpPlaces();
    const auto bound = player.boundOperations();
    std::vector<bool> buttonsTapped(player.buttonCount()), locksTurned(player.lockCount());

    std::unordered_set<std::string> overlaysOpened;  // button and overlay opened, with the flags
    std::string overlayKey;
    for (size_t s = 0; s < g.states.size(); ++s) {
        if (g.states.size() >= options.maxStates) {
            result.truncated = true;
            break;
        }
        if (s % 10000 == 0 && std::getenv("KH_SOLVER_PROGRESS"))
            std::fprintf(stderr, "%zu expanded, %zu found, %zu transitions, %.1f s\n", s, g.states.size(), result.transitions,
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        state.assign(g.states[static_cast<int>(s)]);
        player.restore(state);
        const std::vector<MoveRef> moves = player.moves();
        for (size_t i = 0; i < moves.size(); ++i) {
            const MoveRef m = moves[i];
            if (i > 0) player.restore(state);
            (m.kind == MoveRef::Button ? buttonsTapped : locksTurned)[m.index] = true;
            const int out = player.apply(m, nullptr);
            for (const std::string& line : player.log().lines())
                if (result.errors.size() < 20) result.errors.push_back(player.label(m) + ": " + line);
            player.log().clear();
            int to = out;
            if (out == kStays) {
                player.capture(next);
                // A tap that only opens an overlay (a window, or the close-up strip over the
                // views): what the overlay then offers does not depend on the view beneath it,
                // so each overlay is explored from the first state that opens it with these
                // flags, and not again over every other view (closing it only leads back).
                if (next != state && player.outsideOverlays(m) && player.onlyOverlaysDiffer(next, state)) {
                    // Keyed by what was open before too: an overlay first opened over a close-up
                    // that cannot be seen again must be explored again from the plain room.
                    overlayKey.assign(reinterpret_cast<const char*>(&m.index), sizeof m.index);
                    overlayKey += player.overlayPart(state);
                    overlayKey += player.overlayPart(next);
                    if (!overlaysOpened.insert(overlayKey).second) {
                        ++result.transitions;
                        ++result.overlaysNotReopened;
                        continue;
                    }
                }
                to = add(next, static_cast<int>(s), m);
            }
            g.edges.push_back({to, m});
            ++result.transitions;
            if (player.objectsGone()) {
                player.start();
                if (!player.ok()) {
                    result.error = player.error();
                    return result;
                }
            }
        }
        g.firstEdge.push_back(g.edges.size());
    }
    result.states = g.states.size();
    if (std::getenv("KH_SOLVER_DUMP"))
        for (size_t s = 0; s < g.states.size(); s += g.states.size() / 25 + 1) std::fprintf(stderr, "%s\n", player.describe(g.states[static_cast<int>(s)]).c_str());

    // The subjects of "without": a move that runs a subject's operation carries its bit.
    std::vector<Subject> subjects;
    for (size_t n = 0; n < player.lockCount(); ++n) {
        const std::string lock = "No04box" + std::to_string(player.lockNumber(n)) + "Answer";
        subjects.push_back({"lock " + std::to_string(player.lockNumber(n)) + " (" + lock + ".AnswerButton)", lock + ".AnswerButton"});
    }
    for (int k = 1; k <= 8; ++k) {
        const std::string pickup = "Moves.Item" + std::to_string(k) + "get1no04";
        if (std::find(bound.begin(), bound.end(), pickup) != bound.end()) subjects.push_back({"item " + std::to_string(k) + " (" + pickup + ")", pickup});
    }
    auto subjectsOf = [&](const MoveRef& m) {
        std::uint32_t bits = 0;
        for (const std::string& op : player.operations(m))
            for (size_t k = 0; k < subjects.size(); ++k)
                if (op == subjects[k].operation) bits |= 1u << k;
        return bits;
    };
    std::vector<std::uint32_t> buttonSubjects, lockSubjects;
    for (size_t b = 0; b < player.buttonCount(); ++b) buttonSubjects.push_back(subjectsOf({MoveRef::Button, static_cast<std::uint32_t>(b)}));
    for (size_t n = 0; n < player.lockCount(); ++n) lockSubjects.push_back(subjectsOf({MoveRef::Lock, static_cast<std::uint32_t>(n)}));

    // Reachability over the graph, with the moves of some subjects forbidden.
    auto reachesGoal = [&](std::uint32_t forbidden, std::vector<MoveRef>* path) {
        std::vector<int> from(g.states.size(), -2);
        std::vector<MoveRef> via(g.states.size());
        std::deque<int> q{0};
        from[0] = -1;
        while (!q.empty()) {
            const int s = q.front();
            q.pop_front();
            for (const Edge* e = g.begin(static_cast<size_t>(s)); e != g.end(static_cast<size_t>(s)); ++e) {
                if ((e->move.kind == MoveRef::Button ? buttonSubjects : lockSubjects)[e->move.index] & forbidden) continue;
                if (e->to == kGoal) {
                    if (path) {
                        std::vector<MoveRef> rev{e->move};
                        for (int at = s; at > 0; at = from[static_cast<size_t>(at)]) rev.push_back(via[static_cast<size_t>(at)]);
                        path->assign(rev.rbegin(), rev.rend());
                    }
                    return true;
                }
                if (e->to >= 0 && from[static_cast<size_t>(e->to)] == -2) {
                    from[static_cast<size_t>(e->to)] = s;
                    via[static_cast<size_t>(e->to)] = e->move;
                    q.push_back(e->to);
                }
            }
        }
        return false;
    };

    std::vector<MoveRef> path;
    result.endingReachable = reachesGoal(0, &path);
    if (result.endingReachable) {
        int frames = 0;
        std::string why;
        if (!playPath(options, path, result.walkthrough, frames, why)) result.errors.push_back("the shortest way does not replay from a new game: " + why);
        result.initialFrames = frames;  // at 1/60 s a frame, as the binary plays it
    }

    // Dead ends: states from which no path leads to the goal.
    std::vector<size_t> intoCount(g.states.size() + 1, 0);
    for (size_t s = 0; s < g.expanded(); ++s)
        for (const Edge* e = g.begin(s); e != g.end(s); ++e)
            if (e->to >= 0) ++intoCount[static_cast<size_t>(e->to) + 1];
    for (size_t s = 1; s < intoCount.size(); ++s) intoCount[s] += intoCount[s - 1];
    std::vector<int> into(intoCount.back());
    {
        std::vector<size_t> at(intoCount.begin(), intoCount.end() - 1);
        for (size_t s = 0; s < g.expanded(); ++s)
            for (const Edge* e = g.begin(s); e != g.end(s); ++e)
                if (e->to >= 0) into[at[static_cast<size_t>(e->to)]++] = static_cast<int>(s);
    }
    std::vector<bool> live(g.states.size(), false);
    std::deque<int> q;
    for (size_t s = 0; s < g.expanded(); ++s)
        for (const Edge* e = g.begin(s); e != g.end(s); ++e)
            if (e->to == kGoal && !live[s]) {
                live[s] = true;
                q.push_back(static_cast<int>(s));
            }
    while (!q.empty()) {
        const size_t s = static_cast<size_t>(q.front());
        q.pop_front();
        for (size_t k = intoCount[s]; k < intoCount[s + 1]; ++k) {
            const int p = into[k];
            if (!live[static_cast<size_t>(p)]) {
                live[static_cast<size_t>(p)] = true;
                q.push_back(p);
            }
        }
    }
    if (result.endingReachable && !result.truncated) {
        std::map<std::string, size_t> group;
        for (size_t s = 0; s < g.states.size(); ++s) {
            if (live[s]) continue;
            const std::string progress = progressOf(g.states[static_cast<int>(s)]);
            auto [it, added] = group.try_emplace(progress, result.deadEnds.size());
            if (added) {
                DeadEnd d;
                d.progress = progress;
                for (const MoveRef& m : g.pathTo(static_cast<int>(s))) d.example.push_back({player.label(m), {}, 0, 0, 0, false});
                result.deadEnds.push_back(d);
            }
            ++result.deadEnds[it->second].states;
        }
    }

    for (const auto& [n, name] : viewPlaces)
        if (!viewsSeen.count(n)) result.unreachedViews.push_back("view " + std::to_string(n) + " (" + name + ")");
    for (const auto& [k, name] : closeUpPlaces)
        if (!closeUpsSeen.count(k)) result.unreachedViews.push_back(closeUpName(k) + " (" + name + ")");
    std::set<std::string> operationsRun;
    for (size_t b = 0; b < buttonsTapped.size(); ++b)
        if (buttonsTapped[b])
            for (const std::string& op : player.operations({MoveRef::Button, static_cast<std::uint32_t>(b)})) operationsRun.insert(op);
    for (size_t n = 0; n < locksTurned.size(); ++n)
        if (locksTurned[n])
            for (const std::string& op : player.operations({MoveRef::Lock, static_cast<std::uint32_t>(n)})) operationsRun.insert(op);
    for (const std::string& op : bound)
        if (!operationsRun.count(op)) result.unreachedOperations.push_back(op);

    // Which puzzles the ending needs: each lock and each pickup left out in turn.
    for (size_t k = 0; k < subjects.size(); ++k) result.without.push_back({subjects[k].what, reachesGoal(1u << k, nullptr)});
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return result;
}

std::string walkthroughReplay(const SolveResult& r, const SolveOptions& options) {
    std::string s = "# The shortest way from a new game of " + options.scene + " to " + options.goalScene + ", found by the solver: " +
                    std::to_string(r.walkthrough.size()) + " moves.\n";
    s += "expect scene " + options.scene + "\n";
    s += "frames " + std::to_string(r.initialFrames) + "\n";
    for (const Step& step : r.walkthrough) {
        s += "# " + step.label + "\n";
        for (const Tap& t : step.taps) s += "tap " + fmt(t.x) + " " + fmt(t.y) + "  # " + t.object + "\n";
        if (step.settleFrames > 0) s += "frames " + std::to_string(step.settleFrames) + "\n";
        if (step.hasStrips) {
            s += "expect x PanelRooms " + fmt(step.roomsX) + "\n";
            s += "expect x PanelItems " + fmt(step.itemsX) + "\n";
        }
    }
    s += "expect scene " + options.goalScene + "\n";
    return s;
}

bool restoreAgreesWithReplay(const SolveOptions& options, size_t sampleStates, std::string& why) {
    // Walk breadth first as the solver does, and for each of the first states play its path from
    // a new game in a second world: the state and its moves must agree.
    LevelPlayer a(options);
    if (!a.ok()) {
        why = a.error();
        return false;
    }
    std::vector<std::string> sigs{a.signature()};
    std::vector<std::vector<MoveRef>> paths{{}};
    std::unordered_map<std::string, int> ids{{sigs[0], 0}};
    for (size_t s = 0; s < sigs.size() && sigs.size() < sampleStates * 4; ++s) {
        a.restore(sigs[s]);
        const auto moves = a.moves();
        for (size_t i = 0; i < moves.size(); ++i) {
            a.restore(sigs[s]);
            if (a.apply(moves[i], nullptr) != 0) {
                a.start();
                continue;
            }
            if (ids.try_emplace(a.signature(), static_cast<int>(sigs.size())).second) {
                sigs.push_back(a.signature());
                paths.push_back(paths[s]);
                paths.back().push_back(moves[i]);
            }
        }
    }
    // Sample evenly over what was found, the deepest included.
    const size_t step = std::max<size_t>(1, sigs.size() / sampleStates);
    for (size_t s = 0; s < sigs.size(); s += step) {
        LevelPlayer fresh(options);
        for (const MoveRef& m : paths[s]) fresh.apply(m, nullptr);
        a.restore(sigs[s]);
        if (fresh.signature() != a.signature()) {
            why = "state " + std::to_string(s) + " differs when put back from when played";
            return false;
        }
        const auto mf = fresh.moves(), ma = a.moves();
        if (mf != ma) {
            why = "state " + std::to_string(s) + " offers other moves when put back";
            return false;
        }
        for (size_t i = 0; i < mf.size(); ++i) {
            LevelPlayer again(options);
            for (const MoveRef& m : paths[s]) again.apply(m, nullptr);
            a.restore(sigs[s]);
            const int oa = a.apply(mf[i], nullptr), of = again.apply(mf[i], nullptr);
            if (oa != of || (oa == 0 && a.signature() != again.signature())) {
                why = "from state " + std::to_string(s) + ", '" + a.label(mf[i]) + "' leads elsewhere when the state is put back";
                return false;
            }
            if (oa != 0) a.start();
        }
    }
    return true;
}

}  // namespace tools
