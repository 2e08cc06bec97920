// Moves into spots whose picture changes with progress.

#include <gtest/gtest.h>

#include "game/rooms/moves.h"
#include "support/game_fixture.h"

using testing_support::GameWorld;

namespace {

// Checks moves whose destination depends on one progress flag. The table gives each operation
// twice, with the flag clear and with it set, and one loop runs every row in a fresh GameWorld, so
// no row inherits flags, panel positions or sounds from another. A row passes when the rooms
// panel, the close-up strip and the list of sounds all match and the log is empty. Separate tests
// cover a move that sets a flag itself and a move made while a close-up is open.
struct Case {
    const char* operation;
    int flag;
    bool set;
    int view;      // the view shown, or 0 when a close-up is
    float itemsX;  // the close-up strip afterwards
    // The sounds are compared for every row, so leaving this out demands silence. Order counts
    // too: {5, 4} does not match {4, 5}.
    std::vector<int> sounds = {};
};

TEST(ConditionalMoves, ShowTheViewForTheFlagWithTheirSoundsInOrder) {
    const float closed = -2500;
    const Case cases[] = {
        {.operation = "Idou01no04", .flag = 104, .set = false, .view = 0, .itemsX = game::closeUpX(7, 2)},
        {.operation = "Idou01no04", .flag = 104, .set = true, .view = 0, .itemsX = game::closeUpX(7, 3)},
        {.operation = "Idou02no04", .flag = 83, .set = false, .view = 6, .itemsX = closed, .sounds = {9}},
        {.operation = "Idou02no04", .flag = 83, .set = true, .view = 7, .itemsX = closed, .sounds = {9}},
        {.operation = "Idou03no04", .flag = 84, .set = false, .view = 11, .itemsX = closed},
        {.operation = "Idou03no04", .flag = 84, .set = true, .view = 13, .itemsX = closed, .sounds = {11}},
        {.operation = "Idou04no04", .flag = 78, .set = false, .view = 15, .itemsX = closed},
        {.operation = "Idou04no04", .flag = 78, .set = true, .view = 17, .itemsX = closed, .sounds = {11}},
        {.operation = "Idou05no04", .flag = 107, .set = false, .view = 19, .itemsX = closed},
        {.operation = "Idou05no04", .flag = 107, .set = true, .view = 20, .itemsX = closed},
        {.operation = "Idou06no04", .flag = 80, .set = false, .view = 21, .itemsX = closed},
        {.operation = "Idou06no04", .flag = 80, .set = true, .view = 22, .itemsX = closed},
        {.operation = "Idou07no04", .flag = 81, .set = false, .view = 29, .itemsX = closed, .sounds = {6}},
        {.operation = "Idou07no04", .flag = 81, .set = true, .view = 30, .itemsX = closed, .sounds = {6}},
        {.operation = "Idou08no04", .flag = 106, .set = false, .view = 31, .itemsX = closed},
        {.operation = "Idou08no04", .flag = 106, .set = true, .view = 32, .itemsX = closed},
        {.operation = "Idou10no04", .flag = 109, .set = false, .view = 42, .itemsX = closed},
        {.operation = "Idou10no04", .flag = 109, .set = true, .view = 43, .itemsX = closed},
        {.operation = "Idou11no04", .flag = 86, .set = false, .view = 50, .itemsX = closed},
        {.operation = "Idou11no04", .flag = 86, .set = true, .view = 51, .itemsX = closed},
        {.operation = "Idou12no04", .flag = 82, .set = false, .view = 23, .itemsX = closed},
        {.operation = "Idou12no04", .flag = 82, .set = true, .view = 25, .itemsX = closed},
        {.operation = "LRboxno50", .flag = 113, .set = false, .view = 30, .itemsX = closed, .sounds = {5}},
        {.operation = "LRboxno50", .flag = 113, .set = true, .view = 36, .itemsX = closed, .sounds = {5, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + (c.set ? " with" : " without") + " flag " + std::to_string(c.flag));
        GameWorld g;
        g.setFlag(c.flag, c.set);
        // Parks the rooms at view 99, which no row names. A row with view 0, such as Idou01no04,
        // must leave the panel there, so an unwanted shift of the rooms shows up.
        g.obj("PanelRooms").setLocalX(game::viewX(99));
        // Empties the recorder so that only the operation's own sounds are compared.
        g.takeSounds();
        g.call(std::string("Moves.") + c.operation);
        EXPECT_EQ(g.obj("PanelRooms").localPosition().x, c.view ? game::viewX(c.view) : game::viewX(99));
        EXPECT_EQ(g.obj("PanelItems").localPosition().x, c.itemsX);
        EXPECT_EQ(g.takeSounds(), c.sounds);
        // gtest evaluates the streamed message only on failure, so front() is not reached while
        // the log is empty.
        EXPECT_TRUE(g.log.lines().empty()) << g.log.lines().front();
    }
}

TEST(ConditionalMoves, Idou09SetsFlag108OnEveryTapAndAlwaysShowsView46) {
    GameWorld g;
    // The second round starts with flag 108 already set and must still land on view 46.
    for (int tap = 0; tap < 2; ++tap) {
        g.call("Moves.Idou09no04");
        EXPECT_TRUE(g.flag(108));
        EXPECT_EQ(g.obj("PanelRooms").localPosition().x, game::viewX(46));
    }
    EXPECT_TRUE(g.takeSounds().empty());
}

TEST(ConditionalMoves, NeitherChangeTheSelectionNorCloseAnOpenCloseUp) {
    GameWorld g;
    g.setFlag(5, true);
    g.call("ItemWaku.ITEM05waku");
    g.call("Moves.ITEM5_1");
    // With flag 83 clear this move goes to view 6, yet flag 15 and the strip must stay as the
    // calls before it left them.
    g.call("Moves.Idou02no04");
    EXPECT_TRUE(g.flag(15));
    EXPECT_EQ(g.obj("PanelItems").localPosition().x, game::closeUpX(5, 1));
}

}  // namespace
