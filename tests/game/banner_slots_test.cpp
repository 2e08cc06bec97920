// The top and bottom banner slots: empty, shown, hidden, destroyed.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/simulated_ads.h"
#include "game/ads/banner_slots.h"
#include "game/state/gd_manager.h"
#include "support/game_fixture.h"

using testing_support::GameWorld;
using Place = eng::BannerPosition;

namespace {

// Loads a scene with a top and a bottom banner and checks the slots through the simulated
// network's call log and its visible banners. The slots are static weak pointers that belong to no
// scene, which is how a starting screen can find and replace the banners of the last one. Loading
// alone fills nothing: the components fill the slots when the first frame starts them. Banners are
// numbered in the order they are created, and "alive" counts those not yet destroyed.
const char* kBanners = R"({"objects":[
  {"name":"Ads","components":[{"type":"AdHeader","Android_Banner":"unit-top"},{"type":"AdFooter","Android_Banner":"unit-bottom"}]}]})";

// Keeps the network's order, which the tests rely on when they expect top before bottom.
std::vector<Place> visible(eng::SimulatedAds& ads) {
    std::vector<Place> out;
    for (auto* b : ads.visibleBanners()) out.push_back(b->position());
    return out;
}

class BannerTest : public ::testing::Test {
protected:
    // Calling it again in the same world stands for moving on to another screen.
    void fill() {
        g.load(kBanners, "room1");
        g.frames(1);
    }
    GameWorld g;
};

TEST_F(BannerTest, EmptySlotsMakeEveryOperationDoNothing) {
    // The scene has no footer at all, so the bottom slot has nothing that could fill it either.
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
    // These functions only hide, unlike FooterHide, which destroys the bottom banner.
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
    // HeaderShow cannot bring the top banner back after this: it shows what the slot holds and
    // makes no new request.
    g.call("AdHeader.HeaderDestroy");
    g.call("AdHeader.HeaderShow");
    EXPECT_EQ(visible(g.ads), std::vector<Place>{Place::Bottom});
}

// A new screen's banners take over the slots and the ones they replace are destroyed, whatever the
// last screen left them as; one destroyed already is not destroyed again.
TEST(BannerSlots, ANewScreenDestroysTheBannersItReplaces) {
    struct Case {
        const char* left;  // what the last screen did to its banners
        std::function<void(GameWorld&)> leave;
        std::vector<std::string> replacing;  // the network's calls as the next screen starts
    };
    // In the first case banners 1 and 2 are alive, so creating 3 gives alive=3 and destroying 1
    // brings it back to 2; the new banner always comes before the old one goes. In the last case
    // only banner 1 is left, so the count runs 2, 1, 2 and no destroy of banner 2 follows.
    const Case cases[] = {
        {.left = "shown",
         .leave = [](GameWorld&) {},
         .replacing = {"banner 3 create top unit=unit-top alive=3", "banner 3 load", "banner 3 loaded", "banner 1 destroy alive=2",
                       "banner 4 create bottom unit=unit-bottom alive=3", "banner 4 load", "banner 4 loaded", "banner 2 destroy alive=2"}},
        {.left = "hidden on the way to the ending, the player then asking for non-personalised ads",
         .leave =
             [](GameWorld& g) {
                 game::hideTopBanner();
                 game::hideBottomBanner();
                 // Affects only requests made from now on, which is why banners 3 and 4 load with
                 // npa=1.
                 game::setConsent(g.world, 1, true);
             },
         .replacing = {"banner 3 create top unit=unit-top alive=3", "banner 3 load npa=1", "banner 3 loaded", "banner 1 destroy alive=2",
                       "banner 4 create bottom unit=unit-bottom alive=3", "banner 4 load npa=1", "banner 4 loaded", "banner 2 destroy alive=2"}},
        {.left = "the bottom one destroyed (FooterHide)",
         .leave = [](GameWorld& g) { g.call("AdFooter.FooterHide"); },
         .replacing = {"banner 3 create top unit=unit-top alive=2", "banner 3 load", "banner 3 loaded", "banner 1 destroy alive=1",
                       "banner 4 create bottom unit=unit-bottom alive=2", "banner 4 load", "banner 4 loaded"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        // A world for each case starts the banner numbers at 1 again, as the expected calls need.
        GameWorld g;
        g.load(kBanners, "title");
        g.frames(1);
        c.leave(g);
        // A count and not an iterator, since the log grows while the next screen starts.
        const auto before = static_cast<long>(g.ads.calls().size());
        g.load(kBanners, "room1");
        g.frames(1);
        EXPECT_EQ(std::vector<std::string>(g.ads.calls().begin() + before, g.ads.calls().end()), c.replacing);
        EXPECT_EQ(visible(g.ads), (std::vector<Place>{Place::Top, Place::Bottom})) << "the new banners show once loaded";
    }
}

// Screen after screen: only the two banners of the screen in front live on, and at every call the
// network hears while a slot's banner is replaced, each slot holds a live banner.
TEST_F(BannerTest, OnlyTheBannersOfTheScreenInFrontLiveAndTheSlotsAreNeverEmpty) {
    constexpr int kScreens = 6;
    constexpr int kBannersOfAScreen = 2;  // top and bottom
    // The slots are filled once before the listener is set, because they are rightly empty until
    // then.
    fill();
    std::vector<std::string> slotEmptyAt;
    // Both checks are needed: a destroyed banner may still be held by someone, and then the weak
    // pointer still locks.
    auto holdsLive = [](const std::weak_ptr<eng::Banner>& slot) {
        auto b = slot.lock();
        return b && !b->destroyed();
    };
    // Runs at each network call, so it catches a slot that still points at the old banner when
    // that one's destroy is logged.
    g.ads.setListener([&](const std::string& call) {
        if (!holdsLive(game::AdHeader::bannerView) || !holdsLive(game::AdFooter::bannerView)) slotEmptyAt.push_back(call);
    });
    for (int screen = 2; screen <= kScreens; ++screen) {
        fill();
        EXPECT_EQ(g.ads.bannersAlive(), kBannersOfAScreen) << "after screen " << screen;
    }
    // The message is built only when the check fails, so front() is never asked of an empty list.
    EXPECT_TRUE(slotEmptyAt.empty()) << "a slot stood empty at '" << slotEmptyAt.front() << "'";
    EXPECT_TRUE(holdsLive(game::AdHeader::bannerView));
    EXPECT_TRUE(holdsLive(game::AdFooter::bannerView));
    EXPECT_EQ(visible(g.ads), (std::vector<Place>{Place::Top, Place::Bottom}));
    // The listener refers to locals of this test, while the world lives on in the fixture until
    // after they are gone.
    g.ads.setListener(nullptr);
}

}  // namespace
