// The solver on a level made to hold one of each thing it reports: the way out, a dead end, a view
// nothing shows and an operation no tap runs; on a level whose lock code is only behind another
// lock; and its way of putting states back, checked against playing each path from a new game.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tools/solver/solver.h"

namespace {

tools::SolveOptions tiny() {
    tools::SolveOptions o;
    o.contentDir = KH_SOLVER_FIXTURES;
    o.scene = "tiny";
    o.goalScene = "out";
    return o;
}

bool has(const std::vector<std::string>& list, const std::string& item) { return std::find(list.begin(), list.end(), item) != list.end(); }

TEST(Solver, FindsTheShortestWayOut) {
    const tools::SolveResult r = tools::solve(tiny());
    ASSERT_TRUE(r.loaded) << r.error;
    EXPECT_TRUE(r.endingReachable);
    ASSERT_EQ(r.walkthrough.size(), 2u);
    EXPECT_EQ(r.walkthrough[0].label, "tap ToView2");
    EXPECT_EQ(r.walkthrough[1].label, "tap Exit");
    EXPECT_EQ(r.states, 3u);  // views 1, 2 and 3
    EXPECT_TRUE(r.errors.empty()) << r.errors.front();
}

TEST(Solver, ReportsTheDeadEndWithAWayIntoIt) {
    const tools::SolveResult r = tools::solve(tiny());
    ASSERT_EQ(r.deadEnds.size(), 1u);
    EXPECT_EQ(r.deadEnds[0].states, 1u);
    ASSERT_EQ(r.deadEnds[0].example.size(), 1u);
    EXPECT_EQ(r.deadEnds[0].example[0].label, "tap Trap");
}

TEST(Solver, ReportsWhatNoStateReaches) {
    const tools::SolveResult r = tools::solve(tiny());
    EXPECT_EQ(r.unreachedViews, std::vector<std::string>{"view 4 (View004)"});
    EXPECT_EQ(r.unreachedOperations, std::vector<std::string>{});  // Unused calls STAGE001, which Back runs too
    EXPECT_FALSE(has(r.unreachedViews, "view 3 (View003)"));
}

TEST(Solver, WritesTheWalkthroughAsAReplayThatExpectsTheStrips) {
    const tools::SolveResult r = tools::solve(tiny());
    const std::string replay = tools::walkthroughReplay(r, tiny());
    EXPECT_NE(replay.find("expect scene tiny\n"), std::string::npos) << replay;
    EXPECT_NE(replay.find("# ToView2\nexpect x PanelRooms -2500\n"), std::string::npos) << replay;
    EXPECT_NE(replay.find("# Exit\nframes "), std::string::npos) << replay;
    EXPECT_EQ(replay.substr(replay.size() - 17), "expect scene out\n") << replay;
}

tools::SolveOptions clue(bool clues) {
    tools::SolveOptions o = tiny();
    o.scene = "clue";
    o.clues = clues;
    return o;
}

bool needed(const tools::SolveResult& r, const std::string& what) {
    for (const auto& w : r.without)
        if (w.what.rfind(what + " (", 0) == 0) return !w.endingReachable;
    ADD_FAILURE() << what << " is not in the report";
    return false;
}

TEST(Solver, ALockWhoseCodeIsBehindAnotherMakesThatOneNeeded) {
    // The way out is behind lock 5, whose code is only written in view 43, behind lock 3.
    const tools::SolveResult r = tools::solve(clue(true));
    ASSERT_TRUE(r.loaded) << r.error;
    ASSERT_TRUE(r.endingReachable);
    EXPECT_TRUE(needed(r, "lock 5"));
    EXPECT_TRUE(needed(r, "lock 3"));
    std::vector<std::string> labels;
    for (const auto& s : r.walkthrough) labels.push_back(s.label);
    const auto code = std::find(labels.begin(), labels.end(), "tap ToPanel");
    const auto turn = std::find(labels.begin(), labels.end(), "turn lock 5 to 352");
    EXPECT_TRUE(code < turn && turn != labels.end()) << "the little box is opened before its code is read";
    EXPECT_TRUE(r.errors.empty()) << r.errors.front();

    // A player who knows every code walks past the pot.
    const tools::SolveResult knowing = tools::solve(clue(false));
    EXPECT_TRUE(needed(knowing, "lock 5"));
    EXPECT_FALSE(needed(knowing, "lock 3"));
    EXPECT_LT(knowing.walkthrough.size(), r.walkthrough.size());
}

TEST(Solver, PutsStatesBackAsPlayingTheirPathWouldLeaveThem) {
    // The tiny level, and the clue level, whose states hold which codes have been read.
    std::string why;
    EXPECT_TRUE(tools::restoreAgreesWithReplay(tiny(), 3, why)) << why;
    EXPECT_TRUE(tools::restoreAgreesWithReplay(clue(true), 20, why)) << why;
}

TEST(Solver, PutsStatesOfTheShippedLevelBackAsPlayingTheirPathWouldLeaveThem) {
    // The pickups, the item bar, the close-ups and the locks' wheels, over the first few hundred
    // states breadth first.
    tools::SolveOptions o;
    o.contentDir = KH_CONTENT_DIR;
    std::string why;
    EXPECT_TRUE(tools::restoreAgreesWithReplay(o, 12, why)) << why;
}

}  // namespace
