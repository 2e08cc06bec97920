// replay_shots_check REPLAY FOLDER TRACE: every picture that REPLAY saves with `screenshot FILE`
// must be in FOLDER (where the replay ran), be a whole 1080 x 1920 frame and show something: not one
// flat colour, and not a screen still under the fade's black. The run's trace must hold no error
// line (a missing glyph, picture or sound), which is how a text shown as boxes is caught.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kCanvasW = 1080, kCanvasH = 1920;
constexpr int kStep = 4;  // every 4th pixel of every 4th row is plenty to tell a screen from a blank
// A sample counts as detail when it is this far (summed over R, G, B) from the commonest colour.
constexpr int kDetailDistance = 60;
// At least this share of the samples is detail: the boot screen's two lines of text are about 2 %.
constexpr double kLeastDetail = 0.005;
// The brightest samples (the top 0.5 %, so a line of text on a dark screen counts) are at least
// this bright (0 ... 255): black with a dim ghost of the screen under it is a fade caught half-way.
constexpr int kLeastHighlight = 90;
constexpr int kHighlightPerMille = 995;

std::vector<std::string> screenshotsOf(const std::string& replay) {
    std::ifstream in(replay);
    std::vector<std::string> files;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string verb, file;
        if (words >> verb >> file && verb == "screenshot" && file[0] != '#') files.push_back(file);
    }
    return files;
}

struct Look {
    double detail;  // share of samples away from the commonest colour
    int highlight;  // the brightness that the brightest samples reach
};

Look look(SDL_Surface* s) {
    const auto* pixels = static_cast<const Uint8*>(s->pixels);
    std::vector<std::array<int, 3>> samples;
    std::map<int, int> counts;  // colour, 4 bits a channel -> samples
    for (int y = 0; y < s->h; y += kStep)
        for (int x = 0; x < s->w; x += kStep) {
            const Uint8* p = pixels + y * s->pitch + x * 4;
            Uint8 r, g, b, a;
            SDL_GetRGBA(*reinterpret_cast<const Uint32*>(p), s->format, &r, &g, &b, &a);
            samples.push_back({r, g, b});
            ++counts[(r >> 4) << 8 | (g >> 4) << 4 | (b >> 4)];
        }
    const int common = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    const std::array<int, 3> base{(common >> 8 & 15) * 16 + 8, (common >> 4 & 15) * 16 + 8, (common & 15) * 16 + 8};
    size_t away = 0;
    std::vector<int> brightness;
    for (const auto& c : samples) {
        if (std::abs(c[0] - base[0]) + std::abs(c[1] - base[1]) + std::abs(c[2] - base[2]) > kDetailDistance) ++away;
        brightness.push_back((c[0] * 3 + c[1] * 6 + c[2]) / 10);
    }
    const size_t top = brightness.size() * kHighlightPerMille / 1000;
    std::nth_element(brightness.begin(), brightness.begin() + static_cast<long>(top), brightness.end());
    return {static_cast<double>(away) / static_cast<double>(samples.size()), brightness[top]};
}

// One line saying what is wrong with the picture, or nothing.
std::string problemWith(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return "cannot read it (" + std::string(IMG_GetError()) + ")";
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::string problem;
    if (s->w != kCanvasW || s->h != kCanvasH) {
        problem = "it is " + std::to_string(s->w) + " x " + std::to_string(s->h) + ", not the whole 1080 x 1920 frame";
    } else {
        const Look l = look(s);
        char figures[96];
        std::snprintf(figures, sizeof figures, "%.2f %% of it away from its commonest colour, its highlights at %d", l.detail * 100, l.highlight);
        if (l.detail < kLeastDetail) problem = std::string("it is blank: ") + figures;
        else if (l.highlight < kLeastHighlight) problem = std::string("it is dark, as under a fade: ") + figures;
        else std::printf("%s: %s\n", path.c_str(), figures);
    }
    SDL_FreeSurface(s);
    return problem;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: replay_shots_check REPLAY FOLDER TRACE\n");
        return 2;
    }
    const std::vector<std::string> files = screenshotsOf(argv[1]);
    if (files.empty()) {
        std::fprintf(stderr, "%s: takes no screenshot\n", argv[1]);
        return 1;
    }
    int bad = 0;
    for (const std::string& file : files) {
        const std::string path = std::string(argv[2]) + "/" + file;
        if (std::string problem = problemWith(path); !problem.empty()) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), problem.c_str());
            ++bad;
        }
    }
    std::ifstream trace(argv[3]);
    if (!trace) {
        std::fprintf(stderr, "%s: cannot read the trace\n", argv[3]);
        return 1;
    }
    std::string line;
    while (std::getline(trace, line)) {
        std::istringstream words(line);
        std::string frame, time, kind;
        if (words >> frame >> time >> kind && kind == "error") {
            std::fprintf(stderr, "%s: %s\n", argv[3], line.c_str());
            ++bad;
        }
    }
    return bad == 0 ? 0 : 1;
}
