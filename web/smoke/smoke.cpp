// The browser build's libraries, linked and brought up under node: SDL2, SDL2_image (PNG through
// stb_image, SVG through nanosvg, PNG saving), SDL2_ttf on FreeType, SDL2_mixer (WAV, and Ogg
// through stb_vorbis) behind the engine's own sound output, SQLite on emscripten's file system, and
// the engine's seams for the browser: its stderr capture and its opening of outside pages. Each
// check is a row; the run ends with "N passed, N failed".
//
//   node smoke.js CONTENT_DIR FONT_FILE     (host paths; the host's / is mounted at /host)

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <emscripten.h>
#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/sdl/sdl_application.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/stderr_capture.h"
#include "web/node_host_files.h"

namespace {

// The size the SVG (360 x 120) is drawn at: the game draws its pictures at the size they are shown.
constexpr int kSvgWidth = 180, kSvgHeight = 60;
// Buffers of mixed sound asked for after an effect starts: enough to be past any silence it opens with.
constexpr int kPumpedBuffers = 16;
constexpr int kFontPoints = 48;

std::string contentDir, fontFile;

std::string sdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

std::string versions() {
    SDL_version linked;
    SDL_GetVersion(&linked);
    const SDL_version* image = IMG_Linked_Version();
    const SDL_version* ttf = TTF_Linked_Version();
    const SDL_version* mixer = Mix_Linked_Version();
    std::printf("  SDL %d.%d.%d, SDL_image %d.%d.%d, SDL_ttf %d.%d.%d, SDL_mixer %d.%d.%d, SQLite %s\n",
                linked.major, linked.minor, linked.patch, image->major, image->minor, image->patch, ttf->major,
                ttf->minor, ttf->patch, mixer->major, mixer->minor, mixer->patch, sqlite3_libversion());
    // The headers compiled against are the prefix's, not emscripten's bundled SDL headers.
    if (SDL_VERSIONNUM(linked.major, linked.minor, linked.patch) != SDL_COMPILEDVERSION)
        return "SDL headers and library differ";
    if (std::string(sqlite3_libversion()) != SQLITE_VERSION) return "SQLite headers and library differ";
    return {};
}

std::string pngThroughStb() {
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) return sdlError("IMG_Init(PNG)");
    SDL_Surface* s = IMG_Load((contentDir + "/pictures/ui/back.png").c_str());
    if (!s) return sdlError("IMG_Load");
    const bool drawn = s->w > 0 && s->h > 0;
    SDL_FreeSurface(s);
    return drawn ? "" : "an empty picture";
}

std::string svgThroughNanosvg() {
    SDL_RWops* rw = SDL_RWFromFile((contentDir + "/pictures/ui/back.svg").c_str(), "rb");
    if (!rw) return sdlError("open");
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, kSvgWidth, kSvgHeight);
    SDL_RWclose(rw);
    if (!s) return sdlError("IMG_LoadSizedSVG_RW");
    const std::string size = std::to_string(s->w) + " x " + std::to_string(s->h);
    SDL_FreeSurface(s);
    return size == std::to_string(kSvgWidth) + " x " + std::to_string(kSvgHeight) ? "" : "drawn at " + size;
}

std::string pngSavedAndReadBack() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return sdlError("SDL_CreateRGBSurfaceWithFormat");
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 10, 255));
    const int saved = IMG_SavePNG(s, "/tmp/smoke.png");
    SDL_FreeSurface(s);
    if (saved != 0) return sdlError("IMG_SavePNG");
    SDL_Surface* back = IMG_Load("/tmp/smoke.png");
    if (!back) return sdlError("IMG_Load of the saved PNG");
    const bool same = back->w == 7 && back->h == 5;
    SDL_FreeSurface(back);
    return same ? "" : "read back at another size";
}

std::string textOnFreetype() {
    if (TTF_Init() != 0) return sdlError("TTF_Init");
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), kFontPoints);
    if (!font) return sdlError("TTF_OpenFont " + fontFile);
    std::string problem;
    // Latin, Japanese, Korean, and the picker's triangle.
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, "Keyhole \u9375 \uc5f4\uc1e0 \u25b2", SDL_Color{255, 255, 255, 255});
    if (!s) problem = sdlError("TTF_RenderUTF8_Blended");
    else if (s->w <= 0) problem = "drew nothing";
    else if (!TTF_GlyphIsProvided32(font, 0x25B2)) problem = "no glyph for the triangle";
    SDL_FreeSurface(s);
    TTF_CloseFont(font);
    return problem;
}

// The engine's own sound output: SDL_mixer linked in (not opened at run time), on SDL's Web Audio
// output (under node, node_stand_ins.js), whose mixing callback is run from JavaScript.
std::string soundThroughEngine() {
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) return sdlError("Mix_Init(OGG)");
    eng::Log log;
    std::string problem;
    {
        eng::SdlAudio audio(contentDir + "/sounds", log);
        if (!audio.isOpen()) problem = "the sound output did not open";
        const int source = audio.createSource(), music = audio.createSource();
        audio.playOnce(source, "se00.wav", 1.0f);
        audio.start(music, "music_title.ogg", 0.5f, true);
        const double loudest = EM_ASM_DOUBLE({ return Module['khPumpAudio']($0); }, kPumpedBuffers);
        if (problem.empty() && loudest <= 0) problem = "the mixer sent only silence";
        audio.stop(music);
    }
    for (const std::string& line : log.lines()) problem += (problem.empty() ? "" : "; ") + line;
    return problem;
}

std::string sqliteOnFile() {
    const char* path = "/tmp/smoke.db";
    sqlite3* db = nullptr;
    std::string problem;
    auto step = [&](const char* sql) {
        char* message = nullptr;
        if (problem.empty() && sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK)
            problem = std::string(sql) + ": " + (message ? message : "?");
        sqlite3_free(message);
    };
    if (sqlite3_open(path, &db) != SQLITE_OK) return "cannot open " + std::string(path);
    step("CREATE TABLE saves(slot INTEGER PRIMARY KEY, flags BLOB)");
    step("BEGIN; INSERT INTO saves VALUES(1, x'0102'); COMMIT");
    sqlite3_close(db);
    if (!problem.empty()) return problem;
    sqlite3_open_v2(path, &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT length(flags) FROM saves WHERE slot = 1", -1, &st, nullptr) != SQLITE_OK ||
        sqlite3_step(st) != SQLITE_ROW || sqlite3_column_int(st, 0) != 2)
        problem = std::string("not read back: ") + sqlite3_errmsg(db);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return problem;
}

std::string stderrCaptured() {
    eng::StderrCapture capture;
    std::fprintf(stderr, "libpng warning: smoke one\nsmoke two\n");
    const std::string text = capture.finish();
    return text == "smoke one; smoke two" ? "" : "captured \"" + text + "\"";
}

// An outside page opens through the page's window.open (stood in for here, node having no window),
// not through a program started beside the game.
std::string addressOpenedInBrowser() {
    constexpr const char* kAddress = "https://example.org/privacy?lang=ja";
    EM_ASM({ Module['khStandInWindow'](); });
    eng::Log log;
    eng::SdlApplication app(log, true);
    app.openUrl(kAddress);
    char opened[256] = {};
    EM_ASM({ stringToUTF8(Module['khTakeOpened'](), $0, $1); }, opened, sizeof opened);
    if (!log.lines().empty()) return log.lines().front();
    return std::string(opened) == std::string(kAddress) + " _blank" ? "" : "opened \"" + std::string(opened) + "\"";
}

struct Check {
    const char* name;
    std::function<std::string()> run;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: node smoke.js CONTENT_DIR FONT_FILE\n");
        return 2;
    }
    web::mountHostFiles();
    contentDir = web::hostPath(argv[1]);
    fontFile = web::hostPath(argv[2]);
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "smoke: SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    const Check checks[] = {
        {.name = "versions", .run = versions},
        {.name = "png through stb_image", .run = pngThroughStb},
        {.name = "svg through nanosvg", .run = svgThroughNanosvg},
        {.name = "png saved and read back", .run = pngSavedAndReadBack},
        {.name = "text on freetype", .run = textOnFreetype},
        {.name = "wav and ogg through the engine's sound output", .run = soundThroughEngine},
        {.name = "sqlite on a file", .run = sqliteOnFile},
        {.name = "stderr captured without memfd", .run = stderrCaptured},
        {.name = "address opened in the browser", .run = addressOpenedInBrowser},
    };
    int passed = 0, failed = 0;
    for (const Check& c : checks) {
        const std::string problem = c.run();
        std::printf("%s %s%s%s\n", problem.empty() ? "ok  " : "FAIL", c.name, problem.empty() ? "" : ": ", problem.c_str());
        (problem.empty() ? passed : failed)++;
    }
    std::printf("smoke: %d passed, %d failed\n", passed, failed);
    SDL_Quit();
    return failed == 0 ? 0 : 1;
}
