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
    {.x = 100, .y = 100, .r = 0x20, .g = 0x30, .b = 0x40, .what = "the background"},
    {.x = 240, .y = 360, .r = 0xd0, .g = 0x30, .b = 0x30, .what = "the red square"},
    {.x = 540, .y = 360, .r = 0x30, .g = 0x30, .b = 0xd0, .what = "the middle of the blue disc"},
    {.x = 455, .y = 275, .r = 0x20, .g = 0x30, .b = 0x40, .what = "the background at the disc's corner (outside the disc)"},
    {.x = 840, .y = 240, .r = 0x30, .g = 0xd0, .b = 0x30, .what = "the green bar, turned upright"},
    {.x = 720, .y = 360, .r = 0x20, .g = 0x30, .b = 0x40, .what = "where the green bar would lie unturned"},
    {.x = 240, .y = 760, .r = 143, .g = 151, .b = 159, .what = "half-transparent white over the background"},
    {.x = 440, .y = 660, .r = 0xff, .g = 0x00, .b = 0x00, .what = "the picture's red quarter"},
    {.x = 640, .y = 660, .r = 0x00, .g = 0xff, .b = 0x00, .what = "the picture's green quarter"},
    {.x = 440, .y = 860, .r = 0x00, .g = 0x00, .b = 0xff, .what = "the picture's blue quarter"},
    {.x = 640, .y = 860, .r = 0xff, .g = 0xff, .b = 0xff, .what = "the picture's white quarter"},
    {.x = 440, .y = 1060, .r = 143, .g = 24, .b = 32, .what = "the red quarter tinted half-transparent red"},
    {.x = 640, .y = 1060, .r = 16, .g = 24, .b = 32, .what = "the green quarter tinted half-transparent red"},
    {.x = 640, .y = 1260, .r = 143, .g = 24, .b = 32, .what = "the white quarter tinted half-transparent red"},
};
// Allowed difference per channel, inclusive. It absorbs rounding in blends: half white over the
// background's red 0x20 is (255 + 32) / 2 = 143.5, so 143 and 144 both pass.
constexpr int kTolerance = 8;

// A rectangle on the canvas holding one line of text; x + w and y + h are exclusive. The three
// rectangles don't overlap, so ink in one line can't make up for another that is missing.
struct TextLine {
    int x, y, w, h;
    const char* what;
};
const TextLine kText[] = {
    {.x = 40, .y = 1410, .w = 1000, .h = 100, .what = "the English line"},
    {.x = 40, .y = 1530, .w = 1000, .h = 100, .what = "the Japanese line"},
    {.x = 40, .y = 1650, .w = 1000, .h = 100, .what = "the Korean line"},
};
// Out of the 1000 x 100 = 100,000 pixels in each rectangle, so 0.4% is enough to show that
// something was drawn.
constexpr int kLeastInk = 400;

}  // namespace

// Exits with 2 for wrong usage, 1 for any failure and 0 when all is well. Unreadable input or a
// wrong size ends the run at once, while mismatches are counted so that one run reports them all.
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
    // A PNG may decode to a palette or to 24 bits; RGBA32 puts red, green, blue and alpha in that
    // byte order on any machine, which the indexing below relies on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    int failures = 0;
    // Also the bounds check for the reads below: the tables reach x = 1040 and y = 1750 at most,
    // and at() checks nothing itself.
    if (s->w != 1080 || s->h != 1920) {
        std::fprintf(stderr, "%s: %d x %d, expected the 1080 x 1920 canvas\n", argv[1], s->w, s->h);
        return 1;
    }
    // Rows are stepped by pitch, which is in bytes and may be more than width * 4.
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
                // Adds 1 only when all three channels are bright, so the dark background and the
                // fainter edges of glyphs don't count.
                ink += c[0] > 200 && c[1] > 200 && c[2] > 200;
            }
        if (ink < kLeastInk) {
            std::fprintf(stderr, "%s: %d white pixels, expected at least %d\n", t.what, ink, kLeastInk);
            ++failures;
        }
    }
    // The pointers from at() point into this surface, so it is freed only after the last pixel is
    // read.
    SDL_FreeSurface(s);

    std::ifstream trace(argv[2]);
    if (!trace) {
        std::fprintf(stderr, "%s: cannot read the trace\n", argv[2]);
        return 1;
    }
    // The spaces on both sides are part of the match: a word such as "errors" doesn't count. Each
    // matching line is one failure.
    for (std::string line; std::getline(trace, line);)
        if (line.find(" error ") != std::string::npos) {
            std::fprintf(stderr, "%s: %s\n", argv[2], line.c_str());
            ++failures;
        }
    // The count is reduced to 0 or 1, as an exit status usually keeps only its low 8 bits and 256
    // failures would read as success.
    return failures == 0 ? 0 : 1;
}
