// What a finger could press now: a button that is active, interactable, on the canvas and on top at
// its centre; and whether a tap at a point reaches a control that acts on it (the desktop pointer's
// hand) rather than nothing or a picture that only keeps the tap from what lies under it.

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/tappable.h"
#include "support/test_world.h"

namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "Open", "y": 700, "w": 200, "h": 200, "components": [{"type": "Image"}, {"type": "Button"}]},
  {"name": "Covered", "y": 400, "w": 200, "h": 200, "components": [{"type": "Image"}, {"type": "Button"}]},
  {"name": "Cover", "y": 400, "w": 60, "h": 60, "components": [{"type": "Image"}]},
  {"name": "UnderGlass", "y": 100, "w": 200, "h": 200, "components": [{"type": "Image"}, {"type": "Button"}]},
  {"name": "Glass", "y": 100, "w": 400, "h": 400, "components": [{"type": "Image", "raycastTarget": false}]},
  {"name": "UnderButton", "y": -200, "w": 200, "h": 200, "components": [{"type": "Image"}, {"type": "Button"}]},
  {"name": "OverButton", "y": -200, "w": 100, "h": 100, "components": [{"type": "Image"}, {"type": "Button"}]},
  {"name": "Dead", "y": -500, "w": 200, "h": 200, "components": [{"type": "Image"}, {"type": "Button", "interactable": false}]},
  {"name": "Hidden", "x": 300, "y": -500, "w": 200, "h": 200, "active": false, "components": [{"type": "Image"}, {"type": "Button"}]},
  {"name": "Away", "x": 2500, "w": 200, "h": 200, "components": [{"type": "Image"}, {"type": "Button"}]},
  {"name": "Volume", "y": -800, "w": 600, "h": 80, "components": [{"type": "Slider"}]}]})";

TEST(Tappable, AButtonIsPressableWhereATapAtItsCentreReachesIt) {
    testing_support::TestWorld t;
    t.load(kScene);
    t.frames(1);
    const struct {
        const char* name;
        bool pressable;  // a tap at its centre reaches its button
        bool acts;       // a tap at its centre reaches a control that acts
    } rows[] = {
        {.name = "Open", .pressable = true, .acts = true},
        {.name = "Covered", .pressable = false, .acts = false},  // a picture lies over its centre
        {.name = "UnderGlass", .pressable = true, .acts = true},  // the glass takes no taps
        {.name = "UnderButton", .pressable = false, .acts = true},  // another button takes the tap there
        {.name = "OverButton", .pressable = true, .acts = true},
        {.name = "Dead", .pressable = false, .acts = false},      // not interactable: it only blocks
        {.name = "Hidden", .pressable = false, .acts = false},
        {.name = "Away", .pressable = false, .acts = false},      // its centre is off the canvas
        {.name = "Volume", .pressable = false, .acts = true},     // a slider: no button, but it acts
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        eng::Object& o = t.obj(r.name);
        const auto* b = o.get<eng::Button>();
        EXPECT_EQ(b && eng::pressableNow(t.world, *b), r.pressable);
        const eng::Rect rect = o.screenRect();
        EXPECT_EQ(eng::actsOnTapAt(t.world, rect.centreX(), rect.centreY()), r.acts);
    }
    EXPECT_FALSE(eng::actsOnTapAt(t.world, 20, 20)) << "nothing there";
}

}  // namespace
