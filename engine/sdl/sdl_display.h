#pragma once
// The desktop window. The world is drawn at the canvas's size (1080 x 1920) into a cached layer,
// which is shown scaled to fit the window and letterboxed, with whatever changes from frame to frame
// (a fade's overlay) drawn over it at the window's size; the picture keeps its shape at any window
// size, and a screenshot is always the whole canvas at full size.
//
// A headless display uses SDL's offscreen video driver and the software renderer, and draws straight
// into its canvas-sized window, which is never shown: everything draws exactly as it would on the
// screen. Both draw in the window's own pixel format, and through LayeredDrawing, so a frame in
// which only an overlay or one moving part changed redraws only that.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/canvas.h"
#include "engine/core/geometry.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class World;
class SdlCanvas;
class LayeredDrawing;

// SDL and its image and font libraries, up for the life of this object.
class SdlSession {
public:
    // Headless: offscreen video, software drawing, the dummy sound driver. Otherwise a display has
    // to open: SDL's invisible fallbacks (offscreen, dummy) are refused unless SDL_VIDEODRIVER names
    // one, with the one line "no display: ...; use --headless to run without a window".
    explicit SdlSession(bool headless);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    std::string error_;
    int inited_ = 0;
};

struct DisplayOptions {
    bool headless = false;
    bool fullscreen = false;
    Size canvas{1080, 1920};
    std::string title = "Keyhole Hours";
};

class SdlDisplay {
public:
    // Null with `error` set when no window can be made.
    static std::unique_ptr<SdlDisplay> open(const DisplayOptions& options, std::string& error);
    ~SdlDisplay();
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    bool headless() const { return options_.headless; }
    Size canvasSize() const { return options_.canvas; }

    // Draws the world into the canvas texture when something visible changed since the last drawing
    // (or always, with `force`), then `overlay` over it; returns whether it drew.
    bool render(World& world, SdlCanvas& canvas, bool force = false);
    // What the app shows over the game, above even the fade (the ad networks' own views).
    std::function<void(Canvas&)> overlay;
    // Off: every frame is drawn in full, without the cached layer (for comparing the two).
    void setLayerCache(bool on);
    LayeredDrawing* layers() const { return layers_.get(); }
    std::uint32_t pixelFormat() const { return format_; }
    // Which renderer the window draws with, and why (renderer_choice.h); empty headless.
    const std::string& rendererChoice() const { return rendererChoice_; }
    // Shows the canvas texture in the window (not headless). Also needed after the window was
    // uncovered or resized: see `invalidate`.
    void present();
    void invalidate() {
        stale_ = true;
        composed_ = false;
    }
    // The canvas texture's contents were lost (the graphics device was reset): draw it all again.
    void redrawAll();
    bool stale() const { return stale_; }

    // Saves the canvas texture as a PNG; false with `error` set when it cannot (the file must be a
    // regular file or not there yet; a failed write is reported, a full disk too).
    bool savePng(const std::string& file, std::string& error);

    // Gives the window the picture at `file` (any format SDL_image reads, SVG too) as its icon;
    // false with `error` set when the picture cannot be read.
    bool setIcon(const std::string& file, std::string& error);

    // Desktop full screen (the picture letterboxed in it), or the window again; false with `error`
    // set when the window cannot change (or there is none: headless).
    bool fullscreen() const;
    bool setFullscreen(bool on, std::string& error);

    // Where a canvas point lies in the window, for input that a replay makes up.
    void canvasToWindow(float x, float y, float& wx, float& wy) const;
    unsigned windowId() const;

private:
    SdlDisplay() = default;
    DisplayOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;
    std::uint32_t format_ = 0;
    std::string rendererChoice_;
    std::unique_ptr<LayeredDrawing> layers_;
    const SdlCanvas* layersCanvas_ = nullptr;
    bool layerCache_ = true;
    bool composed_ = false;  // the window's back buffer holds the frame last drawn
    DisplayList frame_;
    unsigned long long drawnVersion_ = 0;
    bool stale_ = true;
};

}  // namespace eng
