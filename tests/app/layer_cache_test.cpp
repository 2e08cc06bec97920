// The cached layer changes no pixel: every frame of a fade and of a slide (with a blinking picture
// and a bar drawn over the sliding window's path) is drawn by two software renderers, one with the
// cache and one drawing each frame in full, and the two frames must be equal byte for byte.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/core/canvas.h"
#include "engine/core/object.h"
#include "engine/sdl/sdl_canvas.h"
#include "engine/sdl/sdl_layers.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "support/test_world.h"

namespace {

// A black overlay drawn in the drawing pass at an opacity the test sets, as the game's fade is.
class Overlay : public eng::Component {
public:
    float alpha = 0;
    void onGui(eng::Gui& gui) override {
        if (alpha <= 0) return;
        gui.setColor({0, 0, 0, alpha});
        gui.drawTexture({0, 0, gui.displaySize().w, gui.displaySize().h}, black_);
    }

private:
    eng::Texture black_{8, 8, false};
};

constexpr const char* kScene = R"({ "objects": [
  { "name": "Back", "w": 1080, "h": 1920, "components": [ { "type": "Image", "color": "#203040" } ] },
  { "name": "Dot", "x": -200, "y": 500, "w": 300, "h": 300, "components": [ { "type": "Image", "color": "#3030d0", "shape": "ellipse" } ] },
  { "name": "Tilted", "x": 250, "y": 500, "w": 300, "h": 60, "rotation": 30, "components": [ { "type": "Image", "color": "#30d030" } ] },
  { "name": "Quads", "x": 0, "y": -500, "w": 300, "h": 300, "components": [ { "type": "Image", "picture": "pictures/quads.png", "color": "#ffffffc0" } ] },
  { "name": "Blink", "x": 300, "y": -500, "w": 200, "h": 200, "components": [ { "type": "Image", "picture": "pictures/quads.png" } ] },
  { "name": "Label", "y": 800, "w": 1000, "h": 120, "components": [ { "type": "Text", "text": "Keyhole 日本語", "fontSize": 72, "color": "#f0e0a0" } ] },
  { "name": "Window", "x": -1500, "y": 0, "w": 900, "h": 560, "components": [ { "type": "Image", "color": "#e8e0d0" } ],
    "children": [
      { "name": "Title", "y": 170, "w": 800, "h": 100, "components": [ { "type": "Text", "text": "Volume", "fontSize": 64, "color": "#202020" } ] },
      { "name": "Slider", "y": 0, "w": 760, "h": 90, "components": [ { "type": "Slider", "value": 0.4 } ] },
      { "name": "Edge", "y": -200, "w": 800, "h": 8, "components": [ { "type": "Image", "color": "#ff000080", "shape": "outline", "thickness": 3 } ] } ] },
  { "name": "Bar", "x": 0, "y": 100, "w": 120, "h": 900, "components": [ { "type": "Image", "color": "#ffffff60" } ] },
  { "name": "Press", "x": -300, "y": -800, "w": 300, "h": 120, "components": [ { "type": "Image", "color": "#d9cfbf" }, { "type": "Button" } ],
    "children": [ { "name": "PressLabel", "w": 300, "h": 120, "components": [ { "type": "Text", "text": "Back", "fontSize": 44, "color": "#1d1a16" } ] } ] },
  { "name": "Fade", "components": [ { "type": "Overlay" } ] }
] })";

// One software renderer drawing into a surface in the headless window's pixel format.
struct Screen {
    Screen(eng::Log& log, bool cache) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        canvas = std::make_unique<eng::SdlCanvas>(renderer, eng::Size{1080, 1920}, "tests/replays/content", log);
        layers = std::make_unique<eng::LayeredDrawing>(renderer, *canvas, eng::Size{1080, 1920}, surface->format->format);
        layers->setCaching(cache);
    }
    ~Screen() {
        layers.reset();
        canvas.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void draw(eng::World& world) {
        eng::DisplayList frame;
        world.draw(frame);
        layers->draw(frame, nullptr);
        canvas->endFrame();
        SDL_RenderFlush(renderer);
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<eng::SdlCanvas> canvas;
    std::unique_ptr<eng::LayeredDrawing> layers;
};

class LayerCache : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        IMG_Init(IMG_INIT_PNG);
        world_.load(kScene);
        world_.frames(1);
        cached_ = std::make_unique<Screen>(world_.log, true);
        full_ = std::make_unique<Screen>(world_.log, false);
    }
    void TearDown() override {
        cached_.reset();
        full_.reset();
        IMG_Quit();
        TTF_Quit();
    }

    // Draws the frame both ways; returns where they first differ, or -1.
    long drawAndCompare() {
        cached_->draw(world_.world);
        full_->draw(world_.world);
        const auto* a = static_cast<const Uint8*>(cached_->surface->pixels);
        const auto* b = static_cast<const Uint8*>(full_->surface->pixels);
        const size_t n = static_cast<size_t>(cached_->surface->pitch) * cached_->surface->h;
        if (std::memcmp(a, b, n) == 0) return -1;
        for (size_t i = 0; i < n; ++i)
            if (a[i] != b[i]) return static_cast<long>(i / 4);
        return -1;
    }
    std::string where(long pixel) const { return "(" + std::to_string(pixel % 1080) + ", " + std::to_string(pixel / 1080) + ")"; }

    testing_support::TestWorld world_{[](eng::Registry& r) { r.add<Overlay>("Overlay"); }};
    std::unique_ptr<Screen> cached_, full_;
};

TEST_F(LayerCache, EveryFrameOfAFadeIsTheSameWithAndWithoutIt) {
    auto* overlay = world_.obj("Fade").get<Overlay>();
    ASSERT_TRUE(overlay);
    ASSERT_EQ(drawAndCompare(), -1);
    int reused = 0;
    for (int f = 1; f <= 24; ++f) {
        overlay->alpha = std::min(1.0f, f / 20.0f);  // to black and a few frames of it
        world_.world.markVisualChange();
        world_.frames(1);
        const long diff = drawAndCompare();
        ASSERT_EQ(diff, -1) << "fade frame " << f << " differs at " << where(diff);
        reused += cached_->layers->last() != eng::LayeredDrawing::Last::Full;
    }
    EXPECT_EQ(reused, 24) << "the fade's frames drew over the cached layer";
    EXPECT_TRUE(world_.log.lines().empty()) << world_.log.lines()[0];
}

TEST_F(LayerCache, EveryFrameOfASlideIsTheSameWithAndWithoutIt) {
    eng::Object& window = world_.obj("Window");
    auto* blink = world_.obj("Blink").get<eng::Image>();
    ASSERT_EQ(drawAndCompare(), -1);
    world_.world.slideX(window, 0, 0.6);
    int reused = 0;
    for (int f = 1; f <= 48; ++f) {
        if (f % 7 == 0) blink->setEnabled(!blink->enabled());
        if (f == 40) world_.world.slideX(window, 1500, 0.1);  // and out past the other side
        world_.frames(1);
        const long diff = drawAndCompare();
        ASSERT_EQ(diff, -1) << "slide frame " << f << " differs at " << where(diff);
        reused += cached_->layers->last() != eng::LayeredDrawing::Last::Full;
    }
    EXPECT_EQ(reused, 48) << "the slide's frames drew over the cached layer";
}

// The layer holds more than the cache's bound, and a blinking picture rebuilds it again and again:
// the pictures the layer is drawn from are decoded once, while the bound still lets go of a
// picture the layer no longer holds.
TEST_F(LayerCache, WhatTheLayerHoldsIsDecodedOnceWhateverTheBound) {
    eng::SdlCanvas& canvas = *cached_->canvas;
    canvas.setCacheBytes(0);
    auto* blink = world_.obj("Blink").get<eng::Image>();
    auto* overlay = world_.obj("Fade").get<Overlay>();
    ASSERT_EQ(drawAndCompare(), -1);
    const size_t first = canvas.decodes();
    EXPECT_GT(first, 0u);
    int rebuilt = 0;
    for (int f = 1; f <= 30; ++f) {
        overlay->alpha = (f % 5) / 10.0f;  // the frames between rebuilds draw over the layer
        if (f % 4 == 0) blink->setEnabled(!blink->enabled());
        world_.world.markVisualChange();
        world_.frames(1);
        const long diff = drawAndCompare();
        ASSERT_EQ(diff, -1) << "frame " << f << " differs at " << where(diff);
        rebuilt += cached_->layers->last() == eng::LayeredDrawing::Last::NewLayer;
    }
    EXPECT_GE(rebuilt, 2) << "the blink rebuilt the layer";
    EXPECT_EQ(canvas.decodes(), first) << "a rebuilt layer's pictures came from the cache";
    EXPECT_GT(canvas.cachedBytes(), 0u) << "the layer's pictures are held over the bound";

    // Drawn in full, the layer goes, and with it what it held.
    cached_->layers->setCaching(false);
    world_.obj("Quads").setActive(false);
    world_.obj("Blink").setActive(false);
    world_.frames(1);
    ASSERT_EQ(drawAndCompare(), -1);
    world_.frames(1);
    ASSERT_EQ(drawAndCompare(), -1);
    EXPECT_EQ(canvas.cachedPictures(), 0u) << "nothing holds the picture now";
}

// A picture wholly under opaque pixels drawn after it is not decoded until it shows; one that
// shows at all, even at an edge, is. Either way the frame is the frame drawn call by call.
TEST(HiddenPictures, AreDecodedWhenTheyFirstShow) {
    const struct {
        const char* what;
        const char* cover;  // an object over the picture at (0, 0), 300 x 300
        size_t decodedUnder;
    } cases[] = {
        {.what = "under an opaque fill", .cover = R"("w": 400, "h": 400, "components": [{"type": "Image", "color": "#405060"}])", .decodedUnder = 0},
        {.what = "an edge out from under it", .cover = R"("x": 60, "w": 400, "h": 400, "components": [{"type": "Image", "color": "#405060"}])", .decodedUnder = 1},
        {.what = "under a see-through fill", .cover = R"("w": 400, "h": 400, "components": [{"type": "Image", "color": "#405060f0"}])", .decodedUnder = 1},
        {.what = "under a turned fill", .cover = R"("w": 400, "h": 400, "rotation": 10, "components": [{"type": "Image", "color": "#405060"}])", .decodedUnder = 1},
    };
    ASSERT_EQ(TTF_Init(), 0);
    IMG_Init(IMG_INIT_PNG);
    for (const auto& c : cases) {
        testing_support::TestWorld world;
        world.load(std::string(R"({ "objects": [
          { "name": "Back", "w": 1080, "h": 1920, "components": [ { "type": "Image", "color": "#203040" } ] },
          { "name": "Under", "w": 300, "h": 300, "components": [ { "type": "Image", "picture": "pictures/quads.png" } ] },
          { "name": "Cover", )") + c.cover + "} ] }");
        world.frames(1);
        Screen cached(world.log, true), full(world.log, false);
        const auto same = [&] {
            cached.draw(world.world);
            full.draw(world.world);
            return std::memcmp(cached.surface->pixels, full.surface->pixels, static_cast<size_t>(cached.surface->pitch) * cached.surface->h) == 0;
        };
        EXPECT_TRUE(same()) << c.what;
        EXPECT_EQ(cached.canvas->decodes(), c.decodedUnder) << c.what;
        world.obj("Cover").setActive(false);
        world.frames(1);
        EXPECT_TRUE(same()) << c.what << ", uncovered";
        EXPECT_EQ(cached.canvas->decodes(), 1u) << c.what << ": decoded when it shows";
        EXPECT_TRUE(world.log.lines().empty()) << world.log.lines()[0];
    }
    IMG_Quit();
    TTF_Quit();
}

// A button's pressed look comes and goes over the cached layer and leaves nothing behind.
TEST_F(LayerCache, EveryFrameOfAButtonPressIsTheSameWithAndWithoutIt) {
    const eng::Rect r = world_.obj("Press").screenRect();
    const auto* button = world_.obj("Press").get<eng::Button>();
    ASSERT_EQ(drawAndCompare(), -1);
    for (int f = 1; f <= 20; ++f) {
        if (f == 2) world_.world.press(r.centreX(), r.centreY());
        if (f == 5) world_.world.release();
        if (f == 12) {  // a tap whose press and release come in one frame
            world_.world.press(r.centreX(), r.centreY());
            world_.world.release();
        }
        world_.frames(1);
        if (f == 3 || f == 13) {
            EXPECT_TRUE(button->showsPressed()) << "frame " << f;
        }
        const long diff = drawAndCompare();
        ASSERT_EQ(diff, -1) << "frame " << f << " differs at " << where(diff);
    }
    EXPECT_FALSE(button->showsPressed());
}

}  // namespace
