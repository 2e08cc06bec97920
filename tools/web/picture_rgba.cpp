/*
 * Decodes a picture file to tightly packed RGBA bytes by passing it through a chain of SDL
 * surfaces, freeing each once the next is made from it.
 */
#include "tools/web/picture_rgba.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace tools {

RgbaPicture readRgba(const std::string& file, int w, int h, std::string& problem) {
    SDL_Surface* read = IMG_Load(file.c_str());
    if (!read) {
        problem = file + ": the picture does not decode (" + IMG_GetError() + ")";
        return {};
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(read);
    // A zero in either w or h keeps the file's own size. The linear stretch needs 32-bit surfaces
    // of one format, hence the ARGB copy first.
    if (argb && w > 0 && h > 0 && (argb->w != w || argb->h != h)) {
        SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (sized && SDL_SoftStretchLinear(argb, nullptr, sized, nullptr) != 0) SDL_FreeSurface(sized), sized = nullptr;
        SDL_FreeSurface(argb);
        argb = sized;
    }
    SDL_Surface* rgba = argb ? SDL_ConvertSurfaceFormat(argb, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    // SDL_FreeSurface accepts null, so a failed conversion or stretch falls through to the single
    // check below.
    SDL_FreeSurface(argb);
    if (!rgba) {
        problem = file + ": the picture could not be sized (" + SDL_GetError() + ")";
        return {};
    }
    RgbaPicture p{rgba->w, rgba->h, {}};
    p.rgba.resize(static_cast<size_t>(p.w) * p.h * 4);
    for (int y = 0; y < p.h; ++y)
        std::memcpy(&p.rgba[static_cast<size_t>(y) * p.w * 4], static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(p.w) * 4);
    SDL_FreeSurface(rgba);
    return p;
}

}  // namespace tools
