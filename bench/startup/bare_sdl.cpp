// The yardstick for the game: a bare SDL program doing the least that shows the same thing, on the
// same 1080 x 1920 canvas and the same renderer.
//   startup_bare_sdl                 open the offscreen window with the software renderer, clear,
//                                    present once, quit (what `keyhole-hours --headless` must do)
//   startup_bare_sdl fade N          N frames of a full-screen black rectangle at a changing alpha
//   startup_bare_sdl slide N         N frames of an opaque full-screen fill and a 900 x 560 picture
//                                    copied at a moving place
//   startup_bare_sdl static N        N frames of a clear and a present
//   startup_bare_sdl window-fade N   in a window (as the game opens one), N frames at 60 Hz of the
//                                    canvas scaled into the window and the black rectangle over it
//   startup_bare_sdl pictures LIST   start-up as the first mode, but the one frame decodes the PNGs
//                                    LIST names with SDL_image and draws each where it says (the
//                                    lines bench/first_frame_pictures prints: "x y w h name", the
//                                    name under $KH_CONTENT, default ./content)
//   startup_bare_sdl window-pictures LIST   the same in a window as the game opens one, on SDL's
//                                    software renderer (SDL_RENDER_DRIVER may name another)
// The frame modes print "MODE median_ms_per_frame"; window-fade prints the CPU time per presented
// frame instead (all threads of the process, so a renderer's own threads count).

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/frame_pace.h"
#include "bench/timing.h"

namespace {

int startup() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1080, 1920, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!r) return 1;
    SDL_SetRenderDrawColor(r, 32, 48, 64, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

// The window the game opens on the desktop: as tall as the desktop allows, in the canvas's shape.
SDL_Window* gameWindow(int& w, int& h) {
    w = 1080, h = 1920;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
        h = std::min(1920, usable.h * 9 / 10);
        w = h * 1080 / 1920;
    }
    return SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
}

struct Placed {
    SDL_Rect at;
    std::string file;
};

// The list's pictures, their names under the content folder; a line that is not "x y w h name"
// stops the run.
bool readList(const char* listFile, std::vector<Placed>& out) {
    const char* env = std::getenv("KH_CONTENT");
    const std::string content = env && *env ? env : "content";
    std::ifstream in(listFile);
    if (!in) return std::fprintf(stderr, "%s: cannot be read\n", listFile), false;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        std::istringstream fields(line);
        float x, y, w, h;
        std::string name;
        if (!(fields >> x >> y >> w >> h >> name)) return std::fprintf(stderr, "%s:%d: not 'x y w h name'\n", listFile, n), false;
        out.push_back({{static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)}, content + "/" + name});
    }
    return true;
}

// Start-up to one frame of the list's pictures: each decoded, made a texture and drawn in turn.
int pictures(const char* listFile, bool window) {
    std::vector<Placed> list;
    if (!readList(listFile, list)) return 2;
    if (!window) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    int w = 1080, h = 1920;
    SDL_Window* win = window ? gameWindow(w, h) : SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!r) return 1;
    SDL_RenderSetLogicalSize(r, 1080, 1920);
    SDL_SetRenderDrawColor(r, 32, 48, 64, 255);
    SDL_RenderClear(r);
    std::map<std::string, SDL_Texture*> decoded;  // a picture drawn twice is decoded once
    for (const Placed& p : list) {
        SDL_Texture*& t = decoded[p.file];
        if (!t) {
            SDL_Surface* s = IMG_Load(p.file.c_str());
            if (!s) return std::fprintf(stderr, "%s: %s\n", p.file.c_str(), IMG_GetError()), 1;
            t = SDL_CreateTextureFromSurface(r, s);
            SDL_FreeSurface(s);
        }
        SDL_RenderCopy(r, t, nullptr, &p.at);
    }
    SDL_RenderPresent(r);
    for (auto& [_, t] : decoded) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}

// A picture to copy: the canvas's size, or a window's.
SDL_Texture* picture(SDL_Renderer* r, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = 0xff000000u | ((x * 255 / w) << 16) | ((y * 255 / h) << 8) | 0x60;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    return t;
}

int frames(const std::string& mode, int n) {
    const bool window = mode == "window-fade";
    if (!window) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    int w = 1080, h = 1920;
    SDL_Window* win = window ? gameWindow(w, h) : SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, window ? SDL_RENDERER_PRESENTVSYNC : SDL_RENDERER_SOFTWARE) : nullptr;
    if (!r && window) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return 1;
    SDL_RenderSetLogicalSize(r, 1080, 1920);
    SDL_RendererInfo info;
    SDL_GetRendererInfo(r, &info);
    SDL_Texture* canvas = picture(r, 1080, 1920);
    SDL_Texture* box = picture(r, 900, 560);
    SDL_SetTextureScaleMode(canvas, SDL_ScaleModeLinear);

    std::vector<double> times;
    bench::FramePace pace;
    const double cpu0 = bench::cpuMs(), wall0 = bench::wallMs();
    for (int i = 0; i < n; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        const double t0 = bench::wallMs();
        const float f = static_cast<float>(i) / n;
        if (mode == "fade" || mode == "window-fade") {
            if (window) SDL_RenderCopy(r, canvas, nullptr, nullptr);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(r, 0, 0, 0, static_cast<Uint8>(f * 255));
            SDL_RenderFillRect(r, nullptr);
        } else if (mode == "slide") {
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, 32, 48, 64, 255);
            SDL_RenderFillRect(r, nullptr);
            const SDL_Rect dst{static_cast<int>(-900 + f * 990), 400, 900, 560};
            SDL_RenderCopy(r, box, nullptr, &dst);
        } else {
            SDL_SetRenderDrawColor(r, 32, 48, 64, 255);
            SDL_RenderClear(r);
        }
        SDL_RenderPresent(r);
        times.push_back(bench::wallMs() - t0);
        if (window) pace.waitForNextFrame();
    }
    if (window)
        std::printf("%s %.3f ms CPU per presented frame (%d frames in %.2f s, renderer %s, window %d x %d)\n", mode.c_str(), (bench::cpuMs() - cpu0) / n, n,
                    (bench::wallMs() - wall0) / 1000, info.name, w, h);
    else
        std::printf("%s %.3f ms per frame (median of %d)\n", mode.c_str(), bench::median(times), n);
    SDL_DestroyTexture(box);
    SDL_DestroyTexture(canvas);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return startup();
    const std::string mode = argv[1];
    if (mode == "pictures" || mode == "window-pictures") {
        if (argc < 3) return std::fprintf(stderr, "usage: startup_bare_sdl %s LIST\n", mode.c_str()), 2;
        return pictures(argv[2], mode == "window-pictures");
    }
    const int n = argc > 2 ? std::max(1, std::atoi(argv[2])) : 120;
    if (mode != "fade" && mode != "slide" && mode != "static" && mode != "window-fade") {
        std::fprintf(stderr, "usage: startup_bare_sdl [fade|slide|static|window-fade [FRAMES] | pictures|window-pictures LIST]\n");
        return 2;
    }
    return frames(mode, n);
}
