#include "engine/sdl/sdl_canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/asset_list.h"
#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/platform/countries.h"
#include "engine/sdl/asset_check.h"
#include "engine/sdl/picture_decoder.h"
#include "engine/sdl/stderr_capture.h"
#include "engine/sdl/text_lines.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

Uint8 byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void tint(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, byte(c.r), byte(c.g), byte(c.b));
    SDL_SetTextureAlphaMod(t, byte(c.a));
}

SDL_FRect toSdl(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

// A rectangle grown by `m` on every side and rounded out to whole pixels.
Rect grown(const Rect& r, float m) {
    const float x0 = std::floor(r.x - m), y0 = std::floor(r.y - m);
    return {x0, y0, std::ceil(r.x + r.w + m) - x0, std::ceil(r.y + r.h + m) - y0};
}

// What a rectangle turned about its centre can cover: the square around its circumscribed circle.
Rect turned(const Rect& r, float degrees) {
    if (degrees == 0) return r;
    const float half = std::sqrt(r.w * r.w + r.h * r.h) / 2;
    return {r.centreX() - half, r.centreY() - half, 2 * half, 2 * half};
}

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
    : r_(renderer), size_(size), folders_(std::move(contentDir), {Countries::kFlagFolder}), log_(log) {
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
    for (auto& [_, e] : pictures_) SDL_DestroyTexture(e.tex);
    for (auto& [_, e] : texts_) SDL_DestroyTexture(e.tex);
    for (auto& [_, u] : uploads_) SDL_DestroyTexture(u.tex);
    if (white_) SDL_DestroyTexture(white_);
    if (disc_) SDL_DestroyTexture(disc_);
    if (font_) TTF_CloseFont(font_);
    if (fontMap_) ::munmap(fontMap_, fontMapSize_);
}

const FontChoice& SdlCanvas::font() {
    openFont();
    return fontChoice_;
}

// Looked for and opened once, when the first text needs it.
bool SdlCanvas::openFont() {
    if (fontLooked_) return font_ != nullptr;
    fontLooked_ = true;
    fontChoice_ = findFont();
    if (fontChoice_.path.empty()) {
        log_.error("no font found (install fonts-noto-cjk): text is drawn as boxes");
        return false;
    }
    // Read from a mapping of the file: through a file stream, FreeType seeks and reads the
    // 20 MB collection a few bytes at a time (thousands of system calls for one screen's texts).
    if (int fd = ::open(fontChoice_.path.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_size > 0) {
            void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) {
                fontMap_ = p;
                fontMapSize_ = static_cast<size_t>(st.st_size);
            }
        }
        ::close(fd);
    }
    font_ = fontMap_ ? TTF_OpenFontRW(SDL_RWFromConstMem(fontMap_, static_cast<int>(fontMapSize_)), 1, 48)
                     : TTF_OpenFont(fontChoice_.path.c_str(), 48);
    if (!font_) {
        log_.error(fontChoice_.path + ": cannot open font (" + TTF_GetError() + "): text is drawn as boxes");
        return false;
    }
    fontPx_ = 48;
    if (!fontChoice_.cjk)
        log_.error("Noto Sans CJK not found (install fonts-noto-cjk): using " + fontChoice_.path + ", which has no Japanese or Korean");
    return true;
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

// ---------------------------------------------------------------- the cache of pictures and texts

SdlCanvas::Cached* SdlCanvas::remember(std::unordered_map<std::string, Cached>& map, std::string key, SDL_Texture* tex, int w, int h) {
    Cached e;
    e.tex = tex;
    e.w = w;
    e.h = h;
    e.bytes = static_cast<size_t>(w) * h * 4;
    e.drawn = frame_;
    if (holding_) e.held = holdGeneration_;
    order_.push_front((&map == &pictures_ ? 'p' : 't') + key);
    e.lru = order_.begin();
    cacheBytes_ += e.bytes;
    return &map.insert_or_assign(std::move(key), e).first->second;
}

void SdlCanvas::touch(Cached& e) {
    e.drawn = frame_;
    if (holding_) e.held = holdGeneration_;
    order_.splice(order_.begin(), order_, e.lru);
}

void SdlCanvas::beginHold() {
    ++holdGeneration_;
    holding_ = true;
}

void SdlCanvas::releaseHold() {
    ++holdGeneration_;
    holding_ = false;
}

void SdlCanvas::evict() {
    // What the cached layer holds stays: dropping it only means decoding it again when the layer
    // is next rebuilt. The bound applies to the rest.
    size_t held = 0;
    for (const auto* map : {&pictures_, &texts_})
        for (const auto& [_, e] : *map) held += isHeld(e) ? e.bytes : 0;
    // What this frame drew stays, even over the bound: the renderer may still be using it.
    for (auto at = order_.end(); cacheBytes_ - held > cacheLimit_ && at != order_.begin();) {
        --at;
        auto& map = (*at)[0] == 'p' ? pictures_ : texts_;
        auto it = map.find(at->substr(1));
        if (isHeld(it->second)) continue;
        if (it->second.drawn >= frame_) break;
        SDL_DestroyTexture(it->second.tex);
        cacheBytes_ -= it->second.bytes;
        map.erase(it);
        at = order_.erase(at);
    }
}

bool SdlCanvas::pictureReadable(const std::string& file) {
    if (auto it = readable_.find(file); it != readable_.end()) return it->second;
    const AssetPath where = folders_.resolve(file);
    bool ok = false;
    if (!where.problem.empty()) {
        log_.error(where.shown + ": cannot read picture (" + where.problem + "), drawn as a placeholder");
    } else if (!isFile(where.file)) {
        log_.error(where.shown + ": no such picture (drawn as a placeholder)");
    } else {
        // Its header says what it is and how large it claims to be, before any decoder sees it.
        const PictureCheck check = checkPictureFile(where.file);
        ok = check.problem.empty();
        if (!ok) log_.error(where.shown + ": cannot read picture (" + check.problem + "), drawn as a placeholder");
        else declared_[file] = {check.kind, check.width, check.height, where};
    }
    readable_[file] = ok;
    return ok;
}

namespace {

// The size to decode an SVG at: the size it is drawn at, within the most pixels a picture may have.
// (SDL_image keeps the picture's own shape within it, so a picture drawn out of its shape is
// stretched on one side, as a bitmap would be.)
std::pair<int, int> svgDecodeSize(int dw, int dh) {
    const double over = std::max(dw, dh) / static_cast<double>(kMaxPictureSide);
    if (over <= 1) return {dw, dh};
    return {std::max(1, static_cast<int>(dw / over)), std::max(1, static_cast<int>(dh / over))};
}

// Where a decoded picture is wholly opaque, in its own pixels: the rows around its middle row
// that are opaque over the run of opaque pixels through its middle. The whole picture when it has
// no alpha; empty when its middle is see-through. (A window with rounded, shadowed corners is
// opaque inside them.)
Rect opaqueCoreOf(SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    if (f->Amask == 0 && SDL_HasColorKey(s) == SDL_FALSE && f->palette == nullptr) return {0, 0, static_cast<float>(s->w), static_cast<float>(s->h)};
    if (f->BytesPerPixel != 4 || f->Amask == 0 || s->w == 0 || s->h == 0 || SDL_MUSTLOCK(s)) return {};
    const auto opaque = [&](int x, int y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
        return (row[x] & f->Amask) == f->Amask;
    };
    const int my = s->h / 2;
    int x0 = s->w / 2, x1 = x0;
    if (!opaque(x0, my)) return {};
    while (x0 > 0 && opaque(x0 - 1, my)) --x0;
    while (x1 + 1 < s->w && opaque(x1 + 1, my)) ++x1;
    const auto rowOpaque = [&](int y) {
        for (int x = x0; x <= x1; ++x)
            if (!opaque(x, y)) return false;
        return true;
    };
    int y0 = my, y1 = my;
    while (y0 > 0 && rowOpaque(y0 - 1)) --y0;
    while (y1 + 1 < s->h && rowOpaque(y1 + 1)) ++y1;
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1), static_cast<float>(y1 - y0 + 1)};
}

}  // namespace

SDL_Surface* SdlCanvas::decode(const std::string& file, const Declared& declared, int dw, int dh) {
    StderrCapture quiet;  // libpng's own warnings and errors go into our one line
    const auto [w, h] = svgDecodeSize(dw, dh);
    ++decodes_;
    SDL_Surface* s = decodePicture(declared.where.file, declared.kind, w, h);
    const std::string said = quiet.finish();
    if (!s) {
        const std::string why = said.empty() ? std::string(IMG_GetError()) : said;
        log_.error(declared.where.shown + ": cannot read picture (" + why + "), drawn as a placeholder");
        readable_[file] = false;
    }
    return s;
}

const SdlCanvas::Cached* SdlCanvas::pictureTexture(const std::string& file, const Rect& r, float rotationDeg) {
    if (!pictureReadable(file)) return nullptr;
    // A scene may place a picture far larger than any display: its size only keys the cache then.
    constexpr float kLargestSide = 1e6f;
    const int dw = std::max(1, static_cast<int>(std::lround(std::min(r.w, kLargestSide))));
    const int dh = std::max(1, static_cast<int>(std::lround(std::min(r.h, kLargestSide))));
    const Declared& declared = declared_[file];
    const std::string& path = declared.where.shown;
    std::string sized = file + '\x1f' + std::to_string(dw) + 'x' + std::to_string(dh);
    if (declared.kind == "SVG") {
        // Drawn at any size from its shapes: decoded at the size it is drawn, turned or not.
        if (auto it = pictures_.find(sized); it != pictures_.end()) {
            touch(it->second);
            return &it->second;
        }
        SDL_Surface* s = decode(file, declared, dw, dh);
        return s ? upload(std::move(sized), s, path) : nullptr;
    }
    // A bitmap is keyed by the size it is drawn at; one drawn at its own size or larger keeps its own.
    int nw = declared.w, nh = declared.h;
    if (const auto natural = naturalSize_.find(file); natural != naturalSize_.end()) nw = natural->second.first, nh = natural->second.second;
    const bool own = rotationDeg != 0 || (nw > 0 && dw >= nw && dh >= nh);
    std::string key = own ? file : sized;
    if (auto it = pictures_.find(key); it != pictures_.end()) {
        touch(it->second);
        return &it->second;
    }
    SDL_Surface* s = decode(file, declared, dw, dh);
    if (!s) return nullptr;
    naturalSize_[file] = {s->w, s->h};
    // Smaller on the display than in the file: keep only the pixels drawn. A turned picture keeps
    // its own, since its rectangle does not say how many pixels it covers.
    const bool smaller = rotationDeg == 0 && (s->w > dw || s->h > dh);
    if (!smaller) key = file;
    if (auto it = pictures_.find(key); it != pictures_.end()) {
        SDL_FreeSurface(s);
        touch(it->second);
        return &it->second;
    }
    if (smaller) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Surface* small = argb ? SDL_CreateRGBSurfaceWithFormat(0, std::min(dw, s->w), std::min(dh, s->h), 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
        if (small && SDL_SoftStretchLinear(argb, nullptr, small, nullptr) == 0) {
            SDL_FreeSurface(s);
            s = small;
            small = nullptr;
        }
        SDL_FreeSurface(small);
        SDL_FreeSurface(argb);
    }
    return upload(std::move(key), s, path);
}

SdlCanvas::Cached* SdlCanvas::upload(std::string key, SDL_Surface* s, const std::string& path) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s);
    const int w = s->w, h = s->h;
    const Rect core = opaqueCoreOf(s);
    SDL_FreeSurface(s);
    if (!t) {
        log_.error(path + ": cannot make a texture (" + SDL_GetError() + "), drawn as a placeholder");
        readable_[key.substr(0, key.find('\x1f'))] = false;
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    Cached* e = remember(pictures_, std::move(key), t, w, h);
    e->opaqueCore = core;
    return e;
}

void SdlCanvas::placeholder(const Rect& r) {
    fillRect(r, {1, 0, 1, 1});
    const float t = std::max(2.0f, std::min(r.w, r.h) / 20);
    outlineRect(r, {0, 0, 0, 1}, t);
    line(r.x, r.y, r.x + r.w, r.y + r.h, {0, 0, 0, 1}, t);
    line(r.x + r.w, r.y, r.x, r.y + r.h, {0, 0, 0, 1}, t);
}

void SdlCanvas::picture(const std::string& file, const Rect& r, Color tintColor, float rotationDeg) {
    const Cached* e = pictureTexture(file, r, rotationDeg);
    if (!e) {
        placeholder(r);
        return;
    }
    SDL_Texture* t = e->tex;
    tint(t, tintColor);
    // A wholly opaque picture drawn as it is, straight, is copied without blending.
    const bool opaque = e->opaqueCore.w >= e->w && e->opaqueCore.h >= e->h;
    SDL_SetTextureBlendMode(t, opaque && tintColor.a >= 1 && rotationDeg == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_FRect dst = toSdl(r);
    if (rotationDeg != 0) SDL_RenderCopyExF(r_, t, nullptr, &dst, -rotationDeg, nullptr, SDL_FLIP_NONE);
    else SDL_RenderCopyF(r_, t, nullptr, &dst);
}

void SdlCanvas::checkGlyphs(const std::string& utf8) {
    if (!glyphChecked_.insert(utf8).second || !openFont()) return;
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

void SdlCanvas::checkScene(const World& world) {
    const AssetList assets = assetsOf(world);
    for (const AssetList::Asset& a : assets.all()) {
        if (a.kind == AssetList::Kind::Text) checkGlyphs(a.name);
        else if (a.kind == AssetList::Kind::Picture) pictureReadable(a.name);
    }
}

const SdlCanvas::Cached* SdlCanvas::textTexture(const std::string& utf8, int px, int wrap, Align align, Color c, bool underline) {
    const SDL_Color colour{byte(c.r), byte(c.g), byte(c.b), 255};
    std::string key = utf8;
    key += '\x1f';
    key += std::to_string(px) + ':' + std::to_string(wrap) + ':' + std::to_string(static_cast<int>(align)) + ':' +
           std::to_string((colour.r << 16) | (colour.g << 8) | colour.b) + (underline ? ":u" : "");
    if (auto it = texts_.find(key); it != texts_.end()) {
        touch(it->second);
        return &it->second;
    }
    checkGlyphs(utf8);
    if (fontPx_ != px) TTF_SetFontSize(font_, px);
    fontPx_ = px;
    if (fontAlign_ != align)
        TTF_SetFontWrappedAlign(font_, align == Align::Left ? TTF_WRAPPED_ALIGN_LEFT
                                       : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                               : TTF_WRAPPED_ALIGN_CENTER);
    fontAlign_ = align;
    // Broken into lines by the language's rules, and drawn as those lines: SDL_ttf breaks only at
    // them. A line wider than the box (a unit the rules keep whole) makes the text shrink to fit.
    const BrokenText lines = breakForFont(font_, utf8, wrap);
    if (underline) TTF_SetFontStyle(font_, TTF_STYLE_UNDERLINE);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font_, lines.joined().c_str(), colour, 0);
    if (underline) TTF_SetFontStyle(font_, TTF_STYLE_NORMAL);
    if (!s) return nullptr;  // nothing to show (only spaces)
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r_, s);
    const int w = s->w, h = s->h;
    SDL_FreeSurface(s);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return remember(texts_, std::move(key), tex, w, h);
}

// Where a rendered text goes in its rectangle. A word longer than the rectangle cannot wrap: the
// whole text shrinks to fit its width. At its own size it sits on whole pixels.
Rect SdlCanvas::textRect(const Cached& e, const Rect& r, Align align) const {
    const float scale = (r.w > 0 && e.w > r.w) ? r.w / static_cast<float>(e.w) : 1.0f;
    const float w = e.w * scale, h = e.h * scale;
    const float x = align == Align::Left ? r.x : align == Align::Right ? r.x + r.w - w : r.x + (r.w - w) / 2;
    if (scale == 1.0f) return {std::round(x), std::round(r.y + (r.h - h) / 2), w, h};
    return {x, r.y + (r.h - h) / 2, w, h};
}

void SdlCanvas::text(const std::string& utf8, const Rect& r, float fontSize, Color c, Align align) { drawText(utf8, r, fontSize, c, align, false); }
void SdlCanvas::underlinedText(const std::string& utf8, const Rect& r, float fontSize, Color c, Align align) {
    drawText(utf8, r, fontSize, c, align, true);
}

void SdlCanvas::drawText(const std::string& utf8, const Rect& r, float fontSize, Color c, Align align, bool underline) {
    if (utf8.empty() || c.a <= 0) return;
    if (!openFont()) {
        outlineRect(r, c, 2);
        return;
    }
    const int px = std::clamp(static_cast<int>(std::lround(fontSize)), 1, 1000);
    const int wrap = std::max(0, static_cast<int>(r.w));
    const Cached* e = textTexture(utf8, px, wrap, align, c, underline);
    if (!e) return;
    // Rendered in its colour: only a see-through text is modulated, and only in its alpha.
    SDL_SetTextureAlphaMod(e->tex, byte(c.a));
    const Rect d = textRect(*e, r, align);
    if (d.w == e->w && d.h == e->h) {
        // At its own size, on whole pixels: the renderer copies it straight, without filtering.
        const SDL_Rect dst{static_cast<int>(d.x), static_cast<int>(d.y), e->w, e->h};
        SDL_RenderCopy(r_, e->tex, nullptr, &dst);
        return;
    }
    const SDL_FRect dst = toSdl(d);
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

Rect SdlCanvas::bounds(const DrawOp& op) {
    const Rect& r = op.rect;
    Rect b;
    switch (op.kind) {
        case DrawOp::FillRect: b = grown(turned(r, op.value), 2); break;
        case DrawOp::Ellipse:
        case DrawOp::Outline:
        case DrawOp::Texture: b = grown(r, 2); break;
        // A missing picture's placeholder draws its cross with thick lines, a little past the corners.
        case DrawOp::Picture: b = grown(turned(r, op.value), 2 + std::max(2.0f, std::min(r.w, r.h) / 20)); break;
        case DrawOp::Line: {
            const Rect ends{std::min(r.x, op.x2), std::min(r.y, op.y2), std::fabs(op.x2 - r.x), std::fabs(op.y2 - r.y)};
            b = grown(ends, op.value / 2 + 2);
            break;
        }
        case DrawOp::Text: {
            if (op.text.empty() || op.color.a <= 0) return {};
            if (!openFont()) {
                b = grown(r, 2);
                break;
            }
            const int px = std::clamp(static_cast<int>(std::lround(op.value)), 1, 1000);
            const Cached* e = textTexture(op.text, px, std::max(0, static_cast<int>(r.w)), op.align, op.color, op.underline);
            if (!e) return {};
            b = grown(textRect(*e, r, op.align), 2);
            break;
        }
    }
    // Only what lies on the canvas counts.
    const float x0 = std::max(0.0f, b.x), y0 = std::max(0.0f, b.y);
    const float x1 = std::min(size_.w, b.x + b.w), y1 = std::min(size_.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect SdlCanvas::opaqueArea(const DrawOp& op) {
    Rect a;
    if (op.value != 0 || op.color.a < 1) return {};
    if (op.kind == DrawOp::FillRect) {
        a = op.rect;
    } else if (op.kind == DrawOp::Picture) {
        const Cached* e = pictureTexture(op.text, op.rect, 0);
        if (!e || e->opaqueCore.w <= 0 || e->w <= 0 || e->h <= 0) return {};
        const float sx = op.rect.w / e->w, sy = op.rect.h / e->h;
        // Filtering mixes the pixels next to the core's edge into it: a pixel of the picture in.
        const Rect& c = e->opaqueCore;
        const float inX = c.w >= e->w ? 0 : sx + 1, inY = c.h >= e->h ? 0 : sy + 1;
        a = {op.rect.x + c.x * sx + inX, op.rect.y + c.y * sy + inY, c.w * sx - 2 * inX, c.h * sy - 2 * inY};
    } else {
        return {};
    }
    // The whole pixels inside it.
    const float x0 = std::ceil(a.x), y0 = std::ceil(a.y), x1 = std::floor(a.x + a.w), y1 = std::floor(a.y + a.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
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
    evict();
    ++frame_;
}

}  // namespace eng
