// What the browser build's optimisation level costs in speed, under node: the same work timed in a
// build at -O2 and one at -Os (scripts/web/compare_optimisation.sh builds both and runs this). Each
// row is a piece of the game's own work, run a few rounds; the median round is printed in ms.
//
//   node speed.js CONTENT_DIR FONT_FILE     (host paths; the host's / is mounted at /host)

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/recording/recording_world.h"
#include "game/register_game.h"
#include "web/node_host_files.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 5;
// Frames of room1 stepped a round: ten seconds of play at 60 Hz.
constexpr int kFramesARound = 600;
constexpr int kFontPixels = 48;
constexpr int kTextsARound = 60;

std::string contentDir, fontFile;

void scenesLoaded() {
    for (const char* scene : {"boot", "gdpr", "title", "opening", "room1", "ending1"}) {
        eng::RecordingWorld w(game::registerGame);
        w.world.setContentDir(contentDir);
        if (!w.world.loadSceneNow(scene)) std::printf("  %s did not load\n", scene);
    }
}

void room1Played() {
    eng::RecordingWorld w(game::registerGame);
    w.world.setContentDir(contentDir);
    if (w.world.loadSceneNow("room1")) w.frames(kFramesARound);
}

void picturesDecoded() {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(contentDir + "/pictures/room"))
        if (e.path().extension() == ".png") files.push_back(e.path());
    for (const fs::path& f : files)
        if (SDL_Surface* s = IMG_Load(f.c_str())) SDL_FreeSurface(s);
}

void textsDrawn() {
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), kFontPixels);
    if (!font) return;
    const char* texts[] = {"Pick where you play from: it decides how ads may be shown to you.", "プレイする国を選んでください。",
                           "플레이하는 국가를 선택해 주세요."};
    for (int n = 0; n < kTextsARound; ++n)
        if (SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, texts[n % 3], SDL_Color{255, 255, 255, 255}, 900)) SDL_FreeSurface(s);
    TTF_CloseFont(font);
}

double medianMs(const std::function<void()>& work) {
    std::vector<double> ms;
    for (int r = 0; r < kRounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        work();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: node speed.js CONTENT_DIR FONT_FILE\n");
        return 2;
    }
    web::mountHostFiles();
    contentDir = web::hostPath(argv[1]);
    fontFile = web::hostPath(argv[2]);
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "speed: SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    const std::pair<const char*, std::function<void()>> rows[] = {
        {"scenes loaded (6)", scenesLoaded},
        {"room1 played (600 frames)", room1Played},
        {"room pictures decoded", picturesDecoded},
        {"texts drawn (60)", textsDrawn},
    };
    for (const auto& [name, work] : rows) std::printf("%-28s %8.1f ms\n", name, medianMs(work));
    TTF_Quit();
    SDL_Quit();
    return 0;
}
