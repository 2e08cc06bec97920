// make_icon_png SVG PNG SIZE: draws the app icon at SIZE x SIZE for the desktop's icon theme.
// Run by the build; SDL_image draws the SVG exactly as the game's window icon is drawn.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_icon_png SVG PNG SIZE\n");
        return 2;
    }
    const int size = std::atoi(argv[3]);
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* icon = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    if (in) SDL_RWclose(in);
    if (!icon) {
        std::fprintf(stderr, "make_icon_png: %s: cannot read the icon (%s)\n", argv[1], IMG_GetError());
        return 1;
    }
    const bool ok = IMG_SavePNG(icon, argv[2]) == 0;
    if (!ok) std::fprintf(stderr, "make_icon_png: %s: cannot write PNG (%s)\n", argv[2], IMG_GetError());
    SDL_FreeSurface(icon);
    return ok ? 0 : 1;
}
