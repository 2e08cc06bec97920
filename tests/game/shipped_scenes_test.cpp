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
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/test_world.h"

namespace {

TEST(ShippedScenes, LoadAndRunWithoutAnError) {
    const std::filesystem::path scenes = std::filesystem::path(KH_CONTENT_DIR) / "scenes";
    // Stops here if the folder is missing, since directory_iterator would throw on it.
    ASSERT_TRUE(std::filesystem::exists(scenes)) << scenes;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(scenes)) {
        // Other files in the folder are passed over. The name without its extension is what the
        // world loads a scene by.
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        // Each scene gets a world of its own, so neither its state nor its log lines can reach the
        // next one. The content folder, settings and countries are in place before the load, for
        // components that read them as they start.
        testing_support::TestWorld t{game::registerGame};
        t.world.setContentDir(KH_CONTENT_DIR);
        t.settings = eng::Settings::read(std::string(KH_CONTENT_DIR) + "/settings.json", game::requiredSettings());
        t.countries = eng::Countries::read(std::string(KH_CONTENT_DIR) + "/countries.json");
        EXPECT_TRUE(t.world.loadSceneNow(name));
        t.frames(3);
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty log.
        EXPECT_TRUE(t.log.lines().empty()) << t.log.lines().front();
        ++count;
    }
    // A folder without a single scene would pass the loop without checking anything.
    EXPECT_GT(count, 0);
}

// The title's outside link reads as a live link in every language: its words underlined in the link
// colour, on no button plate, and the link and the tagline at least 44 units tall.
TEST(ShippedTitle, ThePrivacyPolicyIsALiveLinkAndItsTextsAreLargeEnough) {
    struct Case {
        eng::Language language;
        const char* privacy;
    };
    // Language::Other stands for every language without words of its own here, and expects the
    // English ones.
    const Case cases[] = {
        {.language = eng::Language::Other, .privacy = "Privacy policy"},
        {.language = eng::Language::Japanese, .privacy = "プライバシーポリシー"},
        {.language = eng::Language::Korean, .privacy = "개인정보 처리방침"},
    };
    constexpr int kSmallestText = 44;
    // The channels are given as bytes over 255, so 0xf1 becomes 241 / 255, about 0.945. The check
    // below uses ==, so the drawn colour must match exactly, opacity included.
    constexpr eng::Color kLinkColour{0xf1 / 255.0f, 0xd4 / 255.0f, 0x88 / 255.0f, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.privacy);
        testing_support::TestWorld t{game::registerGame};
        // Set before the scene loads, so that the texts already find the language when they start.
        t.device.lang = c.language;
        t.world.setContentDir(KH_CONTENT_DIR);
        t.settings = eng::Settings::read(std::string(KH_CONTENT_DIR) + "/settings.json", game::requiredSettings());
        ASSERT_TRUE(t.world.loadSceneNow("title"));
        t.frames(2);
        EXPECT_GE(t.obj("Tagline").get<eng::Text>()->fontSize(), kSmallestText);
        const eng::Text& link = *t.obj("PrivacyLabel").get<eng::Text>();
        EXPECT_GE(link.fontSize(), kSmallestText);
        EXPECT_EQ(link.text(), c.privacy);
        // Stays false if the words are never drawn. If they are drawn more than once, the last
        // drawing decides, because each match overwrites the result.
        bool drawnAsALink = false;
        for (const auto& op : t.drawFrame().ops)
            if (op.kind == eng::RecordingCanvas::Op::Text && op.detail == c.privacy) drawnAsALink = op.underline && op.color == kLinkColour;
        EXPECT_TRUE(drawnAsALink) << "underlined, in the link colour";
        // A plate could come from a picture or from a plain shape, so both must be absent.
        const eng::Image* plate = t.obj("Privacy").get<eng::Image>();
        EXPECT_TRUE(plate->picture().empty() && plate->shape == eng::Image::Shape::None) << "no button plate under a link";
    }
}

TEST(ShippedSettings, NameEveryLinkAsAWebAddress) {
    const eng::Settings settings = eng::Settings::read(std::string(KH_CONTENT_DIR) + "/settings.json", game::requiredSettings());
    EXPECT_EQ(settings.missing(game::requiredSettings()), std::vector<std::string>{});
    for (const std::string& name : game::linkSettings()) {
        // An absent link is passed over here; whether it had to be there is settled by the check
        // for missing settings above.
        if (settings.has(name)) {
            EXPECT_TRUE(eng::isWebAddress(settings.get(name))) << name;
        }
    }
    // Each language must lead to its own page, so two addresses swapped by mistake fail here
    // although both are valid.
    EXPECT_NE(settings.get("PrivacyPolicyUrlJa").find("privacypolicy-jp"), std::string::npos);
    EXPECT_NE(settings.get("PrivacyPolicyUrlEn").find("privacypolicy-en"), std::string::npos);
}

}  // namespace
