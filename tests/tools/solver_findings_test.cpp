// The solver's parts on the small levels of solver_content: the search's graph, and each finding
// drawn from it on its own (what no state reaches, the dead ends, what the ending needs), with its
// subjects taken from the game's tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/rooms/item_actions.h"
#include "tools/solver/findings.h"
#include "tools/solver/player.h"
#include "tools/solver/search.h"
#include "tools/solver/subjects.h"

namespace {

tools::SolveOptions level(const std::string& scene, bool clues = true) {
    tools::SolveOptions o;
    o.contentDir = KH_SOLVER_FIXTURES;
    o.scene = scene;
    o.goalScene = "out";
    o.clues = clues;
    return o;
}

TEST(SolverSearch, ReturnsTheGraphOfEveryStateAndMove) {
    const tools::SolveOptions options = level("tiny");
    tools::LevelPlayer player(options);
    ASSERT_TRUE(player.ok()) << player.error();
    const tools::Search s = tools::search(player, options);
    EXPECT_TRUE(s.error.empty()) << s.error;
    EXPECT_FALSE(s.truncated);
    EXPECT_EQ(s.graph.size(), 3u);  // views 1, 2 and 3
    EXPECT_EQ(s.graph.expanded(), 3u);
    EXPECT_EQ(s.transitions, 4u);   // ToView2, Trap; Back, Exit
    EXPECT_EQ(s.viewsSeen, (std::set<int>{1, 2, 3}));
    EXPECT_TRUE(s.errors.empty()) << s.errors.front();
    EXPECT_TRUE(tools::shortestWayToGoal(s.graph).has_value());
}

TEST(SolverSearch, StopsAtTheStateLimitAndReportsHowFarItHasCome) {
    tools::SolveOptions options = level("tiny");
    options.maxStates = 2;
    std::vector<tools::SearchProgress> calls;
    options.progress = [&](const tools::SearchProgress& p) { calls.push_back(p); };
    tools::LevelPlayer player(options);
    const tools::Search s = tools::search(player, options);
    // The new game's two moves find views 2 and 3; with two states found, no other is expanded.
    EXPECT_TRUE(s.truncated);
    EXPECT_EQ(s.graph.size(), 3u);
    EXPECT_EQ(s.graph.expanded(), 1u);
    ASSERT_EQ(calls.size(), 1u);  // as it starts, far from kProgressEvery states
    EXPECT_EQ(calls[0].expanded, 0u);
    EXPECT_EQ(calls[0].found, 1u);
}

TEST(SolverSearch, FindsTheSameGraphWithAnyNumberOfPlayers) {
    // The shipped level's first states, over several batches: each player plays in a world of its
    // own, and what one world played before must not change what a state offers or where it leads.
    tools::SolveOptions options;
    options.contentDir = KH_CONTENT_DIR;
    options.maxStates = 5000;
    auto searched = [&](size_t threads) {
        options.threads = threads;
        tools::LevelPlayer player(options);
        return tools::search(player, options);
    };
    const tools::Search one = searched(1), several = searched(3);
    ASSERT_TRUE(one.error.empty() && several.error.empty()) << one.error << several.error;
    ASSERT_EQ(one.graph.size(), several.graph.size());
    ASSERT_GT(one.graph.expanded(), 2000u) << "more states than one batch";
    EXPECT_EQ(one.transitions, several.transitions);
    for (size_t s = 0; s < one.graph.size(); ++s) {
        ASSERT_EQ(one.graph[static_cast<int>(s)], several.graph[static_cast<int>(s)]) << "state " << s;
        if (s >= one.graph.expanded()) continue;
        const auto a = one.graph.edgesOf(s), b = several.graph.edgesOf(s);
        ASSERT_TRUE(std::equal(a.begin(), a.end(), b.begin(), b.end(),
                               [](const tools::Edge& x, const tools::Edge& y) { return x.to == y.to && x.move == y.move; }))
            << "the moves of state " << s;
    }
    EXPECT_EQ(one.viewsSeen, several.viewsSeen);
    EXPECT_EQ(one.buttonsTapped, several.buttonsTapped);
}

TEST(SolverFindings, ListWhatNoStateOfTheSearchReached) {
    const tools::SolveOptions options = level("tiny");
    tools::LevelPlayer player(options);
    ASSERT_TRUE(player.ok()) << player.error();
    // Before any search nothing was seen or run; after it, only view 4.
    const tools::Search none;
    EXPECT_EQ(unreachedViews(player, none), (std::vector<std::string>{"view 1 (View001)", "view 2 (View002)", "view 3 (View003)", "view 4 (View004)"}));
    EXPECT_EQ(unreachedOperations(player, none), (std::vector<std::string>{"Moves.STAGE002", "Moves.STAGE003", "Moves.STAGE001", "FadeLink.Go"}));
    const tools::Search s = tools::search(player, options);
    EXPECT_EQ(unreachedViews(player, s), std::vector<std::string>{"view 4 (View004)"});
    EXPECT_EQ(unreachedOperations(player, s), std::vector<std::string>{});  // Unused calls STAGE001, which Back runs too
}

TEST(SolverFindings, FindTheTrapAsTheOneDeadEnd) {
    const tools::SolveOptions options = level("tiny");
    tools::LevelPlayer player(options);
    const tools::Search s = tools::search(player, options);
    const auto ends = deadEnds(s.graph, [&](const tools::MoveRef& m) { return player.label(m); });
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].progress, "none");
    EXPECT_EQ(ends[0].states, 1u);
    ASSERT_EQ(ends[0].example.size(), 1u);
    EXPECT_EQ(ends[0].example[0].label, "tap Trap");
}

TEST(SolverFindings, TellWhichSubjectTheEndingNeeds) {
    // Lock 5 holds the way out and lock 3 the only view of its code; a player who knows every code
    // needs only lock 5. A subject no move runs is never needed.
    struct Case {
        bool clues;
        std::vector<bool> needed;  // lock 3, lock 5, nothing
    };
    for (const Case& c : {Case{.clues = true, .needed = {true, true, false}}, Case{.clues = false, .needed = {false, true, false}}}) {
        const tools::SolveOptions options = level("clue", c.clues);
        tools::LevelPlayer player(options);
        ASSERT_TRUE(player.ok()) << player.error();
        const tools::Search s = tools::search(player, options);
        std::vector<tools::Subject> subjects = necessitySubjects(player);
        subjects.push_back({"nothing", "Moves.NoSuchOperation"});
        const auto without = necessity(s.graph, player, subjects);
        ASSERT_EQ(without.size(), 3u);
        for (size_t k = 0; k < without.size(); ++k) {
            EXPECT_EQ(without[k].what, subjects[k].what);
            EXPECT_EQ(!without[k].endingReachable, c.needed[k]) << subjects[k].what << (c.clues ? "" : ", codes known");
        }
    }
}

TEST(SolverSubjects, AreTheLocksOfTheSceneThenThePickupsBoundInIt) {
    tools::LevelPlayer clue(level("clue"));
    ASSERT_TRUE(clue.ok()) << clue.error();
    std::vector<std::string> what;
    for (const auto& s : necessitySubjects(clue)) what.push_back(s.what + " = " + s.operation);
    EXPECT_EQ(what, (std::vector<std::string>{"lock 3 (No04box3Answer.AnswerButton) = No04box3Answer.AnswerButton",
                                               "lock 5 (No04box5Answer.AnswerButton) = No04box5Answer.AnswerButton"}));

    tools::SolveOptions shipped;
    shipped.contentDir = KH_CONTENT_DIR;
    tools::LevelPlayer room1(shipped);
    ASSERT_TRUE(room1.ok()) << room1.error();
    what.clear();
    for (const auto& s : necessitySubjects(room1)) what.push_back(s.what);
    EXPECT_EQ(what, (std::vector<std::string>{
                        "lock 1 (No04box1Answer.AnswerButton)", "lock 2 (No04box2Answer.AnswerButton)", "lock 3 (No04box3Answer.AnswerButton)",
                        "lock 4 (No04box4Answer.AnswerButton)", "lock 5 (No04box5Answer.AnswerButton)", "item 1 (Moves.Item1get1no04)",
                        "item 2 (Moves.Item2get1no04)", "item 3 (Moves.Item3get1no04)", "item 4 (Moves.Item4get1no04)",
                        "item 5 (Moves.Item5get1no04)", "item 6 (Moves.Item6get1no04)", "item 7 (Moves.Item7get1no04)",
                        "item 8 (Moves.Item8get1no04)"}));
}

TEST(SolverSubjects, APickupIsARowWithoutAConditionThatMakesItsItemHeld) {
    // Using item 8 makes item 3 held too, but only with item 8 selected: not a pickup.
    std::vector<std::string> pickups;
    for (const game::Action& row : game::kItemActions)
        if (const int item = tools::itemPickedUp(row)) pickups.push_back(std::to_string(item) + " " + row.operation);
    EXPECT_EQ(pickups, (std::vector<std::string>{"1 Item1get1no04", "2 Item2get1no04", "3 Item3get1no04", "4 Item4get1no04", "5 Item5get1no04",
                                                  "6 Item6get1no04", "7 Item7get1no04", "8 Item8get1no04"}));
}

}  // namespace
