#pragma once
// Draws a frame's calls (a DisplayList) so that a frame costs what changed in it.
//
// The calls that did not change from one frame to the next are drawn once into a cached layer, a
// canvas-sized texture; a later frame copies that layer and draws over it only the calls that are
// not in it (the fade's overlay, a sliding window, a blinking picture). That is exact as long as
// no cached call comes, in drawing order, after a live call whose pixels it overlaps: then drawing
// the live calls last changes nothing. Each frame checks it, against the pixels every call can
// touch (SdlCanvas::bounds), and builds the layer again when it does not hold. Live calls also
// take with them the later calls that overlap them, so the layer is chosen to last: a changed
// call claims its whole band of rows, as a window sliding sideways will.
//
// A frame whose calls are the same as the last one's draws nothing: its pixels are already there.
// Without the cache (`setCaching(false)`) every frame is drawn in full, call by call, less the
// pictures wholly under opaque pixels drawn after them (SdlCanvas::opaqueArea).
//
// The pictures and texts the layer was drawn from are held in the canvas's cache while the layer
// lasts (SdlCanvas::beginHold), so rebuilding it never decodes them again.

#include <cstdint>
#include <vector>

#include "engine/core/canvas.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class SdlCanvas;

class LayeredDrawing {
public:
    // `format`: the pixel format of the targets it will draw into (the layer is made in it, so
    // copying it is a plain copy of bytes).
    LayeredDrawing(SDL_Renderer* renderer, SdlCanvas& canvas, Size size, std::uint32_t format);
    ~LayeredDrawing();
    LayeredDrawing(const LayeredDrawing&) = delete;
    LayeredDrawing& operator=(const LayeredDrawing&) = delete;

    void setCaching(bool on);
    // A target that keeps no pixels from one frame to the next (a window's back buffer, drawn at
    // the window's size): every frame is drawn as the layer and the live calls over it, with the
    // layer holding everything when nothing is live, so the canvas is always drawn at its own
    // size and only the live calls at the window's.
    void setTargetKeepsPixels(bool keeps) { keeps_ = keeps; }
    bool caching() const { return caching_; }
    // Draws the frame into `target` (null: the renderer's own), which must still hold the last
    // frame this drew there unless `forget` was called since.
    void draw(const DisplayList& frame, SDL_Texture* target);
    // Draws the last frame again, the same way, into `target` (a canvas-sized texture for a
    // screenshot, or a window's back buffer after it was uncovered).
    void redraw(SDL_Texture* target);
    // The target's pixels were drawn over by something else: the next frame is drawn again (from
    // the layer, where it holds).
    void forgetTarget() { targetHolds_ = false; }
    // The target's pixels (and the layer's) were lost or drawn over by something else.
    void forget() {
        targetHolds_ = false;
        layerValid_ = false;
    }

    // What the last frame did, for tests and benchmarks.
    enum class Last { Nothing, Full, NewLayer, Layer };
    Last last() const { return last_; }
    size_t liveCalls() const { return liveCount_; }

private:
    void dropLayer();
    bool matchLayer(const DisplayList& frame);
    bool chooseLayer(const DisplayList& frame);
    void drawFull(const DisplayList& frame, SDL_Texture* target);
    void drawLive(const DisplayList& frame);
    const Rect& boundsOf(const DisplayList& frame, size_t i);

    SDL_Renderer* r_;
    SdlCanvas& canvas_;
    Size size_;
    std::uint32_t format_;
    SDL_Texture* layer_ = nullptr;
    bool caching_ = true;
    bool keeps_ = true;
    bool targetHolds_ = false;
    bool layerValid_ = false;
    std::vector<DrawOp> layerOps_;  // the calls the layer holds, in order
    std::vector<DrawOp> lastOps_;   // the calls of the frame last drawn
    std::vector<char> live_;        // per call of the frame: drawn over the layer
    std::vector<Rect> bounds_;
    std::vector<char> boundsKnown_;
    std::vector<char> hidden_;      // per call drawn in full: under opaque pixels drawn after it
    size_t liveCount_ = 0;
    Last last_ = Last::Nothing;
};

}  // namespace eng
