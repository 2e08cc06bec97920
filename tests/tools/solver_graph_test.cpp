// The walks over a search's graph, on small graphs written by hand: the shortest way to the goal
// (with some moves left out), which states still reach the goal, and the dead ends grouped by their
// progress flags.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/state/flags.h"
#include "tools/solver/findings.h"
#include "tools/solver/graph.h"
#include "tools/solver/player.h"

namespace {

using tools::Graph;
using tools::kGoal;
using tools::kOtherScene;
using tools::MoveRef;

struct Out {
    int to;      // a state, kGoal or kOtherScene
    int button;  // the move: a tap on this button
};
using Level = std::vector<std::vector<Out>>;  // per state, its moves

MoveRef tapOn(int button) { return {MoveRef::Button, static_cast<std::uint32_t>(button)}; }

// State n: no flags but `flags`, and n in the last byte so that every state differs.
std::string packed(int n, const std::vector<int>& flags = {}) {
    std::string s(tools::LevelPlayer::kHeaderBytes + 1, '\0');
    for (int f : flags) s[static_cast<size_t>(f / 8)] = static_cast<char>(s[static_cast<size_t>(f / 8)] | 1 << (f % 8));
    s.back() = static_cast<char>(n);
    return s;
}

// The graph a search would build: each state first reached by the first move into it, in state
// order; the first `expanded` states with their moves (all when negative).
Graph build(const Level& level, const std::vector<std::vector<int>>& flags = {}, int expanded = -1) {
    Graph g;
    auto flagsOf = [&](size_t s) { return s < flags.size() ? flags[s] : std::vector<int>{}; };
    g.add(packed(0, flagsOf(0)), Graph::kNewGame, tapOn(0));
    for (size_t t = 1; t < level.size(); ++t) {
        int from = -1, button = 0;
        for (size_t s = 0; s < level.size() && from < 0; ++s)
            for (const Out& o : level[s])
                if (o.to == static_cast<int>(t) && from < 0) from = static_cast<int>(s), button = o.button;
        g.add(packed(static_cast<int>(t), flagsOf(t)), from, tapOn(button));
    }
    for (size_t s = 0; s < level.size() && (expanded < 0 || static_cast<int>(s) < expanded); ++s) {
        for (const Out& o : level[s]) g.addEdge({o.to, tapOn(o.button)});
        g.closeState();
    }
    return g;
}

std::vector<int> buttonsOf(const std::vector<MoveRef>& way) {
    std::vector<int> out;
    for (const MoveRef& m : way) out.push_back(static_cast<int>(m.index));
    return out;
}

TEST(SolverGraph, FindsTheShortestWayToTheGoal) {
    struct Case {
        const char* what;
        Level level;
        std::vector<int> leftOut = {};          // buttons whose moves are not allowed
        std::optional<std::vector<int>> way = {};  // the buttons tapped, none when there is no way
        int expanded = -1;
    };
    const Case cases[] = {
        {.what = "straight out of the new game", .level = {{{kGoal, 0}}}, .way = std::vector{0}},
        {.what = "through one state", .level = {{{1, 0}}, {{kGoal, 1}}}, .way = std::vector{0, 1}},
        {.what = "the shorter of two ways", .level = {{{1, 0}, {2, 1}}, {{3, 2}}, {{kGoal, 3}}, {{kGoal, 4}}}, .way = std::vector{1, 3}},
        {.what = "the longer way, the short one left out", .level = {{{1, 0}, {2, 1}}, {{3, 2}}, {{kGoal, 3}}, {{kGoal, 4}}},
         .leftOut = {3}, .way = std::vector{0, 2, 4}},
        {.what = "every way left out", .level = {{{1, 0}, {2, 1}}, {{kGoal, 2}}, {{kGoal, 2}}}, .leftOut = {2}},
        {.what = "round in a circle", .level = {{{1, 0}}, {{0, 1}}}},
        {.what = "out to another scene", .level = {{{kOtherScene, 0}}}},
        {.what = "the goal behind a state never expanded", .level = {{{1, 0}}, {{kGoal, 1}}}, .expanded = 1},
        {.what = "back to the start on the way", .level = {{{1, 0}}, {{0, 1}, {2, 2}}, {{kGoal, 3}}}, .way = std::vector{0, 2, 3}},
    };
    for (const Case& c : cases) {
        const Graph g = build(c.level, {}, c.expanded);
        const auto way = shortestWayToGoal(g, [&](const MoveRef& m) {
            for (int b : c.leftOut)
                if (static_cast<int>(m.index) == b) return false;
            return true;
        });
        ASSERT_EQ(way.has_value(), c.way.has_value()) << c.what;
        if (way) {
            EXPECT_EQ(buttonsOf(*way), *c.way) << c.what;
        }
    }
}

TEST(SolverGraph, TellsWhichStatesStillReachTheGoal) {
    struct Case {
        const char* what;
        Level level;
        std::vector<bool> reaches;
        int expanded = -1;
    };
    const Case cases[] = {
        {.what = "a trap beside the way", .level = {{{1, 0}, {2, 1}}, {{kGoal, 2}}, {{2, 3}}}, .reaches = {true, true, false}},
        {.what = "a circle with a way out", .level = {{{1, 0}}, {{0, 1}, {kGoal, 2}}}, .reaches = {true, true}},
        {.what = "two ways into one trap", .level = {{{1, 0}, {2, 1}, {kGoal, 5}}, {{3, 2}}, {{3, 3}}, {{3, 4}}},
         .reaches = {true, false, false, false}},
        {.what = "two ways into the state before the goal", .level = {{{1, 0}, {2, 1}}, {{3, 2}}, {{3, 3}}, {{kGoal, 4}}},
         .reaches = {true, true, true, true}},
        {.what = "only another scene", .level = {{{1, 0}}, {{kOtherScene, 1}}}, .reaches = {false, false}},
        {.what = "a state not expanded has no way", .level = {{{1, 0}, {kGoal, 2}}, {{kGoal, 1}}}, .reaches = {true, false}, .expanded = 1},
    };
    for (const Case& c : cases) EXPECT_EQ(statesReachingGoal(build(c.level, {}, c.expanded)), c.reaches) << c.what;
}

TEST(SolverGraph, GroupsTheDeadEndsByTheirProgressWithAWayIntoEach) {
    // 0 -> 1 (trap, flag 83) and 0 -> 2 -> 3 (traps: flag 83, and flag 83 with item 3 selected),
    // 0 -> 4 (trap, flags 83 and 109); 0 -> goal.
    const Level level = {{{1, 0}, {2, 1}, {4, 2}, {kGoal, 3}}, {{1, 4}}, {{3, 5}}, {{3, 6}}, {{4, 7}}};
    const int selected3 = game::Flag::selected(3);
    const Graph g = build(level, {{}, {83}, {83}, {83, selected3}, {83, 109}});
    const auto ends = deadEnds(g, [](const MoveRef& m) { return "tap " + std::to_string(m.index); });
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].progress, "83");
    EXPECT_EQ(ends[0].states, 3u);  // the selection is no progress
    ASSERT_EQ(ends[0].example.size(), 1u);
    EXPECT_EQ(ends[0].example[0].label, "tap 0");
    EXPECT_EQ(ends[1].progress, "83 109");
    EXPECT_EQ(ends[1].states, 1u);
    EXPECT_TRUE(deadEnds(build({{{kGoal, 0}}}), [](const MoveRef&) { return std::string(); }).empty());
}

}  // namespace
