#pragma once
// Decodes a picture with the decoder of the kind its header was checked as (asset_check.h), and no
// other. SDL_image's IMG_Load picks a decoder by its own look at the bytes, trying SVG before WEBP,
// TIFF and QOI: a file whose header says WEBP and whose body is an SVG would be drawn as that SVG,
// past every bound the check holds SVGs to.

#include <string>

struct SDL_Surface;

namespace eng {

// `kind` as PictureCheck names it. An SVG is drawn at `svgW` x `svgH` (0 x 0: at its own size);
// a bitmap decodes at its own. Null when it does not decode: IMG_GetError() says why.
SDL_Surface* decodePicture(const std::string& path, const std::string& kind, int svgW = 0, int svgH = 0);

}  // namespace eng
