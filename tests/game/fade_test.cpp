// The fade between screens: its opacity frame by frame, the frame that loads the next screen, a fade
// of 0 seconds, and two runs at once.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/registry.h"
#include "game/screens/fade_manager.h"
#include "support/game_fixture.h"
#include "support/temp_folder.h"

using testing_support::GameWorld;

namespace {

// Asks for a fade from its update hook, so the call falls inside a frame as a tap's would.
class FadeCaller : public eng::Component {
public:
    std::string scene;
    float seconds = 0;
    bool armed = false;
    void update() override {
        if (!armed) return;
        armed = false;
        game::FadeManager::Instance(world()).LoadLevel(scene, seconds);
    }
};

class FadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The next screen brings its own FadeManager, which must step aside without disturbing the run.
        content.writeScene("title", R"({"objects":[{"name":"Title","components":[{"type":"FadeManager"},{"type":"FadeCaller"}]}]})");
        content.writeScene("gdpr", R"({"objects":[{"name":"Consent"}]})");
        g.world.setContentDir(content.str());
        g.world.addEventListener([this](const std::string& kind, const std::string& detail) {
            if (kind == "scene") loads.push_back({g.world.frame(), detail});
        });
    }

    // The overlay's opacity as drawn after this frame, or -1 when none is drawn. The overlay is the
    // texture over the whole canvas (a pressed button's soft shade is a texture too, over the button).
    float drawnAlpha() {
        for (auto& op : g.drawFrame().ops)
            if (op.kind == eng::RecordingCanvas::Op::Texture && op.rect.w == 1080 && op.rect.h == 1920) {
                EXPECT_FALSE(std::isnan(op.color.a));
                return op.color.a;
            }
        return -1;
    }
    void ask(const std::string& scene, float seconds) {
        auto* caller = dynamic_cast<FadeCaller*>(g.world.findActive("FadeCaller"));
        ASSERT_NE(caller, nullptr);
        caller->scene = scene;
        caller->seconds = seconds;
        caller->armed = true;
    }
    // Steps frames, returning the alpha drawn after each, until `frames` have run.
    std::vector<float> run(int frames) {
        std::vector<float> alphas;
        for (int i = 0; i < frames; ++i) {
            g.frames(1);
            alphas.push_back(drawnAlpha());
        }
        return alphas;
    }

    GameWorld g{[](eng::Registry& r) {
        r.add<FadeCaller>("FadeCaller");
    }};
    testing_support::TempFolder content{"kh-fade"};
    std::vector<std::pair<long, std::string>> loads;
};

TEST_F(FadeTest, OneSecondFadeDarkensLoadsBlackAndClearsOverTheNewScreen) {
    g.world.addComponent<FadeCaller>(g.obj("Game"));
    ask("title", 1.0f);
    const long callFrame = g.world.frame();
    const std::vector<float> a = run(130);

    EXPECT_EQ(a[0], 0.0f);  // the frame of the call: no darkening yet
    for (int i = 1; i < 60; ++i) EXPECT_NEAR(a[static_cast<size_t>(i)], i / 60.0f, 1e-3) << "frame " << i;
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].second, "title");
    const size_t loadAt = static_cast<size_t>(loads[0].first - callFrame);
    EXPECT_EQ(loadAt, 61u);  // the clock first passes 1 s on the 61st step, as float time adds up
    EXPECT_EQ(a[loadAt], 1.0f);  // drawn fully black over the new screen
    EXPECT_NEAR(a[loadAt + 30], 0.5f, 1e-3);
    EXPECT_GE(a[loadAt + 60], 0.0f);  // the last fade-in step, nearly clear
    EXPECT_EQ(a[loadAt + 61], -1.0f);  // then the overlay goes
    EXPECT_FALSE(game::FadeManager::Instance(g.world).isFading());
    ASSERT_NE(g.world.find("Title"), nullptr);
    EXPECT_EQ(g.world.find("Title")->getByType("FadeManager"), nullptr);  // the new screen's copy removed itself
    EXPECT_NE(g.world.find("Managers"), nullptr);
    EXPECT_TRUE(g.log.lines().empty()) << g.log.lines().front();
}

TEST_F(FadeTest, ZeroSecondFadeShowsTheOverlayForTwoFramesWithoutNaN) {
    g.world.addComponent<FadeCaller>(g.obj("Game"));
    ask("gdpr", 0.0f);
    const long callFrame = g.world.frame();
    const std::vector<float> a = run(4);
    EXPECT_EQ(a, (std::vector<float>{0.0f, 1.0f, -1.0f, -1.0f}));
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].first - callFrame, 1);
}

TEST_F(FadeTest, TwoRunsBothLoadInTurnAndTheOverlayEndsWithTheFirst) {
    g.world.addComponent<FadeCaller>(g.obj("Game"));
    ask("title", 1.0f);
    const long callFrame = g.world.frame();
    run(5);
    ask("gdpr", 1.0f);  // the title's own FadeCaller is not there yet: this one still is
    const std::vector<float> a = run(140);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].second, "title");
    EXPECT_EQ(loads[1].second, "gdpr");
    EXPECT_EQ(loads[1].first - loads[0].first, 5);
    // The first run finishes 61 frames after its load; from then on nothing is drawn, although the
    // second run still steps.
    const size_t firstEnds = static_cast<size_t>(loads[0].first - callFrame - 5 + 61);
    EXPECT_GE(a[firstEnds - 1], 0.0f);
    EXPECT_EQ(a[firstEnds], -1.0f);
    EXPECT_EQ(a[firstEnds + 3], -1.0f);
}

TEST_F(FadeTest, AFadeLinkCountsOnlyItsFirstTap) {
    g.load(R"({"objects":[{"name":"Link","w":200,"h":200,"components":[
      {"type":"Button","onClick":["FadeLink.Go"]},{"type":"FadeLink","scene":"title","seconds":0.5}]}]})", "room1");
    loads.clear();
    for (int tap = 0; tap < 3; ++tap) g.tapObject("Link");
    run(70);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].second, "title");
    EXPECT_EQ(drawnAlpha(), -1) << "no overlay left behind";
}

}  // namespace
