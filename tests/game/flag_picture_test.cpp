// A thing that looks different once something has happened, and back if the flag clears (a new game).

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "game/state/flags.h"
#include "support/game_fixture.h"

using testing_support::GameWorld;

namespace {

std::string standScene(const char* flag) {
    return std::string(R"({"objects":[{"name":"Managers","components":[{"type":"FlagManager"}]},
      {"name":"Stand","components":[{"type":"Image","picture":"stand.svg"},
        {"type":"FlagPicture","flag":")") + flag + R"(","whenSet":"stand_after.svg"}]}]})";
}

TEST(FlagPicture, FollowsItsFlag) {
    GameWorld g;
    g.load(standScene("Item7Used"), "room1");
    auto picture = [&] {
        g.frames(1);
        return g.obj("Stand").get<eng::Image>()->picture();
    };
    EXPECT_EQ(picture(), "stand.svg");
    g.setFlag(game::Flag::Item7Used, true);
    EXPECT_EQ(picture(), "stand_after.svg");
    g.setFlag(game::Flag::Item7Used, false);
    EXPECT_EQ(picture(), "stand.svg");
    // A picture written from outside (a saved state put back) gives way to the flag's.
    g.setFlag(game::Flag::Item7Used, true);
    g.frames(1);
    g.obj("Stand").get<eng::Image>()->setPicture("stand.svg");
    EXPECT_EQ(picture(), "stand_after.svg");
}

// A cover over a lock that no longer opens: while its flag is set it takes the taps meant for the
// wheel under it; while clear it lets them through. Without coversWhenSet a picture keeps the
// Image's own setting either way.
TEST(FlagPicture, ACoverTakesTapsOnlyWhileItsFlagIsSet) {
    struct Case {
        const char* name;
        const char* covers;  // the coversWhenSet field as written, or "" for none
        bool flagSet;
        bool coverTakesTaps;
    };
    const Case cases[] = {
        {.name = "cover, flag clear", .covers = R"(,"coversWhenSet":true)", .flagSet = false, .coverTakesTaps = false},
        {.name = "cover, flag set", .covers = R"(,"coversWhenSet":true)", .flagSet = true, .coverTakesTaps = true},
        {.name = "picture, flag clear", .covers = "", .flagSet = false, .coverTakesTaps = true},
        {.name = "picture, flag set", .covers = "", .flagSet = true, .coverTakesTaps = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld g;
        g.load(std::string(R"({"objects":[{"name":"Managers","components":[{"type":"FlagManager"}]},
          {"name":"Cover","components":[{"type":"Image","shape":"none"},
            {"type":"FlagPicture","flag":"Item2Taken","whenSet":"toolbox_empty.svg")") + c.covers + "}]}]}",
               "room1");
        g.setFlag(game::Flag::Item2Taken, c.flagSet);
        g.frames(1);
        EXPECT_EQ(g.obj("Cover").get<eng::Image>()->takesTaps(), c.coverTakesTaps);
    }
}

TEST(FlagPicture, AnUnknownFlagDoesNotLoad) {
    GameWorld g;
    EXPECT_FALSE(g.world.loadSceneText(standScene("Item9Used"), "room1"));
    ASSERT_EQ(g.log.lines().size(), 1u);
    EXPECT_NE(g.log.lines()[0].find("FlagPicture.flag: no flag is named 'Item9Used'"), std::string::npos) << g.log.lines()[0];
}

}  // namespace
