// Moves into spots whose picture changes with progress.

#include <gtest/gtest.h>

#include "game/rooms/moves.h"
#include "support/game_fixture.h"

using testing_support::GameWorld;

namespace {

struct Case {
    const char* operation;
    int flag;
    bool set;
    int view;      // the view shown, or 0 when a close-up is
    float itemsX;  // the close-up strip afterwards
    std::vector<int> sounds;
};

TEST(ConditionalMoves, ShowTheViewForTheFlagWithTheirSoundsInOrder) {
    const float closed = -2500;
    const Case cases[] = {
        {"Idou01no04", 104, false, 0, game::closeUpX(7, 2), {}},
        {"Idou01no04", 104, true, 0, game::closeUpX(7, 3), {}},
        {"Idou02no04", 83, false, 6, closed, {9}},
        {"Idou02no04", 83, true, 7, closed, {9}},
        {"Idou03no04", 84, false, 11, closed, {}},
        {"Idou03no04", 84, true, 13, closed, {11}},
        {"Idou04no04", 78, false, 15, closed, {}},
        {"Idou04no04", 78, true, 17, closed, {11}},
        {"Idou05no04", 107, false, 19, closed, {}},
        {"Idou05no04", 107, true, 20, closed, {}},
        {"Idou06no04", 80, false, 21, closed, {}},
        {"Idou06no04", 80, true, 22, closed, {}},
        {"Idou07no04", 81, false, 29, closed, {6}},
        {"Idou07no04", 81, true, 30, closed, {6}},
        {"Idou08no04", 106, false, 31, closed, {}},
        {"Idou08no04", 106, true, 32, closed, {}},
        {"Idou10no04", 109, false, 42, closed, {}},
        {"Idou10no04", 109, true, 43, closed, {}},
        {"Idou11no04", 86, false, 50, closed, {}},
        {"Idou11no04", 86, true, 51, closed, {}},
        {"Idou12no04", 82, false, 23, closed, {}},
        {"Idou12no04", 82, true, 25, closed, {}},
        {"LRboxno50", 113, false, 30, closed, {5}},
        {"LRboxno50", 113, true, 36, closed, {5, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + (c.set ? " with" : " without") + " flag " + std::to_string(c.flag));
        GameWorld g;
        g.setFlag(c.flag, c.set);
        g.obj("PanelRooms").setLocalX(game::viewX(99));
        g.takeSounds();
        g.call(std::string("Moves.") + c.operation);
        EXPECT_EQ(g.obj("PanelRooms").localPosition().x, c.view ? game::viewX(c.view) : game::viewX(99));
        EXPECT_EQ(g.obj("PanelItems").localPosition().x, c.itemsX);
        EXPECT_EQ(g.takeSounds(), c.sounds);
        EXPECT_TRUE(g.log.lines().empty()) << g.log.lines().front();
    }
}

TEST(ConditionalMoves, Idou09SetsFlag108OnEveryTapAndAlwaysShowsView46) {
    GameWorld g;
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
    g.call("Moves.Idou02no04");
    EXPECT_TRUE(g.flag(15));
    EXPECT_EQ(g.obj("PanelItems").localPosition().x, game::closeUpX(5, 1));
}

}  // namespace
