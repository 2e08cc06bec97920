// Buttons: a click comes with the release over the button, and a pressed button is seen to be
// pressed, even for a tap whose press and release come in one frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/ui/button.h"
#include "engine/ui/soft_shade.h"
#include "support/probe_test.h"

namespace {

using Op = eng::RecordingCanvas::Op;

constexpr const char* kScene = R"({"objects": [
  {"name": "Back", "w": 1080, "h": 1920, "components": [{"type": "Image", "color": "#203040", "raycastTarget": false}]},
  {"name": "Go", "y": 300, "w": 400, "h": 200, "components": [{"type": "Probe", "label": "go"}, {"type": "Image", "color": "#d9cfbf"},
     {"type": "Button", "onClick": [{"call": "Probe.Ping", "object": "Go"}]}],
   "children": [{"name": "GoLabel", "w": 400, "h": 200, "components": [{"type": "Text", "text": "Go"}]}]},
  {"name": "Coin", "y": -300, "w": 200, "h": 200, "components": [{"type": "Image", "color": "#d4d4d4", "shape": "ellipse"}, {"type": "Button"}]},
  {"name": "Key", "y": -600, "w": 200, "h": 200, "components": [{"type": "Image", "picture": "pictures/key.png"}, {"type": "Button"}]},
  {"name": "Spot", "x": 300, "y": -300, "w": 200, "h": 400, "components": [{"type": "Image", "shape": "none"}, {"type": "Button"}]},
  {"name": "Off", "y": 700, "w": 200, "h": 200, "components": [{"type": "Image"}, {"type": "Button", "interactable": false}]}]})";

class ButtonTest : public testing_support::ProbeTest {
protected:
    void SetUp() override {
        ProbeTest::SetUp();
        start(kScene);
    }
    eng::Rect rectOf(const char* name) { return t.obj(name).screenRect(); }
    // The darkening drawn this frame, or null.
    std::optional<Op> shade() {
        for (const Op& op : t.drawFrame().ops)
            if (op.color == eng::Button::kPressedShade) return op;
        return std::nullopt;
    }
    // Frames of game time that the pressed look takes to go after a tap, and one more.
    static int framesPastThePressedLook() { return static_cast<int>(eng::Button::kPressedSeconds * 60) + 2; }
};

TEST_F(ButtonTest, ATapClicksAndShowsThePressedLookForAFewFrames) {
    const eng::Rect go = rectOf("Go");
    const std::vector<Op> before = t.drawFrame().ops;
    t.tap(go.centreX(), go.centreY());
    EXPECT_EQ(take(), (std::vector<std::string>{"go.ping", "go.update"}));

    // The press and the release came in one frame, and yet the button looks pressed after it.
    const auto pressed = shade();
    ASSERT_TRUE(pressed);
    EXPECT_EQ(pressed->kind, Op::FillRect);
    EXPECT_EQ(pressed->rect.x, go.x);
    EXPECT_EQ(pressed->rect.w, go.w);
    t.frames(3);
    EXPECT_TRUE(shade()) << "still pressed a few frames on";

    // When the look goes, the world says so, or a backend would keep the darkened frame on screen.
    const auto version = t.world.visualVersion();
    t.frames(framesPastThePressedLook());
    EXPECT_FALSE(shade());
    EXPECT_NE(t.world.visualVersion(), version);
    EXPECT_EQ(t.drawFrame().ops.size(), before.size()) << "nothing is left of the pressed look";
}

TEST_F(ButtonTest, APressShowsWhileHeldAndADragOffCancelsTheClick) {
    const eng::Rect go = rectOf("Go");
    struct Case {
        float dragX, dragY;  // where the pointer goes before the release
        bool clicks;
        const char* what;
    };
    const Case cases[] = {
        {go.centreX() + 20, go.centreY() + 10, true, "a move within the button still clicks"},
        {go.centreX(), go.y + go.h + 300, false, "let go elsewhere, the press clicks nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        take();
        t.world.press(go.centreX(), go.centreY());
        t.frames(framesPastThePressedLook());
        EXPECT_TRUE(shade()) << "held down, the button stays pressed";
        t.world.drag(c.dragX, c.dragY);
        t.frames(1);
        EXPECT_EQ(shade().has_value(), c.clicks) << "over the button it looks pressed, off it not";
        t.world.release();
        t.frames(1);
        const std::vector<std::string> journal = take();
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "go.ping"), c.clicks ? 1 : 0);
        EXPECT_FALSE(shade());
    }
    // Off and back on before the release: the press is the button's again.
    take();
    t.world.press(go.centreX(), go.centreY());
    t.world.drag(go.centreX(), 10);
    t.world.drag(go.x + 5, go.y + 5);  // over its label, a part of the button
    t.world.release();
    t.frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"go.ping", "go.update"}));
}

TEST_F(ButtonTest, ThePressedLookFollowsTheImageAndNothingElseShowsOne) {
    struct Case {
        const char* tapped;  // null: a tap on nothing
        std::optional<Op::Kind> look;
        const char* what;
    };
    const Case cases[] = {
        {"Coin", Op::Ellipse, "a round image darkens as a circle"},
        {"Key", Op::Picture, "a picture darkens where it is drawn"},
        {"Spot", Op::Texture, "a hit area over a drawn thing darkens as a soft oval, not as its box"},
        {"Off", std::nullopt, "a button that is not interactable does not press"},
        {nullptr, std::nullopt, "a tap on nothing shows nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.frames(framesPastThePressedLook());
        const std::vector<Op> before = t.drawFrame().ops;
        if (c.tapped) t.tapObject(c.tapped);
        else t.tap(1000, 10);
        const auto look = shade();
        ASSERT_EQ(look.has_value(), c.look.has_value());
        if (look) {
            EXPECT_EQ(look->kind, *c.look);
        }
        if (look && look->kind == Op::Picture) {
            EXPECT_EQ(look->detail, "pictures/key.png");
        }
        if (look && look->kind == Op::Texture) {
            const eng::Rect spot = rectOf(c.tapped);
            EXPECT_EQ(look->rect.x, spot.x);
            EXPECT_EQ(look->rect.h, spot.h) << "the oval fills the hit area";
        }
        if (!look) {
            EXPECT_EQ(t.drawFrame().ops.size(), before.size());
        }
    }
}

// The soft shade: full in the middle, clear at the hit area's edges and corners, and fading between
// (a hard edge anywhere would show the box the player never sees).
TEST(SoftShade, IsFullInTheMiddleAndFadesToNothingAtTheEdges) {
    const eng::Texture& shade = eng::softShade();
    const int n = eng::kSoftShadeSize, mid = n / 2;
    struct Case {
        int x, y;
        float least, most;  // the alpha there
        const char* where;
    };
    const Case cases[] = {
        {.x = mid, .y = mid, .least = 1, .most = 1, .where = "the middle"},
        {.x = mid, .y = mid - n / 8, .least = 1, .most = 1, .where = "near the middle"},
        {.x = mid, .y = n / 8, .least = 0.15f, .most = 0.85f, .where = "three quarters of the way to the rim: fading"},
        {.x = mid, .y = 0, .least = 0, .most = 0.02f, .where = "the top edge"},
        {.x = 0, .y = mid, .least = 0, .most = 0.02f, .where = "the left edge"},
        {.x = 0, .y = 0, .least = 0, .most = 0, .where = "a corner"},
        {.x = n - 1, .y = n - 1, .least = 0, .most = 0, .where = "the far corner"},
    };
    for (const Case& c : cases) {
        const float a = shade.pixel(c.x, c.y).a;
        EXPECT_GE(a, c.least - 0.01f) << c.where;
        EXPECT_LE(a, c.most + 0.01f) << c.where;
    }
    // No step anywhere along a line from the middle to the rim: the fade is smooth.
    for (int y = mid; y > 0; --y)
        EXPECT_LT(shade.pixel(mid, y).a - shade.pixel(mid, y - 1).a, 0.12f) << "a step in the fade at row " << y;
}

}  // namespace
