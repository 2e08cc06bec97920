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

TEST(FlagPicture, AnUnknownFlagDoesNotLoad) {
    GameWorld g;
    EXPECT_FALSE(g.world.loadSceneText(standScene("Item9Used"), "room1"));
    ASSERT_EQ(g.log.lines().size(), 1u);
    EXPECT_NE(g.log.lines()[0].find("FlagPicture.flag: no flag is named 'Item9Used'"), std::string::npos) << g.log.lines()[0];
}

}  // namespace
