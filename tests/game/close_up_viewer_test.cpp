// The close-up viewer: opening the selected item's close-up, and its positioning operations.

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "game/rooms/moves.h"
#include "support/game_fixture.h"

using testing_support::GameWorld;

namespace {

constexpr float kClosed = -2500;

TEST(CloseUpViewer, OpensOnlyTheSelectedAndTakenItem) {
    struct Case {
        int item;
        std::vector<int> given;
        float x;  // the strip afterwards
    };
    const std::vector<Case> cases = {
        {1, {1, 11, 78}, 0},
        {1, {1, 78}, kClosed},                            // held but not selected
        {2, {2, 79, 5, 15}, kClosed},                     // another item is selected
        {2, {2, 12, 79}, game::closeUpX(2, 1)},
        {3, {3, 13}, kClosed},                            // neither half
        {3, {3, 13, 81}, game::closeUpX(3, 1)},           // one half: the first form
        {3, {3, 13, 80}, game::closeUpX(3, 1)},
        {3, {3, 13, 80, 81}, game::closeUpX(3, 2)},       // complete
        {3, {3, 80, 81}, kClosed},
        {4, {4, 14, 82}, game::closeUpX(4, 1)},
        {5, {5, 15, 83}, game::closeUpX(5, 1)},
        {6, {6, 16, 84}, game::closeUpX(6, 1)},
        {7, {7, 17, 85}, game::closeUpX(7, 1)},
        {8, {8, 18, 86}, game::closeUpX(8, 1)},
        {8, {8, 18}, kClosed},                            // selected but never taken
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
        g.call("Moves.ITEM1_1");
        g.call("Moves." + op);
        EXPECT_EQ(g.obj("PanelItems").localPosition().x, game::closeUpX(item, state)) << op;
    });
    EXPECT_EQ(game::closeUpX(8, 4), 60000);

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
