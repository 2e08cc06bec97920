#pragma once
// The desktop drawing backend: eng::Canvas on an SDL renderer. Draws into whatever target the
// renderer has (the display keeps a canvas-sized texture for it).
//
// Pictures load from the content directory once and stay cached; a picture that cannot be loaded is
// drawn as a magenta box with a cross and reported once. Text is rendered with the CJK font (so
// Japanese and Korean show as glyphs), cached per string, size, width and alignment, and tinted at
// draw time. Code-made textures upload again whenever their version moves on.
//
// Rotation is in degrees, counter-clockwise on the display (the world's y points up).

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/canvas.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace eng {

class Log;

// The font file to draw text with: Noto Sans CJK where it is installed, otherwise a DejaVu face
// (which lacks Japanese and Korean; `cjk` says which one was found). Empty when there is none.
struct FontChoice {
    std::string path;
    bool cjk = false;
};
FontChoice findFont();

class SdlCanvas : public Canvas {
public:
    // Logs one line when only a fallback font (or none) is found.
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
    void texture(const Texture& t, const Rect& r, Color tint) override;

    // Call after each drawn frame: lets go of code-made textures that frame did not draw, and of the
    // least recently drawn texts beyond the cache's limit.
    void endFrame();

    const FontChoice& font() const { return fontChoice_; }
    size_t cachedTexts() const { return texts_.size(); }

private:
    struct TextEntry {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        std::list<std::string>::iterator lru;
    };
    struct Uploaded {
        SDL_Texture* tex = nullptr;
        std::uint64_t version = 0;
        int w = 0, h = 0;
        bool used = false;
    };

    SDL_Texture* pictureTexture(const std::string& file);
    const TextEntry* textTexture(const std::string& utf8, int px, int wrap, Align align);
    void placeholder(const Rect& r);
    void checkGlyphs(const std::string& utf8);
    void quad(const float xs[4], const float ys[4], Color c);

    SDL_Renderer* r_;
    Size size_;
    std::string contentDir_;
    Log& log_;
    FontChoice fontChoice_;
    TTF_Font* font_ = nullptr;
    SDL_Texture* white_ = nullptr;
    SDL_Texture* disc_ = nullptr;
    std::unordered_map<std::string, SDL_Texture*> pictures_;  // null: could not be loaded
    std::unordered_map<std::string, TextEntry> texts_;
    std::list<std::string> textOrder_;  // most recently drawn first
    std::unordered_set<std::string> glyphChecked_;  // texts already looked at for missing glyphs
    std::unordered_map<const Texture*, Uploaded> uploads_;
};

}  // namespace eng
