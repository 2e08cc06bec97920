// screenshot_check SHOT.png TRACE.txt: checks the headless screenshot of tests/replays/content's
// "shot" scene: a few pixels of every kind of drawing (colour within a tolerance), ink in each line
// of text, and no error line in the run's trace (a missing font, glyph, picture or sound).

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

struct Pixel {
    int x, y;
    int r, g, b;
    const char* what;
};

// Canvas points (top-left origin) in the shot scene and the colour each must show.
const Pixel kPixels[] = {
    {100, 100, 0x20, 0x30, 0x40, "the background"},
    {240, 360, 0xd0, 0x30, 0x30, "the red square"},
    {540, 360, 0x30, 0x30, 0xd0, "the middle of the blue disc"},
    {455, 275, 0x20, 0x30, 0x40, "the background at the disc's corner (outside the disc)"},
    {840, 240, 0x30, 0xd0, 0x30, "the green bar, turned upright"},
    {720, 360, 0x20, 0x30, 0x40, "where the green bar would lie unturned"},
    {240, 760, 143, 151, 159, "half-transparent white over the background"},
    {440, 660, 0xff, 0x00, 0x00, "the picture's red quarter"},
    {640, 660, 0x00, 0xff, 0x00, "the picture's green quarter"},
    {440, 860, 0x00, 0x00, 0xff, "the picture's blue quarter"},
    {640, 860, 0xff, 0xff, 0xff, "the picture's white quarter"},
    {440, 1060, 143, 24, 32, "the red quarter tinted half-transparent red"},
    {640, 1060, 16, 24, 32, "the green quarter tinted half-transparent red"},
    {640, 1260, 143, 24, 32, "the white quarter tinted half-transparent red"},
};
constexpr int kTolerance = 8;

struct TextLine {
    int x, y, w, h;
    const char* what;
};
const TextLine kText[] = {
    {40, 1410, 1000, 100, "the English line"},
    {40, 1530, 1000, 100, "the Japanese line"},
    {40, 1650, 1000, 100, "the Korean line"},
};
constexpr int kLeastInk = 400;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: screenshot_check SHOT.png TRACE.txt\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "%s: cannot read (%s)\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    int failures = 0;
    if (s->w != 1080 || s->h != 1920) {
        std::fprintf(stderr, "%s: %d x %d, expected the 1080 x 1920 canvas\n", argv[1], s->w, s->h);
        return 1;
    }
    auto at = [&](int x, int y) { return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4; };
    for (const Pixel& p : kPixels) {
        const Uint8* c = at(p.x, p.y);
        if (std::abs(c[0] - p.r) > kTolerance || std::abs(c[1] - p.g) > kTolerance || std::abs(c[2] - p.b) > kTolerance) {
            std::fprintf(stderr, "(%d, %d), %s: expected #%02x%02x%02x, found #%02x%02x%02x\n", p.x, p.y, p.what, p.r, p.g, p.b, c[0], c[1], c[2]);
            ++failures;
        }
    }
    for (const TextLine& t : kText) {
        int ink = 0;
        for (int y = t.y; y < t.y + t.h; ++y)
            for (int x = t.x; x < t.x + t.w; ++x) {
                const Uint8* c = at(x, y);
                ink += c[0] > 200 && c[1] > 200 && c[2] > 200;
            }
        if (ink < kLeastInk) {
            std::fprintf(stderr, "%s: %d white pixels, expected at least %d\n", t.what, ink, kLeastInk);
            ++failures;
        }
    }
    SDL_FreeSurface(s);

    std::ifstream trace(argv[2]);
    if (!trace) {
        std::fprintf(stderr, "%s: cannot read the trace\n", argv[2]);
        return 1;
    }
    for (std::string line; std::getline(trace, line);)
        if (line.find(" error ") != std::string::npos) {
            std::fprintf(stderr, "%s: %s\n", argv[2], line.c_str());
            ++failures;
        }
    return failures == 0 ? 0 : 1;
}
