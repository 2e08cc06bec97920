#include "tools/solver/search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string_view>
#include <thread>
#include <unordered_set>

#include "tools/solver/helper_players.h"
#include "tools/solver/player.h"

namespace tools {
namespace {

constexpr size_t kMostErrorsKept = 20;  // the first ones say what is wrong; the rest repeat them
// States played between two merges into the graph: enough to keep every player busy, few enough
// that a search cut short at maxStates plays little past it.
constexpr size_t kBatchStates = 2048;

// Where one move of a state leads, as a player played it.
struct Outcome {
    MoveRef move;
    int to = kStays;          // kStays, or the MoveOutcome of a move that leaves the screen
    std::string next;         // the state it stays in
    std::string overlayKey;   // when it only opens an overlay: which, over what, with the flags
    int view = -1, closeUp = -1;  // in front in `next`
    std::vector<std::string> errors;
};

struct Expansion {
    std::vector<Outcome> outcomes;
    std::string error;  // the level could not be started again after a move left it
};

// Plays every move of `state`, each from the state put back.
Expansion expand(LevelPlayer& player, std::string_view state) {
    Expansion out;
    player.restore(state);
    const std::vector<MoveRef> moves = player.moves();
    for (size_t i = 0; i < moves.size(); ++i) {
        Outcome o;
        o.move = moves[i];
        if (i > 0) player.restore(state);
        o.to = player.apply(o.move, nullptr);
        for (const std::string& line : player.log().lines()) o.errors.push_back(player.label(o.move) + ": " + line);
        player.log().clear();
        if (o.to == kStays) {
            player.capture(o.next);
            o.view = player.viewInFront();
            o.closeUp = player.closeUpInFront();
            // A tap that only opens an overlay (a window, or the close-up strip over the views):
            // what the overlay then offers does not depend on the view beneath it, so each overlay
            // is explored from the first state that opens it with these flags, and not again over
            // every other view (closing it only leads back). Keyed by what was open before too:
            // an overlay first opened over a close-up that cannot be seen again must be explored
            // again from the plain room.
            if (o.next != state && player.outsideOverlays(o.move) && player.onlyOverlaysDiffer(o.next, state)) {
                o.overlayKey.assign(reinterpret_cast<const char*>(&o.move.index), sizeof o.move.index);
                o.overlayKey += player.overlayPart(state);
                o.overlayKey += player.overlayPart(o.next);
            }
        }
        out.outcomes.push_back(std::move(o));
        if (player.objectsGone()) {
            player.start();
            if (!player.ok()) {
                out.error = player.error();
                return out;
            }
        }
    }
    return out;
}

size_t threadsFor(const SolveOptions& options) {
    if (options.threads > 0) return options.threads;
    return std::clamp<size_t>(std::thread::hardware_concurrency(), 1, SolveOptions::kMostDefaultThreads);
}

}  // namespace

Search search(LevelPlayer& player, const SolveOptions& options) {
    const auto t0 = std::chrono::steady_clock::now();
    Search out;
    Graph& g = out.graph;
    std::string state;
    player.capture(state);
    g.add(state, Graph::kNewGame, {MoveRef::Button, 0});
    out.viewsSeen.insert(player.viewInFront());
    out.closeUpsSeen.insert(player.closeUpInFront());
    out.buttonsTapped.assign(player.buttonCount(), false);
    out.locksTurned.assign(player.lockCount(), false);

    // Each player plays in a world of its own; the states they find are merged into the graph in
    // the order of the states they came from, so the graph is the one a single player finds.
    HelperPlayers helpers(options, threadsFor(options) - 1);
    if (!helpers.error().empty()) {
        out.error = helpers.error();
        return out;
    }
    std::vector<Expansion> batch;
    std::atomic<size_t> nextInBatch{0};
    size_t batchFirst = 0;
    const std::function<void(LevelPlayer&)> work = [&](LevelPlayer& p) {
        for (size_t k; (k = nextInBatch++) < batch.size();) batch[k] = expand(p, g[static_cast<int>(batchFirst + k)]);
    };
    auto play = [&](size_t first) {
        batchFirst = first;
        batch.assign(std::min(kBatchStates, g.size() - first), {});
        nextInBatch = 0;
        helpers.run(work, player);
    };

    std::unordered_set<std::string> overlaysOpened;  // button and overlay opened, with the flags
    for (size_t s = 0; s < g.size(); ++s) {
        if (g.size() >= options.maxStates) {
            out.truncated = true;
            break;
        }
        if (options.progress && s % SolveOptions::kProgressEvery == 0)
            options.progress({s, g.size(), out.transitions, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count()});
        if (s >= batchFirst + batch.size()) play(s);
        Expansion& e = batch[s - batchFirst];
        for (Outcome& o : e.outcomes) {
            (o.move.kind == MoveRef::Button ? out.buttonsTapped : out.locksTurned)[o.move.index] = true;
            for (std::string& line : o.errors)
                if (out.errors.size() < kMostErrorsKept) out.errors.push_back(std::move(line));
            ++out.transitions;
            int to = o.to;
            if (o.to == kStays) {
                if (!o.overlayKey.empty() && !overlaysOpened.insert(std::move(o.overlayKey)).second) {
                    ++out.overlaysNotReopened;
                    continue;
                }
                const auto [id, added] = g.add(o.next, static_cast<int>(s), o.move);
                if (added) {
                    out.viewsSeen.insert(o.view);
                    out.closeUpsSeen.insert(o.closeUp);
                }
                to = id;
            }
            g.addEdge({to, o.move});
        }
        if (!e.error.empty()) {
            out.error = e.error;
            return out;
        }
        g.closeState();
    }
    return out;
}

}  // namespace tools
