// The item bar: slot taps, the close button, and the pictures that follow the flags.

#include <gtest/gtest.h>

#include "game/state/flags.h"
#include "support/game_fixture.h"

using testing_support::GameWorld;

namespace {

// Walks the slots upward, so the result is in ascending order whatever order the taps came in. An
// expected list such as framesAfter must be written in the same order.
std::vector<int> visibleFrames(GameWorld& g) {
    std::vector<int> out;
    for (int k = 1; k <= game::kItemSlots; ++k)
        if (g.obj("Waku" + std::to_string(k)).activeSelf()) out.push_back(k);
    return out;
}

// One row of the table. A slot k is held when flag k is on, used up when flag 20 + k is on and
// selected when flag 10 + k is on. A list left out of a row is empty, so a row without sounds
// expects silence and one without framesAfter expects no frame.
struct TapCase {
    const char* name;
    std::vector<int> held = {}, usedUp = {};
    std::vector<int> taps;           // slots tapped in order
    std::vector<int> sounds = {};    // effect numbers of all the taps
    std::vector<int> framesAfter = {};  // visible frames afterwards
    int selectedAfter;               // the item selected afterwards, 0 for none
};

TEST(ItemBar, SlotTaps) {
    const TapCase cases[] = {
        {.name = "select with a click", .held = {2}, .taps = {2}, .sounds = {8}, .framesAfter = {2}, .selectedAfter = 2},
        {.name = "select then deselect", .held = {2}, .taps = {2, 2}, .sounds = {8, 8}, .selectedAfter = 0},
        {.name = "slot 1 is silent", .held = {1}, .taps = {1, 1, 1}, .framesAfter = {1}, .selectedAfter = 1},
        {.name = "another slot takes over the selection", .held = {3, 5}, .taps = {5, 3}, .sounds = {8, 8}, .framesAfter = {3}, .selectedAfter = 3},
        {.name = "an empty slot changes nothing", .held = {5}, .taps = {5, 4}, .sounds = {8}, .framesAfter = {5}, .selectedAfter = 5},
        {.name = "a used-up slot changes nothing", .held = {5, 2}, .usedUp = {2}, .taps = {5, 2}, .sounds = {8}, .framesAfter = {5}, .selectedAfter = 5},
        {.name = "slots 9 and 10 stay dead in this level", .taps = {9, 10}, .selectedAfter = 0},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld g;
        for (int k : c.held) g.setFlag(k, true);
        for (int k : c.usedUp) g.setFlag(20 + k, true);
        g.frames(1);
        // Drops what sounded before the taps, so the comparison below sees the taps alone.
        g.takeSounds();
        for (int slot : c.taps) g.tapObject("Slot" + std::to_string(slot));
        EXPECT_EQ(g.takeSounds(), c.sounds);
        EXPECT_EQ(visibleFrames(g), c.framesAfter);
        // Every slot is checked, so an old selection left on fails too: after taps on 5 and 3,
        // flag 13 must be on and flag 15 off. With selectedAfter 0 no slot matches and all must be
        // off.
        for (int k = 1; k <= game::kItemSlots; ++k) EXPECT_EQ(g.flag(10 + k), k == c.selectedAfter) << "slot " << k;
    }
}

TEST(ItemBar, CloseButtonClicksParksTheStripAndClearsTheSelectionEvenWithNothingOpen) {
    GameWorld g;
    g.takeSounds();
    g.call("ItemWaku.ITEM_CLOSE");
    EXPECT_EQ(g.takeSounds(), std::vector<int>{8});
    EXPECT_EQ(g.obj("PanelItems").localPosition().x, -2500);

    // The second round has something to undo: slot 6 is selected, and its close-up brings the
    // strip away from -2500 before the button is called.
    g.setFlag(6, true);
    g.tapObject("Slot6");
    g.call("Moves.ITEM6_1");
    g.call("ItemWaku.ITEM_CLOSE");
    EXPECT_EQ(g.obj("PanelItems").localPosition().x, -2500);
    EXPECT_FALSE(g.flag(16));
    EXPECT_TRUE(visibleFrames(g).empty());
}

TEST(ItemBar, TheScreenStartClearsASelectionCarriedIn) {
    GameWorld g;
    g.setFlag(4, true);
    g.setFlag(14, true);
    g.obj("Waku4").setActive(true);
    g.load(testing_support::gameScreenJson(), "room1");  // the game screen entered anew
    g.frames(1);
    EXPECT_FALSE(g.flag(14));
    EXPECT_TRUE(visibleFrames(g).empty());
    // Being held survives the new screen; only the selection, flag 14, is cleared.
    EXPECT_TRUE(g.flag(4));
}

TEST(ItemBar, PicturesFollowTheFlagsOnTheNextFrame) {
    GameWorld g;
    EXPECT_FALSE(g.obj("Item2").activeSelf());
    g.setFlag(2, true);
    g.frames(1);
    EXPECT_TRUE(g.obj("Item2").activeSelf());
    g.setFlag(22, true);  // used up
    g.frames(1);
    EXPECT_FALSE(g.obj("Item2").activeSelf());

    // Flags 80 and 81 count together: with 80 alone the icon shows, with both on it is hidden
    // again.
    g.setFlag(80, true);
    g.frames(1);
    EXPECT_TRUE(g.obj("Icon3_1").activeSelf());  // one half: the first form shows
    g.setFlag(81, true);
    g.frames(1);
    EXPECT_FALSE(g.obj("Icon3_1").activeSelf());

    // This picture works the other way round: it is there from the beginning and flag 106 takes it
    // away.
    EXPECT_TRUE(g.obj("Kesi1").activeSelf());
    g.setFlag(106, true);
    g.frames(1);
    EXPECT_FALSE(g.obj("Kesi1").activeSelf());
}

}  // namespace
