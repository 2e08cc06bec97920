// Every scene the game ships loads with the game's components and runs its first frames cleanly.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_world.h"
#include "game/register_game.h"

namespace {

TEST(ShippedScenes, LoadAndRunWithoutAnError) {
    const std::filesystem::path scenes = std::filesystem::path(KH_CONTENT_DIR) / "scenes";
    ASSERT_TRUE(std::filesystem::exists(scenes)) << scenes;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(scenes)) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        testing_support::TestWorld t{game::registerGame};
        t.world.setContentDir(KH_CONTENT_DIR);
        EXPECT_TRUE(t.world.loadSceneNow(name));
        t.frames(3);
        EXPECT_TRUE(t.log.lines().empty()) << t.log.lines().front();
        ++count;
    }
    EXPECT_GT(count, 0);
}

}  // namespace
