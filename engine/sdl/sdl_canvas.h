#pragma once
// The desktop drawing backend: eng::Canvas on an SDL renderer. Draws into whatever target the
// renderer has (the display keeps canvas-sized textures for it).
//
// Pictures are decoded at the size they are drawn (a bitmap drawn smaller than its file keeps only
// that many pixels; an SVG is rendered from its shapes at exactly the drawn size) and kept in a
// cache bounded in bytes, the least recently drawn going first. A picture is read only from inside
// the content folder or the country flags' package (engine/sdl/asset_path.h). Its header is read
// before it is decoded (engine/sdl/asset_check.h): one that is empty, cut short, not a picture,
// larger than kMaxPictureSide on a side, or an SVG past its bounds is never decoded, and the rest
// are decoded by the decoder of the kind their header says (picture_decoder.h). A picture that
// cannot be loaded is drawn as a magenta box with a cross and reported once, the decoder's own
// complaint folded into the line.
// Text is rendered with the CJK font (so Japanese and Korean show as glyphs) in its own colour, and
// kept per string, size, width, alignment and colour: drawing it is a plain copy, never a tinted
// one (the software renderer tints several times slower). Texts share the pictures' byte bound.
// Code-made textures upload again whenever their version moves on.
//
// `checkScene` looks at every text and picture the world's components name (Component::assets),
// drawn or not, so missing glyphs and unreadable pictures are reported when a scene loads even if
// no frame is ever drawn.
//
// Rotation is in degrees, counter-clockwise on the display (the world's y points up).

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/core/canvas.h"
#include "engine/sdl/asset_path.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace eng {

class Log;
class World;

// The font file to draw text with: Noto Sans CJK where it is installed, otherwise a DejaVu face
// (which lacks Japanese and Korean; `cjk` says which one was found). Empty when there is none.
struct FontChoice {
    std::string path;
    bool cjk = false;
};
FontChoice findFont();

class SdlCanvas : public Canvas {
public:
    // Bytes of decoded pictures and rendered texts kept between frames: a screen's worth and more
    // (the country picker's rows, walked end to end, stay within it).
    static constexpr size_t kDefaultCacheBytes = size_t{12} << 20;

    // Logs one line when only a fallback font (or none) is found. The font is opened when the
    // first text needs it.
    SdlCanvas(SDL_Renderer* renderer, Size size, std::string contentDir, Log& log);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    Size size() const override { return size_; }
    void fillRect(const Rect& r, Color c, float rotationDeg = 0) override;
    void fillEllipse(const Rect& r, Color c) override;
    void outlineRect(const Rect& r, Color c, float thickness) override;
    void line(float x1, float y1, float x2, float y2, Color c, float thickness) override;
    void picture(const std::string& file, const Rect& r, Color tint, float rotationDeg) override;
    void text(const std::string& utf8, const Rect& r, float fontSize, Color c, Align align) override;
    void underlinedText(const std::string& utf8, const Rect& r, float fontSize, Color c, Align align) override;
    void texture(const Texture& t, const Rect& r, Color tint) override;

    // The display pixels one call can touch, rounded out (and a little more, for filtering);
    // empty when it draws nothing.
    Rect bounds(const DrawOp& op);

    // The display pixels one call covers with opaque pixels, whole pixels only (an opaque fill, or
    // the opaque inside of a picture drawn untinted and straight, decoding it if need be); empty
    // when it covers none for certain.
    Rect opaqueArea(const DrawOp& op);

    // Reports missing glyphs in every text and every missing or unreadable picture the world's
    // components name (active or not), each once, as drawing them would.
    void checkScene(const World& world);

    // Call after each drawn frame: lets go of code-made textures that frame did not draw, and of
    // the least recently drawn pictures and texts beyond the cache's bound.
    void endFrame();

    // What is drawn between beginHold and endHold (the cached layer's pictures and texts) stays
    // cached past the bound until the next hold begins or releaseHold: the layer is drawn again
    // from them whenever it is rebuilt. The bound applies to the rest.
    void beginHold();
    void endHold() { holding_ = false; }
    void releaseHold();

    void setCacheBytes(size_t bytes) { cacheLimit_ = bytes; }
    size_t cachedBytes() const { return cacheBytes_; }
    size_t cachedPictures() const { return pictures_.size(); }
    size_t cachedTexts() const { return texts_.size(); }
    // Pictures decoded so far (for tests of the cache).
    size_t decodes() const { return decodes_; }
    const FontChoice& font();

private:
    // A decoded picture or a rendered text, in one least-recently-drawn order.
    struct Cached {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        size_t bytes = 0;
        long drawn = 0;  // the frame it was last drawn in
        long held = 0;   // the hold it was last drawn in
        Rect opaqueCore;  // of a picture: where its pixels are wholly opaque (all of it: w x h)
        std::list<std::string>::iterator lru;
    };
    struct Uploaded {
        SDL_Texture* tex = nullptr;
        std::uint64_t version = 0;
        int w = 0, h = 0;
        bool used = false;
    };

    bool openFont();
    const Cached* pictureTexture(const std::string& file, const Rect& r, float rotationDeg);
    bool pictureReadable(const std::string& file);
    struct Declared;
    SDL_Surface* decode(const std::string& file, const Declared& declared, int dw, int dh);
    Cached* upload(std::string key, SDL_Surface* s, const std::string& path);
    const Cached* textTexture(const std::string& utf8, int px, int wrap, Align align, Color c, bool underline = false);
    void drawText(const std::string& utf8, const Rect& r, float fontSize, Color c, Align align, bool underline);
    Cached* remember(std::unordered_map<std::string, Cached>& map, std::string key, SDL_Texture* tex, int w, int h);
    void touch(Cached& e);
    void evict();
    bool isHeld(const Cached& e) const { return e.held == holdGeneration_; }
    void placeholder(const Rect& r);
    void checkGlyphs(const std::string& utf8);
    void quad(const float xs[4], const float ys[4], Color c);
    Rect textRect(const Cached& e, const Rect& r, Align align) const;

    SDL_Renderer* r_;
    Size size_;
    AssetFolders folders_;  // the content, and the country flags' package
    Log& log_;
    bool fontLooked_ = false;
    FontChoice fontChoice_;
    TTF_Font* font_ = nullptr;
    void* fontMap_ = nullptr;  // the font file, mapped for as long as the font is open
    size_t fontMapSize_ = 0;
    int fontPx_ = 0;
    Align fontAlign_ = Align::Left;
    SDL_Texture* white_ = nullptr;
    SDL_Texture* disc_ = nullptr;
    long frame_ = 1;
    size_t cacheLimit_ = kDefaultCacheBytes;
    size_t cacheBytes_ = 0;
    size_t decodes_ = 0;
    long holdGeneration_ = 1;  // entries whose `held` is this are held; 0 is never one
    bool holding_ = false;
    std::unordered_map<std::string, Cached> pictures_;
    std::unordered_map<std::string, Cached> texts_;
    std::list<std::string> order_;  // keys of both, most recently drawn first ('p' or 't' before the key)
    std::unordered_map<std::string, std::pair<int, int>> naturalSize_;  // of pictures decoded once
    std::unordered_map<std::string, bool> readable_;  // picture files looked at, and whether they can be read
    // What a readable picture's header says: its kind (an SVG is drawn from its shapes at any
    // size), and a bitmap's pixels (0 when its header does not say); and where it is read from.
    struct Declared {
        std::string kind;
        int w = 0, h = 0;
        AssetPath where;
    };
    std::unordered_map<std::string, Declared> declared_;
    std::unordered_set<std::string> glyphChecked_;  // texts already looked at for missing glyphs
    std::unordered_map<const Texture*, Uploaded> uploads_;
};

}  // namespace eng
