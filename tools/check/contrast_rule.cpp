#include "tools/check/contrast_rule.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/sdl/sdl_canvas.h"
#include "engine/ui/text.h"

namespace tools {
namespace {

float channel(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float luminance(eng::Color c) { return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b); }

// A pixel the letters cover at least half of is a letter's, not the soft edge of one.
constexpr Uint8 kLetterCover = 128;

std::string ratioText(float v) {
    char s[16];
    std::snprintf(s, sizeof s, "%.1f", v);
    return s;
}

}  // namespace

float contrastRatio(eng::Color a, eng::Color b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::optional<std::string> judgeText(float fontUnits, float contrast, eng::Color colour) {
    if (fontUnits < kMinTextUnits)
        return "is written " + std::to_string(static_cast<int>(fontUnits)) + " units high, under the " + std::to_string(static_cast<int>(kMinTextUnits)) +
               " a phone player can read";
    const float least = fontUnits >= kLargeTextUnits ? kLargeTextContrast : kTextContrast;
    if (colour.a > 0 && contrast < least)
        return "reads at " + ratioText(contrast) + " : 1 against what is drawn behind it, under " + ratioText(least) + " : 1";
    return std::nullopt;
}

// The desktop's own canvas, so pictures are decoded and drawn as the game draws them; texts are
// left out while the scene is drawn, since they are what is judged.
class Backdrop::TextlessCanvas : public eng::SdlCanvas {
public:
    using SdlCanvas::SdlCanvas;
    // What it writes: every text, or only the one drawn at this box (the rest are left out).
    bool writesAll = false;
    const eng::Rect* only = nullptr;

    void text(const std::string& utf8, const eng::Rect& r, float size, eng::Color c, eng::Align align) override {
        if (writes(r)) SdlCanvas::text(utf8, r, size, c, align);
    }
    void underlinedText(const std::string& utf8, const eng::Rect& r, float size, eng::Color c, eng::Align align) override {
        if (writes(r)) SdlCanvas::underlinedText(utf8, r, size, c, align);
    }

private:
    bool writes(const eng::Rect& r) const {
        return writesAll || (only && r.x == only->x && r.y == only->y && r.w == only->w && r.h == only->h);
    }
};

Backdrop::Backdrop(const std::string& contentDir, eng::Size canvas, eng::Log& log) {
    const int w = static_cast<int>(canvas.w), h = static_cast<int>(canvas.h);
    scene_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    letters_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    written_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!scene_ || !letters_ || !written_) return;
    sceneRenderer_ = SDL_CreateSoftwareRenderer(scene_);
    lettersRenderer_ = SDL_CreateSoftwareRenderer(letters_);
    if (!sceneRenderer_ || !lettersRenderer_) return;
    sceneCanvas_ = std::make_unique<TextlessCanvas>(sceneRenderer_, canvas, contentDir, log);
    lettersCanvas_ = std::make_unique<TextlessCanvas>(lettersRenderer_, canvas, contentDir, log);
    lettersCanvas_->writesAll = true;
}

Backdrop::~Backdrop() {
    sceneCanvas_.reset();
    lettersCanvas_.reset();
    for (SDL_Renderer* r : {sceneRenderer_, lettersRenderer_})
        if (r) SDL_DestroyRenderer(r);
    for (SDL_Surface* s : {scene_, letters_, written_})
        if (s) SDL_FreeSurface(s);
}

float Backdrop::contrastOf(eng::World& world, eng::Text& text) {
    const eng::Rect box = text.object().screenRect();
    auto drawScene = [&](SDL_Surface* into, const eng::Rect* withText) {
        SDL_SetRenderDrawColor(sceneRenderer_, 0, 0, 0, 255);
        SDL_RenderClear(sceneRenderer_);
        sceneCanvas_->only = withText;
        world.draw(*sceneCanvas_);
        sceneCanvas_->only = nullptr;
        SDL_RenderFlush(sceneRenderer_);
        sceneCanvas_->endFrame();
        if (into) SDL_BlitSurface(scene_, nullptr, into, nullptr);
    };
    // The scene with this one text where it stands (what lies over it drawn over it), then without.
    drawScene(written_, &box);
    drawScene(nullptr, nullptr);
    // The text alone on nothing: its alpha is how much of each pixel its letters cover.
    SDL_SetRenderDrawColor(lettersRenderer_, 0, 0, 0, 0);
    SDL_RenderClear(lettersRenderer_);
    text.draw(*lettersCanvas_, box);
    SDL_RenderFlush(lettersRenderer_);
    lettersCanvas_->endFrame();

    const eng::Color colour = text.color;
    std::vector<float> ratios;
    const int x0 = std::max(0, static_cast<int>(box.x)), y0 = std::max(0, static_cast<int>(box.y));
    const int x1 = std::min(scene_->w, static_cast<int>(std::ceil(box.x + box.w))), y1 = std::min(scene_->h, static_cast<int>(std::ceil(box.y + box.h)));
    for (int y = y0; y < y1; ++y) {
        const auto* under = static_cast<const Uint8*>(scene_->pixels) + static_cast<size_t>(y) * scene_->pitch;
        const auto* letter = static_cast<const Uint8*>(letters_->pixels) + static_cast<size_t>(y) * letters_->pitch;
        const auto* shown = static_cast<const Uint8*>(written_->pixels) + static_cast<size_t>(y) * written_->pitch;
        for (int x = x0; x < x1; ++x) {
            if (letter[4 * x + 3] < kLetterCover) continue;
            const Uint8* p = under + 4 * x;
            // A letter under something drawn over it (a cover, a window) is not seen at all.
            if (std::equal(p, p + 3, shown + 4 * x)) continue;
            const eng::Color behind{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
            const eng::Color ink{colour.r * colour.a + behind.r * (1 - colour.a), colour.g * colour.a + behind.g * (1 - colour.a),
                                 colour.b * colour.a + behind.b * (1 - colour.a), 1};
            ratios.push_back(contrastRatio(ink, behind));
        }
    }
    if (ratios.empty()) return kNothingWritten;
    const size_t k = static_cast<size_t>((1 - kContrastShare) * static_cast<float>(ratios.size()));
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<long>(k), ratios.end());
    return ratios[k];
}

}  // namespace tools
