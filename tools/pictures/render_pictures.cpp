// render-pictures CONTENT_DIR: draws every SVG under CONTENT_DIR/pictures into the PNG beside it, at
// the size the SVG declares (which is the size the scene shows it at), and writes the list of what
// each was drawn from. Run it after drawing: the content check fails while a PNG is behind its SVG.
// The PNGs are written with no row filter (engine/sdl/png_writer.h), as the content check wants.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/sdl/asset_check.h"
#include "engine/sdl/png_writer.h"
#include "tools/pictures/drawn_pictures.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: render-pictures CONTENT_DIR\n");
        return 2;
    }
    const std::string content = argv[1];
    if (!fs::is_directory(fs::path(content) / "pictures")) {
        std::fprintf(stderr, "render-pictures: %s: no pictures/ folder there\n", content.c_str());
        return 2;
    }
    std::ofstream list(fs::path(content) / tools::kDrawnList);
    list << "# What each PNG under pictures/ was drawn from: the SVG's content hash and path.\n"
            "# Written by render-pictures; the content check compares it with the SVGs.\n";
    int drawn = 0, failed = 0;
    for (const std::string& svg : tools::svgSources(content)) {
        const std::string from = (fs::path(content) / svg).string();
        const std::string to = from.substr(0, from.size() - 4) + ".png";
        const eng::PictureCheck check = eng::checkPictureFile(from);
        SDL_RWops* in = check.problem.empty() ? SDL_RWFromFile(from.c_str(), "rb") : nullptr;
        SDL_Surface* s = in ? IMG_LoadSizedSVG_RW(in, check.width, check.height) : nullptr;
        if (in) SDL_RWclose(in);
        std::string error = !check.problem.empty() ? check.problem : s ? std::string() : IMG_GetError();
        if (s && !eng::writePngFile(s, eng::kShippedPicture, to, error)) error = to + ": " + error;
        if (!error.empty()) {
            std::fprintf(stderr, "render-pictures: %s: %s\n", from.c_str(), error.c_str());
            ++failed;
        } else {
            list << tools::contentHash(from) << ' ' << svg << '\n';
            ++drawn;
        }
        SDL_FreeSurface(s);
    }
    std::printf("render-pictures: %d drawn, %d failed\n", drawn, failed);
    return failed ? 1 : 0;
}
