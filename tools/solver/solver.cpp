/*
 * Searches a level from a new game for a shortest way to the goal scene and reports what the
 * search did and did not reach. One player world feeds the search, and the resulting graph then
 * serves the later checks: the way out, dead ends, things unreached and what is needed. A way that
 * is found is played again in a second world with exact frames, and the steps recorded there are
 * what gets written out as replay text. A separate check compares states put back into a world
 * with the same states played from the start, an agreement the search relies on.
 */
#include "tools/solver/solver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <unordered_map>

#include "tools/solver/findings.h"
#include "tools/solver/player.h"
#include "tools/solver/search.h"
#include "tools/solver/subjects.h"

namespace tools {
namespace {

// Six significant digits without trailing zeros: 640.0 gives "640" and 1234.567 gives "1234.57".
std::string fmt(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", static_cast<double>(v));
    return b;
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
        // Recorded before the outcome is tested, so the move that reaches the goal, or the one
        // that goes astray, is in the list too.
        steps.push_back(s);
        // The goal counts only on the last move; reaching it earlier means the replay departed
        // from the path.
        if (out == kGoal) return i + 1 == path.size();
        if (out != kStays) {
            why = "'" + s.label + "' left for scene " + p.world().sceneName();
            return false;
        }
    }
    why = "the path ends in " + p.world().sceneName() + ", not " + options.goalScene;
    return false;
}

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

    Search found = search(player, options);
    result.errors = std::move(found.errors);
    if (!found.error.empty()) {
        result.error = found.error;
        return result;
    }
    // Refers to the graph inside found, which must therefore outlive it; only the error lines have
    // been moved out.
    const Graph& g = found.graph;
    result.states = g.size();
    result.transitions = found.transitions;
    result.truncated = found.truncated;
    result.overlaysNotReopened = found.overlaysNotReopened;

    if (const auto way = shortestWayToGoal(g)) {
        result.endingReachable = true;
        int frames = 0;
        std::string why;
        // The search settles screens in coarse frames, so the steps' frame counts have to come
        // from this exact run. If it fails, an error is added but endingReachable stays true.
        if (!playPath(options, *way, result.walkthrough, frames, why)) result.errors.push_back("the shortest way does not replay from a new game: " + why);
        result.initialFrames = frames;  // at 1/60 s a frame, as the binary plays it
    }
    // A search cut short leaves states unexpanded, which would all look lost.
    if (result.endingReachable && !result.truncated) result.deadEnds = deadEnds(g, [&](const MoveRef& m) { return player.label(m); });
    result.unreachedViews = unreachedViews(player, found);
    result.unreachedOperations = unreachedOperations(player, found);
    result.without = necessity(g, player, necessitySubjects(player));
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
        // The wait follows the step's taps and precedes the strip positions, which are those of
        // the settled screen.
        if (step.settleFrames > 0) s += "frames " + std::to_string(step.settleFrames) + "\n";
        if (step.hasStrips) {
            s += "expect x PanelRooms " + fmt(step.roomsX) + "\n";
            s += "expect x PanelItems " + fmt(step.itemsX) + "\n";
        }
    }
    s += "expect scene " + options.goalScene + "\n";
    return s;
}

// Needs sampleStates above zero, as it divides the number of states found.
bool restoreAgreesWithReplay(const SolveOptions& options, size_t sampleStates, std::string& why) {
    // Walk breadth first as the solver does, and for each of the first states play its path from
    // a new game in a second world: the state and its moves must agree.
    LevelPlayer a(options);
    if (!a.ok()) {
        why = a.error();
        return false;
    }
    std::vector<std::string> sigs{a.signature()};
    // Runs parallel to sigs: paths[k] holds the moves that lead from a new game to sigs[k], so
    // both must grow together.
    std::vector<std::vector<MoveRef>> paths{{}};
    std::unordered_map<std::string, int> ids{{sigs[0], 0}};
    // The limit is tested only between states, so the last one expanded can overshoot it. With
    // sampleStates 10, expansion stops at 40 or more; 47 found gives a step of 4 and 12 samples.
    for (size_t s = 0; s < sigs.size() && sigs.size() < sampleStates * 4; ++s) {
        a.restore(sigs[s]);
        const auto moves = a.moves();
        for (size_t i = 0; i < moves.size(); ++i) {
            a.restore(sigs[s]);
            if (a.apply(moves[i], nullptr) != 0) {
                // Such a move is not followed; a new game gives the next restore a level to write
                // into.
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
            // Trying a move changes the world, so each one gets a new game played up to this
            // state, never a restored one.
            LevelPlayer again(options);
            for (const MoveRef& m : paths[s]) again.apply(m, nullptr);
            a.restore(sigs[s]);
            const int oa = a.apply(mf[i], nullptr), of = again.apply(mf[i], nullptr);
            // Signatures are compared only when both worlds stay on the level.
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
