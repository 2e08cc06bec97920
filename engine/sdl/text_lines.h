#pragma once
// The game's line breaking (engine/ui/line_breaks.h) measured with an SDL_ttf font at the size it
// is set to: what the canvas draws and the content check measures, so the two break alike.

#include <string>

#include "engine/ui/line_breaks.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

// `wrap` is the box's width in pixels; 0 breaks only where the text has line breaks.
BrokenText breakForFont(TTF_Font* font, const std::string& text, int wrap);

}  // namespace eng
