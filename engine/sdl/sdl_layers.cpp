#include "engine/sdl/sdl_layers.h"

#include <SDL.h>

#include <algorithm>

#include "engine/sdl/sdl_canvas.h"

namespace eng {
namespace {

// How far ahead in the last frame's calls a call is looked for, past calls that went.
constexpr size_t kLookAhead = 16;
// Beyond this many live rectangles, they are merged into the one that holds them all.
constexpr size_t kMostDamage = 16;

bool empty(const Rect& r) { return r.w <= 0 || r.h <= 0; }

Rect hull(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// Live rectangles so far in the drawing order.
struct Damage {
    std::vector<Rect> rects;
    void add(const Rect& r) {
        if (empty(r)) return;
        if (rects.size() < kMostDamage) {
            rects.push_back(r);
            return;
        }
        Rect all = r;
        for (const Rect& d : rects) all = hull(all, d);
        rects.assign(1, all);
    }
    bool hits(const Rect& r) const {
        if (empty(r)) return false;
        return std::any_of(rects.begin(), rects.end(), [&](const Rect& d) { return d.intersects(r); });
    }
};

// An opaque rectangle over the whole canvas hides everything drawn before it.
bool coversAll(const DrawOp& op, Size size) {
    return op.kind == DrawOp::FillRect && op.value == 0 && op.color.a >= 1 && op.rect.x <= 0 && op.rect.y <= 0 &&
           op.rect.x + op.rect.w >= size.w && op.rect.y + op.rect.h >= size.h;
}

// Beyond this many opaque rectangles, later ones are not looked at for what they hide.
constexpr size_t kMostOccluders = 8;

bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w && inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

LayeredDrawing::LayeredDrawing(SDL_Renderer* renderer, SdlCanvas& canvas, Size size, std::uint32_t format)
    : r_(renderer), canvas_(canvas), size_(size), format_(format) {}

LayeredDrawing::~LayeredDrawing() {
    if (layer_) SDL_DestroyTexture(layer_);
}

void LayeredDrawing::setCaching(bool on) {
    caching_ = on;
    dropLayer();
    targetHolds_ = false;
}

void LayeredDrawing::dropLayer() {
    layerValid_ = false;
    canvas_.releaseHold();
}

const Rect& LayeredDrawing::boundsOf(const DisplayList& frame, size_t i) {
    if (!boundsKnown_[i]) {
        bounds_[i] = canvas_.bounds(frame.ops[i]);
        boundsKnown_[i] = 1;
    }
    return bounds_[i];
}

// Whether the frame is the layer's calls, in their order, with live calls among them that no
// later layer call overlaps. Marks the live calls.
bool LayeredDrawing::matchLayer(const DisplayList& frame) {
    const size_t n = frame.ops.size();
    live_.assign(n, 0);
    Damage damage;
    size_t j = 0;
    for (size_t i = 0; i < n; ++i) {
        if (j < layerOps_.size() && frame.ops[i] == layerOps_[j]) {
            if (!damage.rects.empty() && damage.hits(boundsOf(frame, i))) return false;
            ++j;
        } else {
            live_[i] = 1;
            damage.add(boundsOf(frame, i));
        }
    }
    return j == layerOps_.size();
}

// Picks the layer for this frame: the calls it shares with the last frame, less those that come
// after a changed call and overlap it. False when every call changed.
bool LayeredDrawing::chooseLayer(const DisplayList& frame) {
    const size_t n = frame.ops.size(), m = lastOps_.size();
    std::vector<char> changed(n, 1);
    for (size_t i = 0, j = 0; i < n && j < m; ++i) {
        for (size_t k = 0; k < kLookAhead && j + k < m; ++k)
            if (frame.ops[i] == lastOps_[j + k]) {
                changed[i] = 0;
                j += k + 1;
                break;
            }
    }
    live_.assign(n, 0);
    Damage damage;
    size_t count = 0;
    for (size_t i = 0; i < n; ++i) {
        const Rect& b = boundsOf(frame, i);
        if (changed[i]) {
            // A changed call claims its rows across the whole canvas: where it goes next.
            if (!empty(b)) damage.add({0, b.y, size_.w, b.h});
        } else if (damage.rects.empty() || !damage.hits(b)) {
            continue;
        } else {
            damage.add(b);
        }
        live_[i] = 1;
        ++count;
    }
    // Everything changed (a new screen): a layer would hold nothing that lasts.
    if (count == n) return false;
    layerOps_.clear();
    for (size_t i = 0; i < n; ++i)
        if (!live_[i]) layerOps_.push_back(frame.ops[i]);
    return true;
}

void LayeredDrawing::drawFull(const DisplayList& frame, SDL_Texture* target) {
    SDL_SetRenderTarget(r_, target);
    size_t first = 0;
    for (size_t i = frame.ops.size(); i-- > 0;)
        if (coversAll(frame.ops[i], size_)) {
            first = i;
            break;
        }
    if (frame.ops.empty() || !coversAll(frame.ops[first], size_)) {
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        SDL_RenderClear(r_);
    }
    // A picture wholly under opaque pixels drawn after it is not drawn, so not decoded either,
    // until it shows (the room behind a window that covers it).
    std::vector<Rect> occluders;
    hidden_.assign(frame.ops.size(), 0);
    for (size_t i = frame.ops.size(); i-- > first;) {
        const DrawOp& op = frame.ops[i];
        if (op.kind == DrawOp::Picture && !occluders.empty()) {
            const Rect b = canvas_.bounds(op);
            if (std::any_of(occluders.begin(), occluders.end(), [&](const Rect& o) { return inside(b, o); })) {
                hidden_[i] = 1;
                continue;
            }
        }
        if (occluders.size() >= kMostOccluders || (op.kind != DrawOp::FillRect && op.kind != DrawOp::Picture)) continue;
        if (const Rect o = canvas_.opaqueArea(op); !empty(o)) occluders.push_back(o);
    }
    for (size_t i = first; i < frame.ops.size(); ++i)
        if (!hidden_[i]) DisplayList::play(frame.ops[i], canvas_);
}

void LayeredDrawing::drawLive(const DisplayList& frame) {
    for (size_t i = 0; i < frame.ops.size(); ++i)
        if (live_[i]) DisplayList::play(frame.ops[i], canvas_);
}

void LayeredDrawing::draw(const DisplayList& frame, SDL_Texture* target) {
    liveCount_ = 0;
    if (!caching_) {
        drawFull(frame, target);
        last_ = Last::Full;
        lastOps_ = frame.ops;
        dropLayer();
        return;
    }
    if (keeps_ && targetHolds_ && frame.ops == lastOps_) {
        last_ = Last::Nothing;
        return;
    }
    bounds_.assign(frame.ops.size(), {});
    boundsKnown_.assign(frame.ops.size(), 0);
    bool layered = false;
    if (layerValid_ && matchLayer(frame)) {
        last_ = Last::Layer;
        layered = true;
    } else {
        bool chosen = !lastOps_.empty() && chooseLayer(frame);
        if (!chosen && !keeps_) {
            // Nothing to go by, or everything changed: the layer holds the whole frame.
            live_.assign(frame.ops.size(), 0);
            layerOps_ = frame.ops;
            chosen = true;
        }
        if (chosen && !layer_) {
            layer_ = SDL_CreateTexture(r_, format_, SDL_TEXTUREACCESS_TARGET, static_cast<int>(size_.w), static_cast<int>(size_.h));
            if (layer_) SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
        }
        if (chosen && layer_) {
            DisplayList layer(size_);
            layer.ops = layerOps_;
            // The pictures and texts the layer is drawn from stay cached while it lasts.
            canvas_.beginHold();
            drawFull(layer, layer_);
            canvas_.endHold();
            last_ = Last::NewLayer;
            layered = layerValid_ = true;
        }
    }
    lastOps_ = frame.ops;
    if (layered) {
        SDL_SetRenderTarget(r_, target);
        SDL_RenderCopy(r_, layer_, nullptr, nullptr);
        drawLive(frame);
        liveCount_ = static_cast<size_t>(std::count(live_.begin(), live_.end(), 1));
    } else {
        dropLayer();
        drawFull(frame, target);
        last_ = Last::Full;
    }
    targetHolds_ = keeps_;
}

void LayeredDrawing::redraw(SDL_Texture* target) {
    DisplayList last(size_);
    last.ops = lastOps_;
    if (!layerValid_) {
        drawFull(last, target);
        return;
    }
    SDL_SetRenderTarget(r_, target);
    SDL_RenderCopy(r_, layer_, nullptr, nullptr);
    if (live_.size() == lastOps_.size()) drawLive(last);
}

}  // namespace eng
