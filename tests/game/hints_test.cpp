// The hint window: the hint for where the player stands, from a nudge to the answer, in the
// player's language, and a hints file with a fault named at its place.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/error.h"
#include "engine/ui/text.h"
#include "game/hints/hint_table.h"
#include "game/puzzles/number_lock.h"
#include "game/state/flag_names.h"
#include "game/state/flags.h"
#include "support/game_fixture.h"

using testing_support::GameWorld;

namespace {

// The tests read the shipped hints themselves, so an edit to that file is checked here too. The
// step names written in the tests have to match the file's, and renaming a step there means
// renaming it here.
const std::string kHints = std::string(KH_CONTENT_DIR) + "/hints.json";

// Puts one space between the characters, the form in which the hints print a code: "1234" becomes
// "1 2 3 4". The first character gets no space before it, and an empty code stays empty.
std::string spaced(const char* code) {
    std::string s;
    for (const char* c = code; *c; ++c) s += (s.empty() ? "" : " ") + std::string(1, *c);
    return s;
}

// Playing the room in its usual order, the window follows: each row is the flags set so far and
// the step the window must then be on.
TEST(Hints, TheShippedTableFollowsTheWayOut) {
    const game::HintTable table = game::HintTable::read(kHints);
    const struct {
        // The flag added in this row, on top of those from the rows above; null in the first row,
        // where nothing has happened yet. Moving a row therefore changes what every later row is
        // tested with.
        const char* nowSet;
        const char* step;
    } walk[] = {
        {.nowSet = nullptr, .step = "the battery"},
        {.nowSet = "Item5Taken", .step = "the panel"},
        {.nowSet = "Item5Used", .step = "the little box"},
        {.nowSet = "Item7Taken", .step = "the magnet"},
        {.nowSet = "Item8Taken", .step = "the drawer"},
        {.nowSet = "Item3HalfFromItem8", .step = "the vase"},
        {.nowSet = "Item3HalfTaken", .step = "the medallion in the music box"},
        {.nowSet = "Item3InItem7", .step = "the stand"},
        {.nowSet = "Item7Used", .step = "the window"},
        {.nowSet = "View46Seen", .step = "the pot"},
        {.nowSet = "Item4Taken", .step = "the candle"},
        {.nowSet = "Item4Used", .step = "the cupboard"},
        {.nowSet = "Item6Taken", .step = "the safe"},
        {.nowSet = "Item6Used", .step = "the toolbox"},
        {.nowSet = "Item2Taken", .step = "the hatch"},
        {.nowSet = "Item2Used", .step = "the case"},
        {.nowSet = "Item1Taken", .step = "the door"},
    };
    // Declared outside the loop so that the flags pile up. By the row for "the little box" it
    // holds Item5Taken and Item5Used.
    std::set<int> set;
    for (const auto& w : walk) {
        if (w.nowSet) set.insert(*game::flagByName(w.nowSet));
        // The table is asked afresh with a test for one flag and is const, so the step found
        // depends on the flags alone and not on the steps asked for earlier.
        const game::HintStep* step = table.current([&](int f) { return set.count(f) > 0; });
        // Stops the test instead of going on, because the lines below read through the pointer.
        ASSERT_NE(step, nullptr) << w.step;
        EXPECT_EQ(step->step, w.step);
        EXPECT_GE(step->hints.size(), 2u) << w.step << ": a nudge, then the answer";
    }
    // Out of order: the case cannot open before the music box plays, so its hint waits for that.
    set = {*game::flagByName("Item2Used")};
    // In the walk above, setting this flag leads to "the case"; set alone, with nothing before it
    // done, it must give the first step again.
    EXPECT_EQ(table.current([&](int f) { return set.count(f) > 0; })->step, "the battery");
}

// Each lock's answer hint gives its code, in every language, from the lock's row.
TEST(Hints, EachLocksLastHintGivesItsCodeInEveryLanguage) {
    const game::HintTable table = game::HintTable::read(kHints);
    const struct {
        const char* step;
        // The lock's number counted from 1, while kLocks counts from 0: lock 3, for "the pot", is
        // read from kLocks[2].
        int lock;
    } locks[] = {{"the cupboard", 1}, {"the case", 2}, {"the pot", 3}, {"the toolbox", 4}, {"the little box", 5}};
    for (const auto& l : locks) {
        const game::HintStep* step = nullptr;
        // Looks the step up by name, not by position, so steps can be added or moved in the file
        // without touching this table. The pointer stays good because the hint table outlives the
        // loop.
        for (const game::HintStep& s : table.steps)
            if (s.step == l.step) step = &s;
        ASSERT_NE(step, nullptr) << l.step;
        const std::string code = spaced(game::kLocks[static_cast<size_t>(l.lock - 1)].answer);
        for (eng::Language lang : {eng::Language::Other, eng::Language::Japanese, eng::Language::Korean}) {
            // The file holds a placeholder where the code belongs, and withCodes fills it in.
            // Searching the filled text for the lock's own answer catches a hint that points to
            // another lock as well as one whose translation lost its placeholder.
            EXPECT_NE(game::withCodes(step->hints.back().in(lang)).find(code), std::string::npos) << l.step;
            // A brace opens a placeholder for a code, so a first hint without one has nothing for
            // withCodes to fill in.
            EXPECT_EQ(step->hints.front().in(lang).find('{'), std::string::npos) << l.step << ": the nudge gives nothing away";
        }
    }
}

TEST(Hints, AFaultyFileIsNamedAtItsPlace) {
    // A hint with nothing wrong in it, so a row built with it has just the fault it is meant to
    // show.
    const std::string ok = R"({"en": "a", "ja": "あ", "ko": "아"})";
    const struct {
        std::string text, expected;
    } cases[] = {
        {"[]", "the hints file is an object"},
        {R"({"steps": []})", "there are no steps"},
        {R"({"steps": [{"step": "x", "needs": ["Nope"], "hints": [)" + ok + "]}]}", "h.json:1:26: no flag is named 'Nope'"},
        {R"({"steps": [{"step": "x", "needs": [], "hints": [{"en": "a", "ja": "あ"}]}]})", "'ko' is missing"},
        {R"({"steps": [{"step": "x", "needs": [], "hints": [{"en": "a", "ja": "", "ko": "아"}]}]})", "the 'ja' text is empty"},
        {R"({"steps": [{"step": "x", "needs": [], "hints": []}]})", "step 'x' has no hints"},
        {R"({"steps": [{"step": "x", "needs": [], "when": 1, "hints": [)" + ok + "]}]}", "unknown key 'when'"},
    };
    for (const auto& c : cases) {
        try {
            game::HintTable::parse(c.text, "h.json");
            // Reached when the text loads after all. It records the failure and goes on, so one
            // run reports each faulty row that was accepted.
            ADD_FAILURE() << "loaded: " << c.text;
        } catch (const eng::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

// The window itself: the first hint, then the next up to the answer and round again; a new step
// starts again from its nudge; the player's language.
TEST(Hints, TheWindowShowsOneHintAtATime) {
    GameWorld g;
    // The expected texts below are the Japanese ones, so a window that ignored the device's
    // language would fail from the first hint on.
    g.device.lang = eng::Language::Japanese;
    g.load(R"({"objects":[{"name":"Managers","components":[{"type":"FlagManager"}]},
      {"name":"Hint","components":[{"type":"Text","text":"general"},
        {"type":"HintBook","text":"Hint","counter":"Count"}]},
      {"name":"Count","components":[{"type":"Text"}]}]})", "room1");
    g.frames(1);
    auto text = [&] { return g.obj("Hint").get<eng::Text>()->text(); };
    EXPECT_EQ(text(), "general") << "nothing changes until the window opens";
    // Read here for comparison, so the expected texts follow the shipped file. The HintBook in the
    // scene names no file and is expected to show the same one.
    const game::HintTable table = game::HintTable::read(kHints);
    g.call("HintBook.ShowHint");
    EXPECT_EQ(text(), table.steps[0].hints[0].ja);
    // Relies on the first step having exactly two hints. A third one in the file would change this
    // counter and also the step round to the nudge further down.
    EXPECT_EQ(g.obj("Count").get<eng::Text>()->text(), "1 / 2");
    g.call("HintBook.NextHint");
    EXPECT_EQ(text(), table.steps[0].hints[1].ja);
    g.call("HintBook.ShowHint");
    EXPECT_EQ(text(), table.steps[0].hints[1].ja) << "the same step keeps its place";
    // The window stands on the second of two hints, so going on from here has to wrap round to the
    // first.
    g.call("HintBook.NextHint");
    EXPECT_EQ(text(), table.steps[0].hints[0].ja) << "after the answer, the nudge again";
    // Taking item 5 completes the first step, so the table now gives steps[1]. The window is asked
    // again with ShowHint before its text is compared.
    g.setFlag(game::Flag::Item5Taken, true);
    g.call("HintBook.ShowHint");
    EXPECT_EQ(text(), table.steps[1].hints[0].ja);
}

TEST(Hints, AMissingFileKeepsTheGeneralHintWithOneLine) {
    GameWorld g;
    // The scene also leaves out the counter, so ShowHint has to manage without one: the one line
    // allowed in the log is about the file.
    g.load(R"({"objects":[{"name":"Managers","components":[{"type":"FlagManager"}]},
      {"name":"Hint","components":[{"type":"Text","text":"general"},{"type":"HintBook","text":"Hint","file":"no_hints.json"}]}]})", "room1");
    g.frames(1);
    g.call("HintBook.ShowHint");
    EXPECT_EQ(g.obj("Hint").get<eng::Text>()->text(), "general");
    ASSERT_EQ(g.log.lines().size(), 1u);
    EXPECT_NE(g.log.lines()[0].find("no_hints.json: cannot read the hints file"), std::string::npos) << g.log.lines()[0];
}

}  // namespace
