#pragma once
// A picture file read into RGBA rows with SDL_image, as the game decodes it, for repacking; shrunk
// or stretched to a size the way the canvas sizes pictures it draws smaller (SDL's linear stretch).

#include <string>

#include "tools/web/png_pack.h"

namespace tools {

// The picture at `w` x `h`, or at its own size when both are 0; empty (w == 0), with `problem`
// saying why, when it does not read.
RgbaPicture readRgba(const std::string& file, int w, int h, std::string& problem);

}  // namespace tools
