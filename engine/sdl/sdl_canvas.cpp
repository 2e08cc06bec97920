#include "engine/sdl/sdl_canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Kept rendered texts: a room's worth of labels and then some; the oldest go first.
constexpr size_t kTextCacheLimit = 512;

Uint8 byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void tint(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, byte(c.r), byte(c.g), byte(c.b));
    SDL_SetTextureAlphaMod(t, byte(c.a));
}

SDL_FRect toSdl(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// The first file under `dir` (searched to a few levels) whose name is one of `names`.
std::string searchFonts(const fs::path& dir, const std::vector<std::string>& names) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return {};
    fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (it.depth() > 4) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string name = it->path().filename().string();
        if (std::find(names.begin(), names.end(), name) != names.end() && isFile(it->path())) return it->path().string();
    }
    return {};
}

// Decodes one UTF-8 sequence at `i`, moving `i` past it; malformed bytes read as U+FFFD.
Uint32 nextCodepoint(const std::string& s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    Uint32 cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (; extra > 0; --extra) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

}  // namespace

FontChoice findFont() {
    static const std::vector<std::string> cjkNames = {"NotoSansCJK-Regular.ttc", "NotoSansCJKjp-Regular.otf", "NotoSansCJK-Regular.otf"};
    static const std::vector<std::string> fallbackNames = {"DejaVuSans.ttf"};
    const std::string usual = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    if (isFile(usual)) return {usual, true};
    std::vector<fs::path> dirs = {"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) dirs.push_back(fs::path(xdg) / "fonts");
    else if (const char* home = std::getenv("HOME"); home && *home) dirs.push_back(fs::path(home) / ".local/share/fonts");
    for (const auto& d : dirs)
        if (auto p = searchFonts(d, cjkNames); !p.empty()) return {p, true};
    if (isFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", false};
    for (const auto& d : dirs)
        if (auto p = searchFonts(d, fallbackNames); !p.empty()) return {p, false};
    return {};
}

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, Size size, std::string contentDir, Log& log)
    : r_(renderer), size_(size), contentDir_(std::move(contentDir)), log_(log), fontChoice_(findFont()) {
    if (fontChoice_.path.empty()) {
        log_.error("no font found (install fonts-noto-cjk): text is drawn as boxes");
    } else {
        font_ = TTF_OpenFont(fontChoice_.path.c_str(), 48);
        if (!font_) log_.error(fontChoice_.path + ": cannot open font (" + TTF_GetError() + "): text is drawn as boxes");
        else if (!fontChoice_.cjk)
            log_.error("Noto Sans CJK not found (install fonts-noto-cjk): using " + fontChoice_.path + ", which has no Japanese or Korean");
    }

    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    // A white pixel for rotated rectangles, a soft-edged disc for ellipses; both tinted when drawn.
    SDL_Surface* px = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(px, nullptr, SDL_MapRGBA(px->format, 255, 255, 255, 255));
    white_ = SDL_CreateTextureFromSurface(r_, px);
    SDL_FreeSurface(px);
    SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);

    constexpr int d = 256;
    SDL_Surface* disc = SDL_CreateRGBSurfaceWithFormat(0, d, d, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<Uint8*>(disc->pixels);
    for (int y = 0; y < d; ++y)
        for (int x = 0; x < d; ++x) {
            const float dx = x + 0.5f - d / 2.0f, dy = y + 0.5f - d / 2.0f;
            const float edge = d / 2.0f - std::sqrt(dx * dx + dy * dy);
            Uint8* p = pixels + y * disc->pitch + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = byte(edge + 0.5f);
        }
    disc_ = SDL_CreateTextureFromSurface(r_, disc);
    SDL_FreeSurface(disc);
    SDL_SetTextureBlendMode(disc_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(disc_, SDL_ScaleModeLinear);
}

SdlCanvas::~SdlCanvas() {
    for (auto& [_, t] : pictures_)
        if (t) SDL_DestroyTexture(t);
    for (auto& [_, e] : texts_) SDL_DestroyTexture(e.tex);
    for (auto& [_, u] : uploads_) SDL_DestroyTexture(u.tex);
    if (white_) SDL_DestroyTexture(white_);
    if (disc_) SDL_DestroyTexture(disc_);
    if (font_) TTF_CloseFont(font_);
}

void SdlCanvas::fillRect(const Rect& r, Color c, float rotationDeg) {
    if (rotationDeg != 0) {
        tint(white_, c);
        const SDL_FRect dst = toSdl(r);
        SDL_RenderCopyExF(r_, white_, nullptr, &dst, -rotationDeg, nullptr, SDL_FLIP_NONE);
        return;
    }
    // Opaque fills skip blending: the software renderer then fills whole rows at once.
    SDL_SetRenderDrawBlendMode(r_, c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    const SDL_FRect dst = toSdl(r);
    SDL_RenderFillRectF(r_, &dst);
}

void SdlCanvas::fillEllipse(const Rect& r, Color c) {
    tint(disc_, c);
    const SDL_FRect dst = toSdl(r);
    SDL_RenderCopyF(r_, disc_, nullptr, &dst);
}

void SdlCanvas::outlineRect(const Rect& r, Color c, float thickness) {
    const float t = std::clamp(thickness, 0.0f, std::min(r.w, r.h) / 2);
    if (t <= 0) return;
    fillRect({r.x, r.y, r.w, t}, c);
    fillRect({r.x, r.y + r.h - t, r.w, t}, c);
    fillRect({r.x, r.y + t, t, r.h - 2 * t}, c);
    fillRect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
}

void SdlCanvas::quad(const float xs[4], const float ys[4], Color c) {
    const SDL_Color col{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{xs[i], ys[i]}, col, {0, 0}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r_, nullptr, v, 4, idx, 6);
}

void SdlCanvas::line(float x1, float y1, float x2, float y2, Color c, float thickness) {
    const float dx = x2 - x1, dy = y2 - y1;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0 || thickness <= 0) return;
    const float nx = -dy / len * thickness / 2, ny = dx / len * thickness / 2;
    const float xs[4] = {x1 + nx, x2 + nx, x2 - nx, x1 - nx};
    const float ys[4] = {y1 + ny, y2 + ny, y2 - ny, y1 - ny};
    quad(xs, ys, c);
}

SDL_Texture* SdlCanvas::pictureTexture(const std::string& file) {
    if (auto it = pictures_.find(file); it != pictures_.end()) return it->second;
    const std::string path = contentDir_ + "/" + file;
    SDL_Texture* t = nullptr;
    if (!isFile(path)) {
        log_.error(path + ": no such picture (drawn as a placeholder)");
    } else if (!(t = IMG_LoadTexture(r_, path.c_str()))) {
        log_.error(path + ": cannot read picture (" + IMG_GetError() + "), drawn as a placeholder");
    } else {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    pictures_[file] = t;
    return t;
}

void SdlCanvas::placeholder(const Rect& r) {
    fillRect(r, {1, 0, 1, 1});
    const float t = std::max(2.0f, std::min(r.w, r.h) / 20);
    outlineRect(r, {0, 0, 0, 1}, t);
    line(r.x, r.y, r.x + r.w, r.y + r.h, {0, 0, 0, 1}, t);
    line(r.x + r.w, r.y, r.x, r.y + r.h, {0, 0, 0, 1}, t);
}

void SdlCanvas::picture(const std::string& file, const Rect& r, Color tintColor, float rotationDeg) {
    SDL_Texture* t = pictureTexture(file);
    if (!t) {
        placeholder(r);
        return;
    }
    tint(t, tintColor);
    const SDL_FRect dst = toSdl(r);
    if (rotationDeg != 0) SDL_RenderCopyExF(r_, t, nullptr, &dst, -rotationDeg, nullptr, SDL_FLIP_NONE);
    else SDL_RenderCopyF(r_, t, nullptr, &dst);
}

void SdlCanvas::checkGlyphs(const std::string& utf8) {
    if (!font_ || !glyphChecked_.insert(utf8).second) return;
    for (size_t i = 0; i < utf8.size();) {
        const Uint32 cp = nextCodepoint(utf8, i);
        if (cp < 0x20 || cp == 0xFFFD) continue;
        if (!TTF_GlyphIsProvided32(font_, cp)) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
            log_.error(fontChoice_.path + ": no glyph for " + hex + " in text '" + utf8 + "'");
            return;
        }
    }
}

const SdlCanvas::TextEntry* SdlCanvas::textTexture(const std::string& utf8, int px, int wrap, Align align) {
    std::string key = utf8;
    key += '\x1f';
    key += std::to_string(px) + ':' + std::to_string(wrap) + ':' + std::to_string(static_cast<int>(align));
    if (auto it = texts_.find(key); it != texts_.end()) {
        textOrder_.splice(textOrder_.begin(), textOrder_, it->second.lru);
        return &it->second;
    }
    checkGlyphs(utf8);
    TTF_SetFontSize(font_, px);
    TTF_SetFontWrappedAlign(font_, align == Align::Left ? TTF_WRAPPED_ALIGN_LEFT
                                   : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font_, utf8.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap));
    if (!s) return nullptr;  // nothing to show (only spaces)
    TextEntry e;
    e.tex = SDL_CreateTextureFromSurface(r_, s);
    e.w = s->w;
    e.h = s->h;
    SDL_FreeSurface(s);
    if (!e.tex) return nullptr;
    SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.tex, SDL_ScaleModeLinear);
    textOrder_.push_front(key);
    e.lru = textOrder_.begin();
    return &texts_.emplace(std::move(key), e).first->second;
}

void SdlCanvas::text(const std::string& utf8, const Rect& r, float fontSize, Color c, Align align) {
    if (utf8.empty() || c.a <= 0) return;
    if (!font_) {
        outlineRect(r, c, 2);
        return;
    }
    const int px = std::clamp(static_cast<int>(std::lround(fontSize)), 1, 1000);
    const int wrap = std::max(0, static_cast<int>(r.w));
    const TextEntry* e = textTexture(utf8, px, wrap, align);
    if (!e) return;
    // A word longer than the rectangle cannot wrap: shrink the whole text to fit its width.
    const float scale = (r.w > 0 && e->w > r.w) ? r.w / static_cast<float>(e->w) : 1.0f;
    const float w = e->w * scale, h = e->h * scale;
    const float x = align == Align::Left ? r.x : align == Align::Right ? r.x + r.w - w : r.x + (r.w - w) / 2;
    tint(e->tex, c);
    if (scale == 1.0f) {
        // At its own size, on whole pixels: the renderer copies it straight, without filtering.
        const SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(r.y + (r.h - h) / 2)), e->w, e->h};
        SDL_RenderCopy(r_, e->tex, nullptr, &dst);
        return;
    }
    const SDL_FRect dst{x, r.y + (r.h - h) / 2, w, h};
    SDL_RenderCopyF(r_, e->tex, nullptr, &dst);
}

void SdlCanvas::texture(const Texture& t, const Rect& r, Color tintColor) {
    // An opaque texture tinted black shows nothing of its pixels: it is a black rectangle at the
    // tint's alpha (the fade's overlay). Filling is far cheaper than stretching a texture.
    if (!t.hasAlpha() && tintColor.r == 0 && tintColor.g == 0 && tintColor.b == 0) {
        fillRect(r, tintColor);
        return;
    }
    Uploaded& u = uploads_[&t];
    if (u.tex && (u.w != t.width() || u.h != t.height())) {
        SDL_DestroyTexture(u.tex);
        u.tex = nullptr;
    }
    if (!u.tex) {
        u.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, t.width(), t.height());
        if (!u.tex) {
            uploads_.erase(&t);
            log_.error(std::string("cannot make a texture: ") + SDL_GetError());
            return;
        }
        u.w = t.width();
        u.h = t.height();
        u.version = t.version() + 1;  // forces the first upload
        SDL_SetTextureBlendMode(u.tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(u.tex, SDL_ScaleModeLinear);
    }
    if (u.version != t.version()) {
        SDL_UpdateTexture(u.tex, nullptr, t.rgba().data(), t.width() * 4);
        u.version = t.version();
    }
    u.used = true;
    tint(u.tex, tintColor);
    const SDL_FRect dst = toSdl(r);
    SDL_RenderCopyF(r_, u.tex, nullptr, &dst);
}

void SdlCanvas::endFrame() {
    // A texture not drawn in this frame may have been freed; its address could come back as another.
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (!it->second.used) {
            SDL_DestroyTexture(it->second.tex);
            it = uploads_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
    while (texts_.size() > kTextCacheLimit) {
        auto it = texts_.find(textOrder_.back());
        SDL_DestroyTexture(it->second.tex);
        texts_.erase(it);
        textOrder_.pop_back();
    }
}

}  // namespace eng
