#pragma once
// Cutting a font down to the characters the game draws, with HarfBuzz's subsetter: the glyphs of
// those characters are kept with their outlines, advances and hinting; the shaping and vertical
// tables go, since the game's text renderer (SDL_ttf on FreeType, without HarfBuzz) reads neither.

#include <cstddef>
#include <string>
#include <vector>

#include "tools/web/drawn_characters.h"

namespace tools {

struct FontCut {
    std::string font;                    // the cut font file's bytes (OpenType)
    std::vector<char32_t> kept;          // the characters the cut font has
    std::vector<char32_t> notInFont;     // asked for, but the font has no glyph for them
    std::size_t sourceBytes = 0;
};

// Cuts face 0 of `fontFile` (a collection's first face is the one the game opens) to `characters`.
// A font that does not read or cannot be cut throws eng::LoadError naming the file.
FontCut cutFont(const std::string& fontFile, const DrawnCharacters& characters);

// The characters of `wanted` that the font in `fontBytes` has no glyph for.
std::vector<char32_t> missingFrom(const std::string& fontBytes, const std::vector<char32_t>& wanted);

}  // namespace tools
