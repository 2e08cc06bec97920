// Every scene the game ships loads with the game's components and runs its first frames cleanly;
// the settings file has every setting the game needs.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/application.h"
#include "engine/platform/countries.h"
#include "engine/platform/settings.h"
#include "game/register_game.h"
#include "game/game_settings.h"
#include "game/screens/links.h"
#include "support/test_world.h"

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
        t.settings = eng::Settings::read(std::string(KH_CONTENT_DIR) + "/settings.json", game::requiredSettings());
        t.countries = eng::Countries::read(std::string(KH_CONTENT_DIR) + "/countries.json");
        EXPECT_TRUE(t.world.loadSceneNow(name));
        t.frames(3);
        EXPECT_TRUE(t.log.lines().empty()) << t.log.lines().front();
        ++count;
    }
    EXPECT_GT(count, 0);
}

TEST(ShippedSettings, NameEveryLinkAsAWebAddress) {
    const eng::Settings settings = eng::Settings::read(std::string(KH_CONTENT_DIR) + "/settings.json", game::requiredSettings());
    EXPECT_EQ(settings.missing(game::requiredSettings()), std::vector<std::string>{});
    for (const std::string& name : game::linkSettings()) {
        if (settings.has(name)) {
            EXPECT_TRUE(eng::isWebAddress(settings.get(name))) << name;
        }
    }
    EXPECT_NE(settings.get("PrivacyPolicyUrlJa").find("privacypolicy-jp"), std::string::npos);
    EXPECT_NE(settings.get("PrivacyPolicyUrlEn").find("privacypolicy-en"), std::string::npos);
}

}  // namespace
