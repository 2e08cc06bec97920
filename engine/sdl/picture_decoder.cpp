/*
 * Picks a decoder by the exact name of a kind and returns the surface it makes of the file, or
 * null.
 */
#include "engine/sdl/picture_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

namespace eng {
namespace {

using Decoder = SDL_Surface* (*)(SDL_RWops*);

struct BitmapDecoder {
    const char* kind;
    Decoder decode;
};

constexpr BitmapDecoder kBitmapDecoders[] = {
    {.kind = "PNG", .decode = IMG_LoadPNG_RW}, {.kind = "JPEG", .decode = IMG_LoadJPG_RW}, {.kind = "GIF", .decode = IMG_LoadGIF_RW},
    {.kind = "BMP", .decode = IMG_LoadBMP_RW}, {.kind = "QOI", .decode = IMG_LoadQOI_RW},  {.kind = "WEBP", .decode = IMG_LoadWEBP_RW},
    {.kind = "TIFF", .decode = IMG_LoadTIF_RW},
};

}  // namespace

SDL_Surface* decodePicture(const std::string& path, const std::string& kind, int svgW, int svgH) {
    Decoder decode = nullptr;
    for (const BitmapDecoder& d : kBitmapDecoders)
        if (kind == d.kind) decode = d.decode;
    // SVG has no row in the table because its loader takes a size as well, so past this test a
    // null `decode` means SVG.
    if (!decode && kind != "SVG") {
        IMG_SetError("not a picture the game decodes");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = decode ? decode(rw) : IMG_LoadSizedSVG_RW(rw, svgW, svgH);
    // The loaders leave the stream open, so it is closed here whether or not they decoded.
    SDL_RWclose(rw);
    return s;
}

}  // namespace eng
