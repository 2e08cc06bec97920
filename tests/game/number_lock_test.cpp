// The five number locks: wheels that wrap, answers, conditions, and scenes of the wrong size.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "game/puzzles/number_lock.h"
#include "game/rooms/moves.h"
#include "support/game_fixture.h"

using testing_support::GameWorld;
using game::LockRow;

namespace {

// Locks are numbered from 1 in these tests while kLocks is indexed from 0, hence the n - 1 here
// and below.
std::string lockType(int n) { return game::kLocks[static_cast<size_t>(n - 1)].type; }

// A screen with lock n alone: its wheels W1 ... and pictures d0.png ... as the row asks, unless told otherwise.
std::string lockScene(int n, int wheels = -1, int pictures = -1) {
    const LockRow& row = game::kLocks[static_cast<size_t>(n - 1)];
    // A negative count means "as the row asks"; any other value is taken as it is, which lets a
    // test build a panel of the wrong size.
    if (wheels < 0) wheels = row.wheels();
    // Digits start at 0, so a wheel needs one picture more than its highest digit: lock 5 needs 6
    // pictures for the digits 0 to 5.
    if (pictures < 0) pictures = row.highestDigit + 1;
    nlohmann::json buttons = nlohmann::json::array(), pics = nlohmann::json::array(), children = nlohmann::json::array();
    for (int w = 1; w <= wheels; ++w) {
        buttons.push_back("W" + std::to_string(w));
        children.push_back({{"name", "W" + std::to_string(w)}, {"components", {{{"type", "Image"}, {"picture", "d0.png"}}}}});
    }
    for (int d = 0; d < pictures; ++d) pics.push_back("d" + std::to_string(d) + ".png");
    // The order of both lists matters: boxButton is in wheel order, and the place of a picture in
    // boxPicture is the digit it stands for.
    nlohmann::json lock = {{"type", lockType(n)}, {"PanelRooms", "PanelRooms"}, {"boxButton", buttons}, {"boxPicture", pics}};
    // PanelRooms is given no position, so it begins at x 0, and a strip still at 0 after an answer
    // means that nothing opened.
    return nlohmann::json{{"objects", {{{"name", "PanelRooms"}}, {{"name", "Lock"}, {"components", {lock}}, {"children", children}}}}}.dump();
}

// Drives one lock at a time in a world that all the loads of a test share. A test must call open()
// first, because row() and the helpers built on it index kLocks with number - 1, and number is 0
// until then.
class LockTest : public ::testing::Test {
protected:
    // Loads a scene with lock n alone in place of the last one. The frame lets its components
    // start, and the sounds made up to then are dropped.
    void open(int n) {
        number = n;
        g.load(lockScene(n), "room1");
        g.frames(1);
        g.takeSounds();
    }
    const LockRow& row() const { return game::kLocks[static_cast<size_t>(number - 1)]; }
    void turn(int wheel, int times) {
        for (int i = 0; i < times; ++i) g.call(lockType(number) + ".PushBotton" + std::to_string(wheel));
    }
    // Counts taps from zero, so it is right only while all the wheels stand at 0, as after open():
    // a digit 4 means four taps. Digits are indexed from 0 and wheels named from 1.
    void enterAnswer() {
        for (int w = 0; w < row().wheels(); ++w) turn(w + 1, row().digit(w));
    }
    const std::string& picture(int wheel) { return g.obj("W" + std::to_string(wheel)).get<eng::Image>()->picture(); }
    // Sets the flags so that the condition holds, or fails by its last part (locks 4 and 5: their
    // item has been taken).
    void meetCondition(bool met) {
        // With both flags in the row, needsSet is on in either case and needsClear alone decides.
        // With needsSet alone, that flag follows `met`. Both outcomes are written out in full, so
        // the calls may come in any order.
        if (row().needsSet != LockRow::kNoFlag) g.setFlag(row().needsSet, met || row().needsClear != LockRow::kNoFlag);
        if (row().needsClear != LockRow::kNoFlag) g.setFlag(row().needsClear, !met);
    }
    float stripX() { return g.obj("PanelRooms").localPosition().x; }

    GameWorld g;
    int number = 0;
};

TEST_F(LockTest, EveryTapTurnsTheWheelWithASoundAndTheTopDigitWrapsToZero) {
    for (int n = 1; n <= static_cast<int>(game::kLocks.size()); ++n) {
        SCOPED_TRACE(lockType(n));
        open(n);
        turn(1, 1);
        EXPECT_EQ(picture(1), "d1.png");
        // One tap is already done, so this brings the wheel exactly to its highest digit, and the
        // next tap must wrap.
        turn(1, row().highestDigit - 1);
        EXPECT_EQ(picture(1), "d" + std::to_string(row().highestDigit) + ".png");
        turn(1, 1);
        EXPECT_EQ(picture(1), "d0.png");
        EXPECT_EQ(picture(2), "d0.png") << "the other wheels stay";
        // The taps add up to 1 + (highestDigit - 1) + 1 = highestDigit + 1, each with sound 3; a
        // lock with highest digit 5 gives six of them, the wrapping tap included.
        EXPECT_EQ(g.takeSounds(), std::vector<int>(static_cast<size_t>(row().highestDigit + 1), 3));
    }
}

TEST_F(LockTest, TheRightAnswerOpensOnlyWhileTheConditionHoldsAndAgainEveryTime) {
    for (int n = 1; n <= static_cast<int>(game::kLocks.size()); ++n) {
        SCOPED_TRACE(lockType(n));
        open(n);
        // The right digits are in place before the condition is tested, so the refusal that
        // follows can only come from the flags.
        enterAnswer();
        g.takeSounds();
        meetCondition(false);
        g.call(lockType(n) + ".AnswerButton");
        EXPECT_EQ(g.takeSounds(), std::vector<int>{5});
        EXPECT_EQ(stripX(), 0) << "a refusal moves nothing";

        meetCondition(true);
        for (int again = 0; again < 2; ++again) {
            // Puts the strip back by hand; without this the second opening would look the same as
            // an answer that moved nothing.
            g.obj("PanelRooms").setLocalX(0);
            g.call(lockType(n) + ".AnswerButton");
            EXPECT_EQ(g.takeSounds(), std::vector<int>{4});
            EXPECT_EQ(stripX(), game::viewX(row().view));
        }

        // The condition still holds here, so this refusal comes from the digits alone. The last
        // wheel is the one turned, which shows that the comparison reaches the end of the code.
        turn(row().wheels(), 1);  // one wheel off
        g.takeSounds();
        g.obj("PanelRooms").setLocalX(0);
        g.call(lockType(n) + ".AnswerButton");
        EXPECT_EQ(g.takeSounds(), std::vector<int>{5});
        EXPECT_EQ(stripX(), 0);
        EXPECT_TRUE(g.log.lines().empty()) << g.log.lines().front();
    }
}

TEST_F(LockTest, WheelsStartAtZeroWheneverTheScreenStarts) {
    open(2);
    turn(1, 3);
    open(2);
    EXPECT_EQ(picture(1), "d0.png") << "the scene's own picture; start does not touch it";
    // The d0.png above comes from the scene and says nothing about the count kept inside. This tap
    // does: a count left at 3 would now show d4.png.
    turn(1, 1);
    EXPECT_EQ(picture(1), "d1.png");
}

// Each row spoils one list and names the line expected for it. Lock 5 gets its three wheels but
// ten pictures where it needs six, so the complaint must be about boxPicture.
TEST_F(LockTest, AScenePanelOfTheWrongSizeDoesNotLoad) {
    const struct {
        int lock, wheels, pictures;
        const char* expected;
    } cases[] = {
        {.lock = 1, .wheels = 2, .pictures = 9, .expected = "No04box1Answer.boxButton: has 2 entries; this lock needs 3 (one per wheel)"},
        {.lock = 2, .wheels = 3, .pictures = 10, .expected = "No04box2Answer.boxButton: has 3 entries; this lock needs 4 (one per wheel)"},
        {.lock = 5, .wheels = 3, .pictures = 10, .expected = "No04box5Answer.boxPicture: has 10 entries; this lock needs 6 (one per digit)"},
    };
    for (const auto& c : cases) {
        // All the rows share one world, so the log is emptied to make the count of one line hold
        // for this load alone.
        g.log.clear();
        EXPECT_FALSE(g.world.loadSceneText(lockScene(c.lock, c.wheels, c.pictures), "room1"));
        ASSERT_EQ(g.log.lines().size(), 1u);
        EXPECT_NE(g.log.lines()[0].find(c.expected), std::string::npos) << g.log.lines()[0];
    }
}

TEST_F(LockTest, OnlyTheWheelButtonsAndTheAnswerAreOperations) {
    for (int n = 1; n <= static_cast<int>(game::kLocks.size()); ++n) {
        const eng::TypeInfo& type = *g.registry.find(lockType(n));
        EXPECT_NE(type.op("AnswerButton"), nullptr);
        EXPECT_NE(type.op("PushBotton3"), nullptr);
        // Lock 2 is the only one with a fourth wheel, so only its type may have a fourth button.
        EXPECT_EQ(type.op("PushBotton4") != nullptr, n == 2) << lockType(n);
        EXPECT_EQ(type.op("ChangeButtonNumber"), nullptr);
        // One operation per wheel and one for the answer: 4 for a lock of three wheels, 5 for lock
        // 2. Anything else registered by accident breaks the count.
        EXPECT_EQ(type.ops.size(), static_cast<size_t>(game::kLocks[static_cast<size_t>(n - 1)].wheels() + 1));
        EXPECT_EQ(type.fields.count("NUMBER0"), 0u);
    }
}

// The names of the locks' components are their rows' (kLocks), and the tools find a lock by its
// component's name.
TEST(LockNames, EachLockIsFoundByTheNameItIsRegisteredUnder) {
    // Lock 0 means "not a lock". That covers a number past the last row, the common beginning of
    // the names without a number, and an unrelated component.
    const struct {
        const char* type;
        int lock;
    } cases[] = {
        {.type = "No04box1Answer", .lock = 1},
        {.type = "No04box5Answer", .lock = 5},
        {.type = "No04box6Answer", .lock = 0},
        {.type = "No04box", .lock = 0},
        {.type = "Moves", .lock = 0},
    };
    for (const auto& c : cases) EXPECT_EQ(game::lockNumberOf(c.type), c.lock) << c.type;
    GameWorld g;
    for (int n = 1; n <= static_cast<int>(game::kLocks.size()); ++n) {
        const eng::TypeInfo* type = g.registry.find(game::kLocks[static_cast<size_t>(n - 1)].type);
        ASSERT_NE(type, nullptr) << n;
        // The way back from the registered name must give the same number, for every row of
        // kLocks.
        EXPECT_EQ(game::lockNumberOf(type->name), n);
    }
}

}  // namespace

namespace {

// A view with lock n's clue alone: `digits` images D1 ... from the chalk set.
std::string clueScene(int n, int digits) {
    nlohmann::json refs = nlohmann::json::array(), children = nlohmann::json::array();
    for (int d = 1; d <= digits; ++d) {
        refs.push_back("D" + std::to_string(d));
        // The images start without a picture, so whatever they show later was put there by the
        // clue.
        children.push_back({{"name", "D" + std::to_string(d)}, {"components", {{{"type", "Image"}}}}});
    }
    nlohmann::json clue = {{"type", "LockClue" + std::to_string(n)}, {"digits", refs}, {"pictures", "pictures/clues/chalk/"}};
    return nlohmann::json{{"objects", {{{"name", "Clue"}, {"components", {clue}}, {"children", children}}}}}.dump();
}

// The clue shows the code of the lock's own row, digit by digit, so the two cannot disagree.
TEST(LockClue, ShowsItsLocksAnswerFromTheRow) {
    for (int n = 1; n <= static_cast<int>(game::kLocks.size()); ++n) {
        GameWorld g;
        const LockRow& row = game::kLocks[static_cast<size_t>(n - 1)];
        // The list must be as long as the lock's code, so its length is taken from the row.
        ASSERT_TRUE(g.world.loadSceneText(clueScene(n, row.wheels()), "room1")) << n;
        g.frames(1);
        // Image D1 shows digit 0 of the row, and so on; a digit 7 must give
        // pictures/clues/chalk/7.png.
        for (int w = 0; w < row.wheels(); ++w)
            EXPECT_EQ(g.obj("D" + std::to_string(w + 1)).get<eng::Image>()->picture(),
                      "pictures/clues/chalk/" + std::to_string(row.digit(w)) + ".png");
    }
}

// Lock 2 has a code of four digits and gets three images: the load must fail with one line that
// names both numbers.
TEST(LockClue, ADigitListOfTheWrongLengthDoesNotLoad) {
    GameWorld g;
    EXPECT_FALSE(g.world.loadSceneText(clueScene(2, 3), "room1"));
    ASSERT_EQ(g.log.lines().size(), 1u);
    EXPECT_NE(g.log.lines()[0].find("LockClue2.digits: has 3 entries; lock 2's code has 4 digits"), std::string::npos) << g.log.lines()[0];
}

}  // namespace
