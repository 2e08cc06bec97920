// picture_bench CONTENT_DIR [RUNS]: what the pictures cost to read and a screenshot to write.
//
//   - decoding the 12 PNGs room1's first frame decodes (from CONTENT_DIR, so the pictures of two
//     trees can be compared), the median of RUNS runs of all 12;
//   - writing a 1080 x 1920 frame (the title background with the first view over it) as a PNG, by
//     SDL_image's saver and by the game's writer at the screenshots' level (engine/sdl/png_writer.h).
// Each is timed in CPU time (all of it on this one thread), which other work on a shared machine
// does not add to as it adds to the wall clock.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/timing.h"
#include "engine/sdl/png_writer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDefaultRuns = 20;
constexpr int kCanvasW = 1080, kCanvasH = 1920;
constexpr int kViewTop = 310;  // where the room's view sits on the canvas, below the toolbar

// The pictures room1's first frame decodes (the rest of the scene is only looked at).
constexpr const char* kFirstFrame[] = {
    "pictures/ui/background.png", "pictures/room/View001.png", "pictures/ui/arrow_left.png", "pictures/ui/arrow_right.png",
    "pictures/ui/button.png",     "pictures/ui/itembar.png",   "pictures/ui/magnifier.png",  "pictures/ui/menu.png",
    "pictures/ui/slot.png",       "pictures/ui/toolbar.png",   "pictures/ui/volume.png",     "pictures/ui/window.png",
};

double decodeAll(const std::string& content, bool& ok) {
    const double start = bench::cpuMs();
    for (const char* picture : kFirstFrame) {
        SDL_Surface* s = IMG_Load((fs::path(content) / picture).c_str());
        ok = ok && s;
        SDL_FreeSurface(s);
    }
    return bench::cpuMs() - start;
}

std::uintmax_t bytesOfAll(const std::string& content) {
    std::uintmax_t bytes = 0;
    std::error_code ec;
    for (const char* picture : kFirstFrame) bytes += fs::file_size(fs::path(content) / picture, ec);
    return bytes;
}

SDL_Surface* screenshotLike(const std::string& content) {
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kCanvasW, kCanvasH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* background = IMG_Load((fs::path(content) / "pictures/ui/background.png").c_str());
    SDL_Surface* view = IMG_Load((fs::path(content) / "pictures/room/View001.png").c_str());
    if (frame && background && view) {
        SDL_BlitSurface(background, nullptr, frame, nullptr);
        SDL_Rect at{0, kViewTop, view->w, view->h};
        SDL_BlitSurface(view, nullptr, frame, &at);
    }
    SDL_FreeSurface(background);
    SDL_FreeSurface(view);
    return frame;
}

// SDL_image's saver, into memory large enough for any frame it makes.
std::size_t savedBySdlImage(SDL_Surface* frame, std::vector<char>& buffer) {
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    if (!out || IMG_SavePNG_RW(frame, out, /*freedst=*/0) != 0) {
        if (out) SDL_RWclose(out);
        return 0;
    }
    const auto size = static_cast<std::size_t>(SDL_RWtell(out));
    SDL_RWclose(out);
    return size;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: picture_bench CONTENT_DIR [RUNS]\n");
        return 2;
    }
    const std::string content = argv[1];
    const int runs = argc == 3 ? std::atoi(argv[2]) : kDefaultRuns;
    if (runs < 1) {
        std::fprintf(stderr, "picture_bench: RUNS must be a whole number from 1, not '%s'\n", argv[2]);
        return 2;
    }

    bool ok = true;
    std::vector<double> decodes;
    decodeAll(content, ok);  // once first, so the files are in the page cache for every run
    for (int r = 0; r < runs; ++r) decodes.push_back(decodeAll(content, ok));
    if (!ok) {
        std::fprintf(stderr, "picture_bench: %s: a picture of room1's first frame does not decode\n", content.c_str());
        return 1;
    }
    std::printf("decode room1's %zu first-frame pictures (%.0f KiB): %.1f ms CPU (median of %d)\n", std::size(kFirstFrame),
                bytesOfAll(content) / 1024.0, bench::median(decodes), runs);

    SDL_Surface* frame = screenshotLike(content);
    std::vector<char> buffer(static_cast<std::size_t>(kCanvasW) * kCanvasH * 5);
    std::vector<double> theirs, ours;
    std::size_t theirBytes = 0, ourBytes = 0;
    for (int r = 0; r < runs; ++r) {
        double start = bench::cpuMs();
        theirBytes = savedBySdlImage(frame, buffer);
        theirs.push_back(bench::cpuMs() - start);
        std::string png, error;
        start = bench::cpuMs();
        if (!eng::encodePng(frame, eng::kScreenshot, png, error)) {
            std::fprintf(stderr, "picture_bench: cannot write the frame: %s\n", error.c_str());
            return 1;
        }
        ours.push_back(bench::cpuMs() - start);
        ourBytes = png.size();
    }
    SDL_FreeSurface(frame);
    std::printf("write a %d x %d screenshot: SDL_image's saver %.1f ms CPU (%.0f KiB), the game's writer %.1f ms CPU (%.0f KiB) (medians of %d)\n",
                kCanvasW, kCanvasH, bench::median(theirs), theirBytes / 1024.0, bench::median(ours), ourBytes / 1024.0, runs);
    return theirBytes ? 0 : 1;
}
