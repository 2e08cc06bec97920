// The close-up viewer: opening the selected item's close-up, and its positioning operations.

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "game/rooms/moves.h"
#include "support/game_fixture.h"

using testing_support::GameWorld;

namespace {

// Close-ups lie side by side on one strip, PanelItems, and opening one means moving the strip to
// that item's x; this value is where it rests when closed. The first test sets flags by hand and
// tries OpenItem in a fresh world for each case. The second goes through every close-up position
// by way of two components, then selects, opens and closes an item as a whole.
constexpr float kClosed = -2500;

TEST(CloseUpViewer, OpensOnlyTheSelectedAndTakenItem) {
    struct Case {
        int item;
        std::vector<int> given;
        float x;  // the strip afterwards
    };
    // Item N needs flag 10+N, its selection, and a flag for having been taken: 78 for item 1, 79
    // for item 2, 82 to 86 for items 4 to 8. Item 3 has two halves, 80 and 81: either one opens
    // state 1, both open state 2.
    const std::vector<Case> cases = {
        {.item = 1, .given = {1, 11, 78}, .x = 0},
        {.item = 1, .given = {1, 78}, .x = kClosed},  // held but not selected
        {.item = 2, .given = {2, 79, 5, 15}, .x = kClosed},  // another item is selected
        {.item = 2, .given = {2, 12, 79}, .x = game::closeUpX(2, 1)},
        {.item = 3, .given = {3, 13}, .x = kClosed},  // neither half
        {.item = 3, .given = {3, 13, 81}, .x = game::closeUpX(3, 1)},  // one half: the first form
        {.item = 3, .given = {3, 13, 80}, .x = game::closeUpX(3, 1)},
        {.item = 3, .given = {3, 13, 80, 81}, .x = game::closeUpX(3, 2)},  // complete
        {.item = 3, .given = {3, 80, 81}, .x = kClosed},
        {.item = 4, .given = {4, 14, 82}, .x = game::closeUpX(4, 1)},
        {.item = 5, .given = {5, 15, 83}, .x = game::closeUpX(5, 1)},
        {.item = 6, .given = {6, 16, 84}, .x = game::closeUpX(6, 1)},
        {.item = 7, .given = {7, 17, 85}, .x = game::closeUpX(7, 1)},
        {.item = 8, .given = {8, 18, 86}, .x = game::closeUpX(8, 1)},
        {.item = 8, .given = {8, 18}, .x = kClosed},  // selected but never taken
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("OpenItem" + std::to_string(c.item) + " with " + ::testing::PrintToString(c.given));
        GameWorld g;
        for (int f : c.given) g.setFlag(f, true);
        g.call("MoveAboutItems.OpenItem" + std::to_string(c.item));
        EXPECT_EQ(g.obj("PanelItems").localPosition().x, c.x);
        EXPECT_TRUE(g.takeSounds().empty());
    }
}

TEST(CloseUpViewer, PositionsMatchMovesAndTheCloseButtonEndsTheViewing) {
    GameWorld g;
    game::forEachCloseUp([&](const std::string& op, int item, int state) {
        g.call("MoveAboutItems." + op);
        EXPECT_EQ(g.obj("PanelItems").localPosition(), (eng::Vec3{game::closeUpX(item, state), 0, 0})) << op;
        // Moves the strip away first, since MoveAboutItems has just put it where the next call
        // should.
        g.call("Moves.ITEM1_1");
        g.call("Moves." + op);
        EXPECT_EQ(g.obj("PanelItems").localPosition().x, game::closeUpX(item, state)) << op;
    });
    // A plain number, because the checks above compare only with closeUpX itself.
    EXPECT_EQ(game::closeUpX(8, 4), 60000);

    // Flag 14 is left out: ITEM04waku has to make the selection.
    for (int f : {4, 82}) g.setFlag(f, true);
    g.frames(1);
    g.call("ItemWaku.ITEM04waku");
    g.call("MoveAboutItems.OpenItem4");
    EXPECT_EQ(g.obj("PanelItems").localPosition().x, game::closeUpX(4, 1));
    g.call("ItemWaku.ITEM_CLOSE");
    g.call("MoveAboutItems.OpenItem4");
    EXPECT_EQ(g.obj("PanelItems").localPosition().x, kClosed) << "the close also let go of the item";
}

}  // namespace
