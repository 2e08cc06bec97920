// The top and bottom banner slots: empty, shown, hidden, destroyed.

#include <gtest/gtest.h>

#include "engine/platform/simulated_ads.h"
#include "game/ads/banner_slots.h"
#include "game/state/gd_manager.h"
#include "support/game_fixture.h"

using testing_support::GameWorld;
using Place = eng::BannerPosition;

namespace {

const char* kBanners = R"({"objects":[
  {"name":"Ads","components":[{"type":"AdHeader","Android_Banner":"unit-top"},{"type":"AdFooter","Android_Banner":"unit-bottom"}]}]})";

std::vector<Place> visible(eng::SimulatedAds& ads) {
    std::vector<Place> out;
    for (auto* b : ads.visibleBanners()) out.push_back(b->position());
    return out;
}

class BannerTest : public ::testing::Test {
protected:
    void fill() {
        g.load(kBanners, "room1");
        g.frames(1);
    }
    GameWorld g;
};

TEST_F(BannerTest, EmptySlotsMakeEveryOperationDoNothing) {
    g.load(R"({"objects":[{"name":"Ads","components":[{"type":"AdHeader"}]}]})", "room1");  // not started yet
    g.call("AdHeader.HeaderShow");
    g.call("AdHeader.HeaderHide");
    g.call("AdHeader.HeaderDestroy");
    game::hideTopBanner();
    game::hideBottomBanner();
    game::showBottomBanner();
    EXPECT_TRUE(g.ads.calls().empty());
}

TEST_F(BannerTest, StartFillsBothSlotsAndTheLoadedBannersShow) {
    fill();
    EXPECT_EQ(visible(g.ads), (std::vector<Place>{Place::Top, Place::Bottom}));
    EXPECT_EQ(g.ads.calls()[0], "banner 1 create top unit=unit-top alive=1");
    EXPECT_EQ(g.ads.calls()[1], "banner 1 load");  // consent 1 clear: no extras
    EXPECT_EQ(g.ads.calls()[2], "banner 1 loaded");
}

TEST_F(BannerTest, HidingKeepsTheBannerForShowingAgain) {
    fill();
    game::hideTopBanner();
    game::hideBottomBanner();
    EXPECT_TRUE(visible(g.ads).empty());
    game::showBottomBanner();
    EXPECT_EQ(visible(g.ads), std::vector<Place>{Place::Bottom});
}

TEST_F(BannerTest, FooterHideDestroysSoFooterShowShowsNothing) {
    fill();
    g.call("AdFooter.FooterHide");
    g.call("AdFooter.FooterShow");
    EXPECT_EQ(visible(g.ads), std::vector<Place>{Place::Top});
}

TEST_F(BannerTest, HeaderDestroyLeavesTheBottomBanner) {
    fill();
    g.call("AdHeader.HeaderDestroy");
    g.call("AdHeader.HeaderShow");
    EXPECT_EQ(visible(g.ads), std::vector<Place>{Place::Bottom});
}

TEST_F(BannerTest, ANewScreenTakesOverTheSlotsWithoutDestroyingTheHiddenBanners) {
    fill();
    game::hideTopBanner();
    game::hideBottomBanner();
    game::setConsent(g.world, 1, true);
    fill();
    EXPECT_EQ(g.ads.visibleBanners().size(), 2u);
    for (const auto& call : g.ads.calls()) EXPECT_EQ(call.find("destroy"), std::string::npos) << call;
    EXPECT_EQ(g.ads.calls().end()[-2], "banner 4 load npa=1");
    EXPECT_EQ(g.ads.calls().back(), "banner 4 loaded");
    EXPECT_EQ(g.ads.bannersAlive(), 4) << "dropped, not destroyed: they live on in the network";
}

}  // namespace
