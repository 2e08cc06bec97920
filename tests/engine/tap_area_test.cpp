// A small button can take a finger-sized tap without being drawn larger: its tap area grows about
// its centre, and a control drawn over it still takes the taps that land on it.

#include <gtest/gtest.h>

#include "support/probe_test.h"

namespace {

// Bell: an 80-unit picture with a 144-unit tap area. Latch: drawn after it and 100 units to its
// right, so the two tap areas overlap by 22 units.
constexpr const char* kScene = R"({"objects": [
  {"name": "Bell", "w": 80, "h": 80, "components": [{"type": "Probe", "label": "bell"}, {"type": "Image"},
     {"type": "Button", "tapWidth": 144, "tapHeight": 144, "onClick": [{"call": "Probe.Ping", "object": "Bell"}]}]},
  {"name": "Latch", "x": 100, "w": 80, "h": 80, "components": [{"type": "Probe", "label": "latch"}, {"type": "Image"},
     {"type": "Button", "onClick": [{"call": "Probe.Ping", "object": "Latch"}]}]}]})";

class TapArea : public testing_support::ProbeTest {
protected:
    void SetUp() override {
        ProbeTest::SetUp();
        start(kScene);
    }
};

TEST_F(TapArea, GrowsAboutTheCentreAndYieldsToWhatIsDrawnOverIt) {
    const eng::Rect bell = t.obj("Bell").screenRect();
    struct Case {
        float dx, dy;  // from the bell's centre
        const char* clicked;
        const char* what;
    };
    const Case cases[] = {
        {.dx = 0, .dy = 0, .clicked = "bell.ping", .what = "on the picture"},
        {.dx = -60, .dy = 60, .clicked = "bell.ping", .what = "outside the picture, inside the tap area"},
        {.dx = 0, .dy = -75, .clicked = nullptr, .what = "past the tap area"},
        {.dx = 65, .dy = 0, .clicked = "latch.ping", .what = "where the latch is drawn over the tap area"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.tap(bell.centreX() + c.dx, bell.centreY() + c.dy);
        std::vector<std::string> pings;
        for (const std::string& e : take())
            if (e.ends_with(".ping")) pings.push_back(e);
        EXPECT_EQ(pings, c.clicked ? std::vector<std::string>{c.clicked} : std::vector<std::string>{});
    }
    EXPECT_EQ(t.obj("Bell").tapRect().w, 144);
    EXPECT_EQ(t.obj("Latch").tapRect().w, 80) << "no tap area: the object's own rectangle";
}

}  // namespace
