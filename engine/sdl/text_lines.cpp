/*
 * Hands breakLines a callback that measures strings in the font's pixels.
 */
#include "engine/sdl/text_lines.h"

#include <SDL_ttf.h>

namespace eng {

BrokenText breakForFont(TTF_Font* font, const std::string& text, int wrap) {
    return breakLines(text, static_cast<float>(wrap), [font](const std::string& line) {
        int w = 0;
        // A string SDL_ttf fails to measure counts as zero wide.
        return TTF_SizeUTF8(font, line.c_str(), &w, nullptr) == 0 ? static_cast<float>(w) : 0.0f;
    });
}

}  // namespace eng
