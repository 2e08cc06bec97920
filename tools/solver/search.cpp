#include "tools/solver/search.h"

#include <chrono>
#include <string_view>
#include <unordered_set>

#include "tools/solver/player.h"

namespace tools {
namespace {

constexpr size_t kMostErrorsKept = 20;  // the first ones say what is wrong; the rest repeat them

}  // namespace

Search search(LevelPlayer& player, const SolveOptions& options) {
    const auto t0 = std::chrono::steady_clock::now();
    Search out;
    Graph& g = out.graph;
    auto add = [&](std::string_view state, int from, MoveRef m) {
        const auto [id, added] = g.add(state, from, m);
        if (added) {
            out.viewsSeen.insert(player.viewInFront());
            out.closeUpsSeen.insert(player.closeUpInFront());
        }
        return id;
    };
    std::string state, next;
    player.capture(state);
    add(state, Graph::kNewGame, {MoveRef::Button, 0});
    out.buttonsTapped.assign(player.buttonCount(), false);
    out.locksTurned.assign(player.lockCount(), false);

    std::unordered_set<std::string> overlaysOpened;  // button and overlay opened, with the flags
    std::string overlayKey;
    for (size_t s = 0; s < g.size(); ++s) {
        if (g.size() >= options.maxStates) {
            out.truncated = true;
            break;
        }
        if (options.progress && s % SolveOptions::kProgressEvery == 0)
            options.progress({s, g.size(), out.transitions, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count()});
        state.assign(g[static_cast<int>(s)]);
        player.restore(state);
        const std::vector<MoveRef> moves = player.moves();
        for (size_t i = 0; i < moves.size(); ++i) {
            const MoveRef m = moves[i];
            if (i > 0) player.restore(state);
            (m.kind == MoveRef::Button ? out.buttonsTapped : out.locksTurned)[m.index] = true;
            const int outcome = player.apply(m, nullptr);
            for (const std::string& line : player.log().lines())
                if (out.errors.size() < kMostErrorsKept) out.errors.push_back(player.label(m) + ": " + line);
            player.log().clear();
            int to = outcome;
            if (outcome == kStays) {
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
                        ++out.transitions;
                        ++out.overlaysNotReopened;
                        continue;
                    }
                }
                to = add(next, static_cast<int>(s), m);
            }
            g.addEdge({to, m});
            ++out.transitions;
            if (player.objectsGone()) {
                player.start();
                if (!player.ok()) {
                    out.error = player.error();
                    return out;
                }
            }
        }
        g.closeState();
    }
    return out;
}

}  // namespace tools
