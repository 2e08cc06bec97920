// The pictures a scene's first frame shows, for the floor program to decode and draw the same
// (startup_bare_sdl pictures LIST): the least any program must do to show that frame's pictures.
//   first_frame_pictures [SCENE]    (default room1; the content folder is $KH_CONTENT or ./content)
// Prints one line per picture, in drawing order: "x y w h name", the rectangle on the 1080 x 1920
// canvas and the name the scene gives it (a path under the content folder). A picture wholly off
// the canvas, or wholly under something opaque drawn after it (a fill, or a picture without a
// transparent pixel), is left out: it never shows, so it costs a floor nothing.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/recording/recording_platform.h"
#include "engine/recording/recording_world.h"
#include "game/register_game.h"

namespace {

using Op = eng::RecordingCanvas::Op;

bool covers(const eng::Rect& outer, const eng::Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w && outer.y + outer.h >= inner.y + inner.h;
}

bool offCanvas(const eng::Rect& r, eng::Size canvas) { return r.x >= canvas.w || r.y >= canvas.h || r.x + r.w <= 0 || r.y + r.h <= 0; }

// Whether every pixel of the picture is opaque; decoded once per name.
class Opacity {
public:
    explicit Opacity(std::string contentDir) : contentDir_(std::move(contentDir)) {}
    bool opaque(const std::string& name) {
        auto [it, added] = known_.try_emplace(name, false);
        if (added) it->second = decodeOpaque(contentDir_ + "/" + name);
        return it->second;
    }

private:
    static bool decodeOpaque(const std::string& path) {
        SDL_Surface* s = IMG_Load(path.c_str());
        if (!s) return false;
        bool opaque = true;
        if (s->format->Amask != 0 || s->format->palette) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            opaque = rgba != nullptr;
            for (int y = 0; opaque && y < rgba->h; ++y) {
                const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
                for (int x = 0; opaque && x < rgba->w; ++x) opaque = row[x * 4 + 3] == 255;
            }
            SDL_FreeSurface(rgba);
        }
        SDL_FreeSurface(s);
        return opaque;
    }
    std::string contentDir_;
    std::map<std::string, bool> known_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string scene = argc > 1 ? argv[1] : "room1";
    const char* env = std::getenv("KH_CONTENT");
    const std::string content = env && *env ? env : "content";

    eng::RecordingWorld game(game::registerGame);
    game.world.setContentDir(content);
    if (!game.world.loadSceneNow(scene)) {
        std::fprintf(stderr, "first_frame_pictures: %s\n", game.log.lines().empty() ? ("cannot load " + scene).c_str() : game.log.lines().back().c_str());
        return 1;
    }
    game.frames(1);
    eng::RecordingCanvas canvas;
    game.world.draw(canvas);

    Opacity opacity(content);
    const std::vector<Op>& ops = canvas.ops;
    for (size_t i = 0; i < ops.size(); ++i) {
        if (ops[i].kind != Op::Picture || offCanvas(ops[i].rect, canvas.size())) continue;
        bool hidden = false;
        for (size_t j = i + 1; j < ops.size() && !hidden; ++j) {
            const Op& above = ops[j];
            if (above.color.a < 1 || !covers(above.rect, ops[i].rect)) continue;
            hidden = above.kind == Op::FillRect || (above.kind == Op::Picture && opacity.opaque(above.detail));
        }
        if (hidden) continue;
        const eng::Rect& r = ops[i].rect;
        std::printf("%g %g %g %g %s\n", r.x, r.y, r.w, r.h, ops[i].detail.c_str());
    }
    return 0;
}
