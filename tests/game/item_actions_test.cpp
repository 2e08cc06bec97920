// Picking up and using items, item 2's spot, and the tap that ends the game.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/platform/simulated_ads.h"
#include "game/register_game.h"
#include "game/rooms/actions.h"
#include "game/rooms/moves.h"
#include "game/screens/fade_manager.h"
#include "game/state/flags.h"
#include "support/game_fixture.h"
#include "support/temp_folder.h"

using testing_support::GameWorld;

namespace {

// Where the close-up strip rests while no item is shown; runCase expects it there whenever a case
// names no item.
constexpr float kClosed = -2500;
constexpr int kNoView = 99;  // where the view strip stands before each case

// Left at its defaults it describes a tap that moves nothing: the rooms still at kNoView and the
// close-up strip still closed.
struct Shown {
    int view = kNoView;
    int item = 0, state = 0;  // the close-up in front; 0: the strip stays closed
};

// The flags that differ between two snapshots.
std::vector<int> changed(const std::vector<bool>& before, const std::vector<bool>& after) {
    // Walks the flags from 0 upwards, so the result is in ascending order and a case has to list
    // its changes the same way. Both snapshots must be equally long, since the loop goes by the
    // first.
    std::vector<int> out;
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i]) out.push_back(static_cast<int>(i));
    return out;
}

// Takes all 256 flags rather than those a case names, so a tap that touches any other flag is
// caught too.
std::vector<bool> snapshot(GameWorld& g) {
    std::vector<bool> flags;
    for (int i = 0; i < 256; ++i) flags.push_back(g.flag(i));
    return flags;
}

// One tap and everything it may do. Fields left out mean "nothing", so a row with only an
// operation and its given flags says that the tap has no effect at all. A changed flag may go
// either way: 13 in both given and changes is cleared, 23 in changes alone is set.
struct Case {
    const char* operation;
    std::vector<int> given = {};    // flags set before the tap
    std::vector<int> changes = {};  // the flags the tap flips, in ascending order
    std::vector<int> sounds = {};
    Shown shown = {};
    int hiddenFrame = 0;  // the item-bar frame the tap hides
};

// Builds a fresh world for each case, taps, and then compares flags, sounds, both strips, the item
// frames and the log. No frame is run in between, so all of it has to happen inside the call. With
// several taps the flags and places expected are those of one tap, while the sounds repeat.
void runCase(const Case& c, int taps = 1) {
    SCOPED_TRACE(c.operation + std::string(" with flags ") + ::testing::PrintToString(c.given));
    GameWorld g;
    for (int f : c.given) g.setFlag(f, true);
    // Shows the frames of the selected items by hand, since no frame runs to do it: flag 13 shows
    // Waku3. Without this a tap that hides a frame would have nothing to hide.
    for (int k = 1; k <= game::kItemSlots; ++k) g.obj("Waku" + std::to_string(k)).setActive(g.flag(10 + k));
    // Parks the rooms away from the views that the cases lead to, so a tap that moves them and one
    // that leaves them alone cannot be confused.
    g.obj("PanelRooms").setLocalX(game::viewX(kNoView));
    g.takeSounds();
    // Taken after the setup, so the given flags do not count as changes.
    const auto before = snapshot(g);
    for (int tap = 0; tap < taps; ++tap) g.call(std::string("Moves.") + c.operation);
    EXPECT_EQ(changed(before, snapshot(g)), c.changes);
    std::vector<int> sounds;
    // One round of the row's sounds for each tap: three taps of a row with {4} must give {4, 4,
    // 4}.
    for (int tap = 0; tap < taps; ++tap) sounds.insert(sounds.end(), c.sounds.begin(), c.sounds.end());
    EXPECT_EQ(g.takeSounds(), sounds);
    EXPECT_EQ(g.obj("PanelRooms").localPosition(), (eng::Vec3{game::viewX(c.shown.view), 0, 0}));
    EXPECT_EQ(g.obj("PanelItems").localPosition().x, c.shown.item ? game::closeUpX(c.shown.item, c.shown.state) : kClosed);
    // A frame must still be shown if its item was selected before the tap, unless it is the one
    // the row hides. This also catches a tap that hides a neighbour or shows a frame that was off.
    for (int k = 1; k <= game::kItemSlots; ++k)
        EXPECT_EQ(g.obj("Waku" + std::to_string(k)).activeSelf(), k != c.hiddenFrame && before[static_cast<size_t>(10 + k)]) << "frame " << k;
    EXPECT_TRUE(g.log.lines().empty()) << g.log.lines().front();
}

TEST(ItemActions, PickupsTakeTheItemAndShowItsCloseUpOverTheAfterView) {
    // Each pickup sets the item's own number and one more flag for the place it came from. Item 3
    // has two halves, 80 and 81: with 3 and 80 given, flag 3 is set already, so only 81 is listed
    // as a change and the close-up is state 2.
    const Case cases[] = {
        {.operation = "Item1get1no04", .changes = {1, 78}, .sounds = {1}, .shown = {.view = 17, .item = 1, .state = 1}},
        {.operation = "Item2get1no04", .changes = {2, 79}, .sounds = {1}, .shown = {.view = 38, .item = 2, .state = 1}},
        {.operation = "Item3get1no04", .changes = {3, 81}, .sounds = {1}, .shown = {.view = 30, .item = 3, .state = 1}},  // the first half
        {.operation = "Item3get1no04", .given = {3, 80}, .changes = {81}, .sounds = {1}, .shown = {.view = 30, .item = 3, .state = 2}},  // the second half completes it
        {.operation = "Item4get1no04", .changes = {4, 82}, .sounds = {1}, .shown = {.view = 25, .item = 4, .state = 1}},
        {.operation = "Item5get1no04", .changes = {5, 83}, .sounds = {1}, .shown = {.view = 7, .item = 5, .state = 1}},
        {.operation = "Item6get1no04", .changes = {6, 84}, .sounds = {1}, .shown = {.view = 13, .item = 6, .state = 1}},
        {.operation = "Item7get1no04", .changes = {7, 85}, .sounds = {1}, .shown = {.view = 40, .item = 7, .state = 1}},
        {.operation = "Item8get1no04", .changes = {8, 86}, .sounds = {1}, .shown = {.view = 51, .item = 8, .state = 1}},
    };
    for (const Case& c : cases) runCase(c);
    // A pickup has no condition: tapped again, it repeats its sound and close-up and changes no flag.
    runCase({.operation = "Item5get1no04", .given = {5, 83}, .sounds = {1}, .shown = {.view = 7, .item = 5, .state = 1}});
    // With both halves already there the tap still shows the complete item, state 2, and flips
    // nothing.
    runCase({.operation = "Item3get1no04", .given = {3, 80, 81}, .sounds = {1}, .shown = {.view = 30, .item = 3, .state = 2}});
}

TEST(ItemActions, UsesHappenOnlyWithTheirItemSelectedAndTheirConditionMet) {
    // For item n the given flags are n for having it, 10 + n for having it selected and its pickup
    // flag. A use that spends the item clears 10 + n, sets 20 + n and hides its frame, as items 3,
    // 5 and 6 do: item 5 flips 15, 25 and 109. Items 1, 4, 7 and 8 keep their selection. Without
    // its condition item 1 answers with sound 14, while the others here stay silent.
    const Case cases[] = {
        {.operation = "Item1use1no04", .given = {1, 11, 78}, .sounds = {4}, .shown = {.view = 52}},
        {.operation = "Item1use1no04", .given = {1, 78}, .sounds = {14}},  // not selected: a refusal
        {.operation = "Item3use1no04", .given = {3, 13, 80, 81}, .changes = {13, 23, 104}, .sounds = {1}, .shown = {.view = kNoView, .item = 7, .state = 3}, .hiddenFrame = 3},
        {.operation = "Item3use1no04", .given = {3, 13, 81}},  // one half only: nothing at all
        {.operation = "Item4use1no04", .given = {4, 14, 82}, .changes = {106}, .sounds = {12}, .shown = {.view = 32}},
        {.operation = "Item4use1no04", .given = {4, 82}},
        {.operation = "Item5use1no04", .given = {5, 15, 83}, .changes = {15, 25, 109}, .sounds = {15}, .shown = {.view = 43}, .hiddenFrame = 5},
        {.operation = "Item5use1no04", .given = {5, 15}},
        {.operation = "Item6use1no04", .given = {6, 16, 84}, .changes = {16, 26, 107}, .sounds = {1}, .shown = {.view = 20}, .hiddenFrame = 6},
        {.operation = "Item6use1no04", .given = {6, 84}},
        {.operation = "Item7use1no04", .given = {7, 17, 85, 104}, .changes = {105}, .sounds = {7}, .shown = {.view = 9}},
        {.operation = "Item7use1no04", .given = {7, 17, 85}},  // item 3 is not in it yet
        {.operation = "Item8use1no04", .given = {8, 18, 86}, .changes = {3, 80}, .sounds = {1}, .shown = {.view = 22, .item = 3, .state = 1}},
        {.operation = "Item8use1no04", .given = {3, 8, 18, 81, 86}, .changes = {80}, .sounds = {1}, .shown = {.view = 22, .item = 3, .state = 2}},
        {.operation = "Item8use1no04", .given = {8, 86}},
    };
    for (const Case& c : cases) runCase(c);
}

TEST(ItemActions, ItemsThatAreNeverUsedUpStaySelectedAndWorkOnEveryTap) {
    runCase({.operation = "Item1use1no04", .given = {1, 11, 78}, .sounds = {4}, .shown = {.view = 52}}, 3);
    // The first tap sets 106 and the second finds it set. Flags are compared after both taps, so a
    // use that toggled 106 would end with no change and fail.
    runCase({.operation = "Item4use1no04", .given = {4, 14, 82}, .changes = {106}, .sounds = {12}, .shown = {.view = 32}}, 2);
    runCase({.operation = "Item7use1no04", .given = {7, 17, 85, 104}, .changes = {105}, .sounds = {7}, .shown = {.view = 9}}, 2);
    runCase({.operation = "Item8use1no04", .given = {3, 8, 18, 81, 86}, .changes = {80}, .sounds = {1}, .shown = {.view = 22, .item = 3, .state = 2}}, 2);
}

TEST(ItemActions, Item3IsCompleteWhicheverHalfComesFirst) {
    for (bool roomHalfFirst : {true, false}) {
        SCOPED_TRACE(roomHalfFirst ? "the room half first" : "item 8 first");
        GameWorld g;
        // Item 8 is held and selected, which is what its use asks for in either order. The half
        // from the room needs no flag.
        g.setFlag(8, true);
        g.setFlag(86, true);
        g.setFlag(18, true);
        g.call(roomHalfFirst ? "Moves.Item3get1no04" : "Moves.Item8use1no04");
        EXPECT_TRUE(g.flag(3));
        // Whichever half came first, the close-up shows the incomplete item, state 1; after the
        // second call it must be state 2.
        EXPECT_EQ(g.obj("PanelItems").localPosition().x, game::closeUpX(3, 1));
        g.call(roomHalfFirst ? "Moves.Item8use1no04" : "Moves.Item3get1no04");
        EXPECT_TRUE(g.flag(3) && g.flag(80) && g.flag(81));
        EXPECT_EQ(g.obj("PanelItems").localPosition().x, game::closeUpX(3, 2));
        // The close-up moves within the call, but the icons in the bar are checked after a frame
        // has given the bar the chance to catch up with the flags.
        g.frames(1);
        EXPECT_FALSE(g.obj("Icon3_1").activeSelf()) << "the bar shows the complete item";
    }
}

TEST(ItemActions, Item2OpensItsSpotOnceAndFromThenOnATapGoesThrough) {
    GameWorld g;
    // The view the tap is made from. Opening the spot must leave the rooms here, and the later
    // taps must lead on to view 47.
    const float start = game::viewX(45);
    g.obj("PanelRooms").setLocalX(start);
    g.call("Moves.Item2use1no04");  // nothing in hand
    EXPECT_EQ(g.takeSounds(), std::vector<int>{14});

    g.setFlag(2, true);
    g.setFlag(79, true);
    g.frames(1);
    // Selects the item through the bar, as a player would, instead of setting flag 12 by hand. The
    // frame before it lets the bar notice the new item, and the sound of selecting is dropped
    // afterwards.
    g.call("ItemWaku.ITEM02waku");
    g.takeSounds();
    g.call("Moves.Item2use1no04");
    EXPECT_EQ(g.takeSounds(), std::vector<int>{4});
    // The spot is open (110) and the item spent (22), and below, its selection (12) and its frame
    // are gone as well.
    EXPECT_TRUE(g.flag(110) && g.flag(22));
    EXPECT_FALSE(g.flag(12));
    EXPECT_FALSE(g.obj("Waku2").activeSelf());
    EXPECT_EQ(g.obj("PanelRooms").localPosition().x, start) << "opening the spot does not move";

    // Item 2 is no longer in hand, yet the tap now goes through: the open spot is enough. The
    // rooms are put back each time so that the second tap has to move them again.
    for (int tap = 0; tap < 2; ++tap) {
        g.obj("PanelRooms").setLocalX(start);
        g.call("Moves.Item2use1no04");
        EXPECT_EQ(g.obj("PanelRooms").localPosition().x, game::viewX(47));
        EXPECT_EQ(g.takeSounds(), std::vector<int>{10});
    }
}

// The ending: the game screen gets banners and an ending button; the next screen is a stand-in.
class EndingTest : public ::testing::Test {
protected:
    // The ending is loaded from a temporary folder holding a scene with one object, so these tests
    // do not depend on the real ending. The listener notes the name of each scene the world
    // reports as loaded.
    void SetUp() override {
        content.writeScene("ending1", R"({"objects":[{"name":"TheEnd"}]})");
        g.world.setContentDir(content.str());
        g.world.addEventListener([this](const std::string& kind, const std::string& detail) {
            if (kind == "scene") loads.push_back(detail);
        });
    }
    // Adds an ending button and a pickup button to the usual game screen, far enough apart that a
    // tap on one cannot land on the other. The frame after loading lets the components start; then
    // sounds, ad calls and scene loads are all marked or emptied, so the tests see just what
    // follows their own taps.
    void loadRoom(bool banners) {
        auto screen = nlohmann::json::parse(testing_support::gameScreenJson());
        screen["objects"].push_back({{"name", "EndButton"}, {"x", 300}, {"y", 300}, {"w", 200}, {"h", 200},
                                     {"components", {{{"type", "Button"}, {"onClick", {"Moves.GameEnding1"}}}}}});
        screen["objects"].push_back({{"name", "Pickup"}, {"x", -300}, {"y", 300}, {"w", 200}, {"h", 200},
                                     {"components", {{{"type", "Button"}, {"onClick", {"Moves.Item5get1no04"}}}}}});
        if (banners)
            screen["objects"].push_back({{"name", "Ads"}, {"components", {{{"type", "AdHeader"}}, {{"type", "AdFooter"}}}}});
        g.load(screen.dump(), "room1");
        g.frames(1);
        g.takeSounds();
        adCallsBefore = g.ads.calls().size();
        loads.clear();
    }
    // The ad calls made since loadRoom took its mark, leaving out those from the banners first
    // being shown.
    std::vector<std::string> newAdCalls() { return {g.ads.calls().begin() + static_cast<long>(adCallsBefore), g.ads.calls().end()}; }
    // Declared before g, so the folder is there before the world and outlives it.
    testing_support::TempFolder content{"kh-ending"};
    GameWorld g;
    std::vector<std::string> loads;
    size_t adCallsBefore = 0;
};

TEST_F(EndingTest, HidesTheBannersFadesToTheEndingAndNoSpotAnswersMeanwhile) {
    loadRoom(true);
    g.tapObject("EndButton");
    EXPECT_EQ(newAdCalls(), (std::vector<std::string>{"banner 1 hide", "banner 2 hide"}));
    EXPECT_TRUE(g.ads.visibleBanners().empty());
    EXPECT_TRUE(game::FadeManager::Instance(g.world).isFading());
    EXPECT_EQ(g.takeSounds(), std::vector<int>{10});
    // With the object that carries the room's operations switched off, the buttons have nothing to
    // answer them while the screen fades.
    EXPECT_EQ(g.world.findActive("Moves"), nullptr);

    g.tapObject("EndButton");  // no second fade
    g.tapObject("Pickup");
    EXPECT_TRUE(g.takeSounds().empty());
    // 83 is the flag that the pickup button's operation sets, so it would show that the tap got
    // through.
    EXPECT_FALSE(g.flag(83));
    // Three seconds of fading to black, at the end of which the ending is loaded; the next three
    // clear the black again.
    g.frames(static_cast<int>(3 * 60));
    EXPECT_EQ(loads, std::vector<std::string>{"ending1"});
    g.frames(static_cast<int>(3 * 60) + 2);
    EXPECT_FALSE(game::FadeManager::Instance(g.world).isFading()) << "the black has cleared over the ending";
    // Still a single load, so the second tap on the ending button did not queue another one behind
    // the first.
    EXPECT_EQ(loads, std::vector<std::string>{"ending1"});
    EXPECT_TRUE(g.log.lines().empty()) << g.log.lines().front();
}

// Without banner components in the scene the tap makes no ad call at all, and the sound, the fade
// and the load go on as before.
TEST_F(EndingTest, NeedsNoBanner) {
    loadRoom(false);
    g.tapObject("EndButton");
    EXPECT_TRUE(newAdCalls().empty());
    EXPECT_EQ(g.takeSounds(), std::vector<int>{10});
    g.frames(3 * 60 + 1);
    EXPECT_EQ(loads, std::vector<std::string>{"ending1"});
    EXPECT_TRUE(g.log.lines().empty()) << g.log.lines().front();
}

TEST(ItemActions, AnEmptyFrameReferenceNamesItselfAndAnUnsetStripStopsTheLoad) {
    GameWorld g;
    auto screen = nlohmann::json::parse(testing_support::gameScreenJson());
    // Takes the field out of the scene's Moves component, the first one on "Game". The load still
    // has to succeed, since a frame is missed only when an operation wants to hide it.
    for (auto& o : screen["objects"])
        if (o["name"] == "Game") o["components"][0].erase("Waku6");
    g.load(screen.dump(), "room1");
    // The flags that Item6use1no04 asks for; without them the tap would do nothing and never reach
    // the missing frame.
    for (int f : {6, 16, 84}) g.setFlag(f, true);
    g.call("Moves.Item6use1no04");
    ASSERT_EQ(g.log.lines().size(), 1u);
    EXPECT_EQ(g.log.lines()[0], "Moves.Item6use1no04: Waku6 is empty");

    // Waku6 is still missing from this screen too, yet the one line expected names PanelItems: a
    // missing strip stops the load, a missing frame does not.
    for (auto& o : screen["objects"])
        if (o["name"] == "Game") o["components"][0].erase("PanelItems");
    g.log.clear();
    EXPECT_FALSE(g.world.loadSceneText(screen.dump(), "room1"));
    ASSERT_EQ(g.log.lines().size(), 1u);
    EXPECT_NE(g.log.lines()[0].find("Moves: the required field 'PanelItems' is not set"), std::string::npos) << g.log.lines()[0];
}

TEST(ItemActions, AnOperationRegisteredTwiceFailsStartUp) {
    eng::Registry r;
    game::registerGame(r);
    try {
        // The handler is a different one on purpose: it is the repeated name that has to be
        // refused, whatever it is bound to.
        r.extend<game::Moves>().op("Item1get1no04", &game::Moves::Save);
        FAIL() << "registered twice without an error";
    } catch (const eng::Error& e) {
        EXPECT_STREQ(e.what(), "Moves: operation 'Item1get1no04' registered twice");
    }
}

// A row that hides the frame of a slot the bar does not have is stopped where it is registered,
// naming the row and the step; run all the same, it does nothing and says why.
TEST(ItemActions, ARowHidingTheFrameOfNoSlotStopsStartUpAndIsNeverRun) {
    // The numbers just outside both ends of the range 1 to 10.
    const struct {
        int slot;
        const char* expected;
    } cases[] = {
        {.slot = 0, .expected = "hideFrame(0): the item bar has no slot 0 (its slots are 1 ... 10)"},
        {.slot = 11, .expected = "hideFrame(11): the item bar has no slot 11 (its slots are 1 ... 10)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        // The flag step stands before the bad one, so a row that was carried out up to its fault
        // would leave Item2Used set. The check below can therefore tell whether the whole row is
        // examined first.
        const std::vector<game::Action> rows = {{.operation = "BadRow", .steps = {game::set(game::Flag::Item2Used), game::hideFrame(c.slot)}}};
        eng::Registry r;
        game::registerGame(r);
        try {
            game::registerActions(r, rows);
            ADD_FAILURE() << "registered without an error";
        } catch (const eng::Error& e) {
            // Registration puts the component and the row in front of the message; the same fault
            // met while running, below, comes without them.
            EXPECT_EQ(e.what(), std::string("Moves.BadRow: ") + c.expected);
        }
        // The refused row must not stay behind as an operation that a scene could still call.
        EXPECT_EQ(r.find("Moves")->op("BadRow"), nullptr);

        GameWorld g;
        g.frames(1);
        try {
            // Hands the row straight to runAction, past the registration that refused it, to reach
            // the check made when a row is run.
            game::runAction(*g.obj("Game").get<game::Moves>(), rows[0]);
            ADD_FAILURE() << "ran without an error";
        } catch (const eng::Error& e) {
            EXPECT_STREQ(e.what(), c.expected);
        }
        EXPECT_FALSE(g.flag(game::Flag::Item2Used)) << "no step of the row is taken";
    }
    GameWorld g;
    g.frames(1);
    // The last valid slot, as the counterpart to 11 above. Its frame is switched on first, since
    // one that was already hidden would prove nothing.
    g.obj("Waku10").setActive(true);
    game::runAction(*g.obj("Game").get<game::Moves>(), {.operation = "LastSlot", .steps = {game::hideFrame(game::kItemSlots)}});
    EXPECT_FALSE(g.obj("Waku10").activeSelf());
}

}  // namespace
