// What one frame of the game costs on the desktop backend, beside bench/startup/bare_sdl.cpp's
// yardsticks: room1 from the content folder, drawn on SDL's software renderer into the offscreen
// 1080 x 1920 window, every frame drawn (as --draw-every-frame does).
//   frame_cost static N [nocache]    a frame in which nothing moved, drawn again from scratch
//                                    (nocache) or from the cached layer
//   frame_cost fade N [nocache]      N frames of the game's fade to black (3 seconds each way)
//   frame_cost slide N [nocache]     N frames of a window (a panel, a title, a slider) sliding in
//                                    over room1 with the engine's slide, as the volume window does
//   frame_cost window-fade N         in a window at 60 Hz: CPU time per presented frame of the fade
// Prints "MODE median_ms_per_frame", or the CPU per presented frame for window-fade. It needs only
// that room1 exists.

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/frame_pace.h"
#include "bench/timing.h"
#include "engine/core/object.h"
#include "engine/recording/recording_world.h"
#include "engine/sdl/sdl_canvas.h"
#include "engine/sdl/sdl_display.h"
#include "engine/sdl/sdl_layers.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/register_game.h"
#include "game/screens/fade_manager.h"

namespace {

// A window like the volume window: a panel with a title and a slider, off the display's left.
eng::Object& addWindow(eng::World& world) {
    eng::Object& w = world.createObject("BenchWindow");
    w.setSize({900, 560});
    w.setLocalPosition({-1500, 200, 0});
    world.addComponent<eng::Image>(w).color = {0.93f, 0.9f, 0.84f, 1};
    eng::Object& title = world.createObject("BenchTitle", &w);
    title.setSize({800, 100});
    title.setLocalPosition({0, 170, 0});
    auto& t = world.addComponent<eng::Text>(title);
    t.setText("Music volume");
    t.setFontSize(64);
    eng::Object& slider = world.createObject("BenchSlider", &w);
    slider.setSize({760, 90});
    world.addComponent<eng::Slider>(slider);
    return w;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const int n = argc > 2 ? std::max(1, std::atoi(argv[2])) : 120;
    const bool cache = !(argc > 3 && std::string(argv[3]) == "nocache");
    const bool window = mode == "window-fade";
    if (mode != "static" && mode != "fade" && mode != "slide" && !window) {
        std::fprintf(stderr, "usage: frame_cost static|fade|slide|window-fade [FRAMES] [nocache]\n");
        return 2;
    }
    const char* content = std::getenv("KH_CONTENT");

    eng::SdlSession session(!window);
    if (!session.ok()) return std::fprintf(stderr, "%s\n", session.error().c_str()), 1;
    eng::DisplayOptions options;
    options.headless = !window;
    std::string error;
    auto display = eng::SdlDisplay::open(options, error);
    if (!display) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
    display->setLayerCache(cache);

    eng::RecordingWorld game(game::registerGame);
    game.world.setContentDir(content ? content : "content");
    eng::SdlCanvas canvas(display->renderer(), display->canvasSize(), game.world.contentDir(), game.log);
    if (!game.world.loadSceneNow("room1")) return std::fprintf(stderr, "room1 does not load\n"), 1;
    game.frames(600);  // ten seconds: whatever room1 opens with (a window sliding in) has settled
    display->render(game.world, canvas, true);

    eng::Object* slid = mode == "slide" ? &addWindow(game.world) : nullptr;
    if (slid) {
        game.frames(1);
        game.world.slideX(*slid, 0, 3.0);
        game.frames(20);  // until it is on the display
    }
    if (mode == "fade" || window) game::FadeManager::Instance(game.world).TransScene("room1", 3.0f);

    std::vector<double> times;
    bench::FramePace pace;
    long presented = 0;
    const double cpu0 = bench::cpuMs(), wall0 = bench::wallMs();
    for (int i = 0; i < n; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        const double t0 = bench::wallMs();
        game.frames(1);
        if (mode == "static") {
            game.world.markVisualChange();
            if (display->layers()) display->layers()->forgetTarget();
        }
        display->render(game.world, canvas, true);
        if (window && display->stale()) {
            display->present();
            ++presented;
        }
        times.push_back(bench::wallMs() - t0);
        if (window) pace.waitForNextFrame();
    }
    if (!game.log.lines().empty()) std::fprintf(stderr, "%s\n", game.log.lines().back().c_str());
    if (window) {
        SDL_RendererInfo info;
        SDL_GetRendererInfo(display->renderer(), &info);
        int w = 0, h = 0;
        SDL_GetWindowSize(display->window(), &w, &h);
        std::printf("%s %.3f ms CPU per presented frame (%ld presented of %d in %.2f s, renderer %s, window %d x %d)\n", mode.c_str(),
                    (bench::cpuMs() - cpu0) / std::max(1L, presented), presented, n, (bench::wallMs() - wall0) / 1000, info.name, w, h);
    } else {
        std::printf("%s %.3f ms per frame (median of %d%s)\n", mode.c_str(), bench::median(times), n, cache ? "" : ", no layer cache");
    }
    return 0;
}
