#include "engine/sdl/sdl_display.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/regular_file.h"
#include "engine/core/world.h"
#include "engine/sdl/sdl_canvas.h"
#include "engine/sdl/png_writer.h"
#include "engine/sdl/sdl_layers.h"
#include "engine/sdl/stderr_capture.h"

namespace eng {
namespace {

// The video drivers SDL falls back to when no real display opens: a window on them is never seen.
constexpr const char* kInvisibleDrivers[] = {"offscreen", "dummy"};

const char* environment(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

// Why no display opened, in a few words, for the line that says so.
std::string whyNoDisplay(const char* sdlError) {
    const char* x11 = environment("DISPLAY");
    const char* wayland = environment("WAYLAND_DISPLAY");
    if (!x11 && !wayland) return "DISPLAY is not set";
    std::string why = std::string("cannot open ") + (x11 ? std::string("the X display '") + x11 + "'" : std::string("the Wayland display '") + wayland + "'");
    if (sdlError && *sdlError) why += " (" + std::string(sdlError) + ")";
    return why;
}

std::string noDisplay(const std::string& why) { return "no display: " + why + "; use --headless to run without a window"; }

}  // namespace

SdlSession::SdlSession(bool headless) {
    if (headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The video drivers SDL tries and passes over print their own complaints (Wayland's about
    // XDG_RUNTIME_DIR); what matters is said in the game's own line.
    StderrCapture drivers;
    const int started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    drivers.finish();
    if (started != 0) {
        error_ = headless ? std::string("cannot start the display: ") + SDL_GetError() : noDisplay(whyNoDisplay(SDL_GetError()));
        return;
    }
    inited_ = 1;
    // Without a display SDL falls back to a driver that shows nothing, and the game would play
    // unseen until killed. Only --headless, or a driver asked for by name, runs on one.
    if (const char* driver = SDL_GetCurrentVideoDriver(); !headless && driver && !environment("SDL_VIDEODRIVER") &&
                                                          std::any_of(std::begin(kInvisibleDrivers), std::end(kInvisibleDrivers),
                                                                      [&](const char* d) { return std::string(d) == driver; })) {
        error_ = noDisplay(whyNoDisplay(nullptr));
        return;
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        error_ = std::string("cannot start SDL_image: ") + IMG_GetError();
        return;
    }
    inited_ = 2;
    if (TTF_Init() != 0) {
        error_ = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return;
    }
    inited_ = 3;
}

SdlSession::~SdlSession() {
    if (inited_ >= 3) TTF_Quit();
    if (inited_ >= 2) IMG_Quit();
    if (inited_ >= 1) SDL_Quit();
}

std::unique_ptr<SdlDisplay> SdlDisplay::open(const DisplayOptions& options, std::string& error) {
    std::unique_ptr<SdlDisplay> d(new SdlDisplay);
    d->options_ = options;
    const int cw = static_cast<int>(options.canvas.w), ch = static_cast<int>(options.canvas.h);
    int w = cw, h = ch;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.headless) {
        flags = SDL_WINDOW_HIDDEN;
    } else {
        // As tall as the desktop allows, with the canvas's shape: also the window that leaving the
        // full screen comes back to.
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
            h = std::min(ch, usable.h * 9 / 10);
            w = h * cw / ch;
        } else {
            w = cw / 2;
            h = ch / 2;
        }
    }
    d->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!d->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(d->window_, cw / 8, ch / 8);
    const Uint32 rflags = options.headless ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_PRESENTVSYNC;
    d->renderer_ = SDL_CreateRenderer(d->window_, -1, rflags | SDL_RENDERER_TARGETTEXTURE);
    if (!d->renderer_ && !options.headless) d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!d->renderer_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RenderSetLogicalSize(d->renderer_, cw, ch);
    d->frame_ = DisplayList(options.canvas);
    // The window's own pixel format, where the renderer can draw into it: blending into any other
    // costs a conversion per pixel.
    d->format_ = SDL_GetWindowPixelFormat(d->window_);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(d->renderer_, &info) == 0 && info.num_texture_formats > 0 &&
        std::find(info.texture_formats, info.texture_formats + info.num_texture_formats, d->format_) == info.texture_formats + info.num_texture_formats)
        d->format_ = info.texture_formats[0];
    // Headless, nothing is ever shown: the canvas-sized window is the canvas.
    if (options.headless) return d;
    d->target_ = SDL_CreateTexture(d->renderer_, d->format_, SDL_TEXTUREACCESS_TARGET, cw, ch);
    if (!d->target_) {
        error = std::string("cannot make the canvas texture: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetTextureScaleMode(d->target_, SDL_ScaleModeLinear);
    return d;
}

SdlDisplay::~SdlDisplay() {
    layers_.reset();
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool SdlDisplay::render(World& world, SdlCanvas& canvas, bool force) {
    if (!force && world.visualVersion() == drawnVersion_) return false;
    drawnVersion_ = world.visualVersion();
    if (!layers_ || layersCanvas_ != &canvas) {
        layers_ = std::make_unique<LayeredDrawing>(renderer_, canvas, options_.canvas, format_);
        layers_->setCaching(layerCache_);
        layersCanvas_ = &canvas;
    }
    frame_.ops.clear();
    world.draw(frame_);
    if (overlay) overlay(frame_);
    if (options_.headless) {
        layers_->draw(frame_, nullptr);
    } else {
        // In a window the frame is put together in the window itself: the cached layer scaled to
        // fit, and the live calls over it at the window's own size (a fade's overlay then fills
        // the window's pixels, not the canvas's).
        layers_->setTargetKeepsPixels(false);
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        layers_->draw(frame_, nullptr);
        composed_ = true;
    }
    canvas.endFrame();
    SDL_SetRenderTarget(renderer_, nullptr);
    stale_ = true;
    return true;
}

void SdlDisplay::setLayerCache(bool on) {
    layerCache_ = on;
    if (layers_) layers_->setCaching(on);
}

void SdlDisplay::redrawAll() {
    drawnVersion_ = 0;
    stale_ = true;
    if (layers_) layers_->forget();
}

void SdlDisplay::present() {
    stale_ = false;
    if (options_.headless) return;
    if (!composed_) {
        // Uncovered or resized since the frame was drawn: put it together again.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        if (layers_) layers_->redraw(nullptr);
    }
    SDL_RenderPresent(renderer_);
    composed_ = false;
}

bool SdlDisplay::savePng(const std::string& file, std::string& error) {
    const int w = static_cast<int>(options_.canvas.w), h = static_cast<int>(options_.canvas.h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = std::string("cannot make a picture: ") + SDL_GetError();
        return false;
    }
    // In a window, the frame at the canvas's own size is drawn for the picture alone.
    if (target_ && layers_) layers_->redraw(target_);
    SDL_SetRenderTarget(renderer_, target_);
    const int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch);
    SDL_SetRenderTarget(renderer_, nullptr);
    bool ok = read == 0;
    if (!ok) error = std::string("cannot read the frame: ") + SDL_GetError();
    // The canvas is opaque; the texture's alpha says nothing of what was seen.
    if (ok) {
        auto* p = static_cast<Uint8*>(s->pixels);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) p[y * s->pitch + x * 4 + 3] = 255;
        std::string png, why;
        if (!encodePng(s, kScreenshot, png, why)) {
            error = file + ": cannot make the PNG (" + why + ")";
            ok = false;
        } else if (!writeRegularFile(file, png, why)) {
            error = file + ": cannot write the screenshot (" + why + ")";
            ok = false;
        }
    }
    SDL_FreeSurface(s);
    return ok;
}

bool SdlDisplay::setIcon(const std::string& file, std::string& error) {
    SDL_Surface* icon = IMG_Load(file.c_str());
    if (!icon) {
        error = file + ": cannot read the window's icon (" + IMG_GetError() + ")";
        return false;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
    return true;
}

bool SdlDisplay::fullscreen() const { return !options_.headless && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP; }

bool SdlDisplay::setFullscreen(bool on, std::string& error) {
    if (options_.headless) {
        error = "a headless run has no window to put on the whole screen";
        return false;
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        error = std::string(on ? "cannot play on the whole screen: " : "cannot leave the whole screen: ") + SDL_GetError();
        return false;
    }
    invalidate();
    return true;
}

void SdlDisplay::canvasToWindow(float x, float y, float& wx, float& wy) const {
    int ix = 0, iy = 0;
    SDL_RenderLogicalToWindow(renderer_, x, y, &ix, &iy);
    wx = static_cast<float>(ix);
    wy = static_cast<float>(iy);
}

unsigned SdlDisplay::windowId() const { return SDL_GetWindowID(window_); }

}  // namespace eng
