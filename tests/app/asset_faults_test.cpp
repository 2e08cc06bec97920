// Broken pictures and sounds, as the desktop backend meets them: each is reported once, in one line
// naming the file and what is wrong with it, nothing else reaches stderr, and the game goes on (a
// placeholder box, no sound). The broken files are made here from small good ones.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/countries.h"
#include "engine/sdl/asset_check.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_canvas.h"
#include "engine/sdl/stderr_capture.h"
#include "game/puzzles/number_lock.h"
#include "game/register_game.h"
#include "game/sound/audio_manager.h"
#include "game/state/flag_manager.h"
#include "game/state/flags.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

namespace {

using Bytes = std::string;
constexpr const char* kFixtures = "tests/replays/content";

Bytes readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeAll(const std::filesystem::path& path, const Bytes& b) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << b;
}

void be32(Bytes& b, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b += static_cast<char>(v >> s);
}
void le32(Bytes& b, std::uint32_t v) {
    for (int s = 0; s < 32; s += 8) b += static_cast<char>(v >> s);
}
void le16(Bytes& b, std::uint16_t v) {
    b += static_cast<char>(v);
    b += static_cast<char>(v >> 8);
}

void pngChunk(Bytes& png, const char* type, const Bytes& data) {
    be32(png, static_cast<std::uint32_t>(data.size()));
    const Bytes body = type + data;
    png += body;
    be32(png, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// A black PNG of w x h pixels, greyscale of `bits` a pixel, whose image data is `idat`, or its
// real rows deflated.
Bytes greyPng(std::uint32_t w, std::uint32_t h, int bits = 8, const Bytes* idat = nullptr) {
    Bytes png = "\x89PNG\r\n\x1a\n", ihdr;
    be32(ihdr, w);
    be32(ihdr, h);
    ihdr += static_cast<char>(bits);
    ihdr += Bytes("\x00\x00\x00\x00", 4);
    pngChunk(png, "IHDR", ihdr);
    if (idat) {
        pngChunk(png, "IDAT", *idat);
    } else {
        // Rows of zeros (a filter byte, then the pixels), deflated as they go: at one bit a pixel,
        // 30000 x 30000 is 112 MB of rows but only about 110 KB of file.
        z_stream z{};
        deflateInit(&z, 9);
        const Bytes row((std::uint64_t{w} * static_cast<std::uint64_t>(bits) + 7) / 8 + 1, '\0');
        Bytes out(1 << 16, '\0'), data;
        for (std::uint32_t y = 0; y < h; ++y) {
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
            z.avail_in = static_cast<uInt>(row.size());
            do {
                z.next_out = reinterpret_cast<Bytef*>(out.data());
                z.avail_out = static_cast<uInt>(out.size());
                deflate(&z, y + 1 == h ? Z_FINISH : Z_NO_FLUSH);
                data.append(out.data(), out.size() - z.avail_out);
            } while (z.avail_out == 0);
        }
        deflateEnd(&z);
        pngChunk(png, "IDAT", data);
    }
    pngChunk(png, "IEND", "");
    return png;
}

Bytes wave(std::uint16_t format, std::uint32_t dataSays, std::uint32_t dataHas) {
    Bytes fmt, w = "RIFF";
    le32(w, 36 + dataHas);
    w += "WAVEfmt ";
    le32(w, 16);
    le16(w, format);
    le16(w, 1);      // mono
    le32(w, 22050);  // Hz
    le32(w, 44100);  // bytes a second
    le16(w, 2);      // block
    le16(w, 16);     // bits
    w += "data";
    le32(w, dataSays);
    return w + Bytes(dataHas, '\0');
}

// Two MPEG-1 layer III frames of 128 kbit/s at 44.1 kHz (417 bytes each), after an ID3v2 tag.
Bytes mp3(bool valid) {
    Bytes m = Bytes("ID3\x04\x00\x00\x00\x00\x00\x0a", 10) + Bytes(10, '\0');
    const Bytes frame = Bytes("\xFF\xFB\x90\x00", 4) + Bytes(413, '\0');
    return m + (valid ? frame + frame : Bytes(834, 'x'));
}

Bytes repeated(const Bytes& b, int times) {
    Bytes out;
    for (int i = 0; i < times; ++i) out += b;
    return out;
}

// A 100 x 100 SVG around `body`.
Bytes svg(const Bytes& body) { return "<svg width='100' height='100'>" + body + "</svg>"; }

struct Fault {
    const char* file;  // under the content folder
    std::function<Bytes()> bytes;
    const char* reason;  // what the line says, after the file's path
};

// The folder of the broken files, with the good ones beside them, and a folder outside it that
// holds the good ones too.
class AssetFaults : public testing::Test {
protected:
    void SetUp() override {
        for (const char* f : {"pictures/quads.png", "sounds/tone.ogg"})
            for (const auto* folder : {&dir_, &outside_}) writeAll(folder->path() / f, good(f));
    }
    Bytes good(const char* f) { return readAll(std::string(kFixtures) + "/" + f); }
    std::string path(const std::string& f) { return dir_.str() + "/" + f; }

    // Names a scene may give a good file (FOLDER/NAME), and whether they lead inside the content
    // folder: out of it by "..", by an absolute path, by a link to a file or to a folder; and back
    // into it by "..", and by a link that stays inside.
    struct Named {
        std::string name;
        bool inside;
    };
    std::vector<Named> namesOf(const std::string& folder, const std::string& name) {
        namespace fs = std::filesystem;
        const std::string file = folder + "/" + name;
        fs::create_symlink(outside_.path() / file, dir_.path() / folder / ("out_" + name));
        fs::create_symlink(name, dir_.path() / folder / ("alias_" + name));
        fs::create_directory_symlink(outside_.path(), dir_.path() / "linked");
        return {
            {.name = fs::relative(outside_.path(), dir_.path()).string() + "/" + file, .inside = false},
            {.name = outside_.str() + "/" + file, .inside = false},
            {.name = folder + "/out_" + name, .inside = false},
            {.name = "linked/" + file, .inside = false},
            {.name = folder + "/../" + file, .inside = true},
            {.name = folder + "/alias_" + name, .inside = true},
        };
    }
    // How the lines name it.
    std::string shown(const std::string& name) { return name[0] == '/' ? name : path(name); }

    testing_support::TempFolder dir_{"asset_faults"};
    testing_support::TempFolder outside_{"asset_faults_outside"};
    eng::Log log_;
};

// The software renderer on a surface, as the headless game draws.
class PictureFaults : public AssetFaults {
protected:
    void SetUp() override {
        AssetFaults::SetUp();
        IMG_Init(IMG_INIT_PNG);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_TRUE(renderer_) << SDL_GetError();
        canvas_ = std::make_unique<eng::SdlCanvas>(renderer_, eng::Size{200, 200}, dir_.str(), log_);
    }
    void TearDown() override {
        canvas_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        IMG_Quit();
    }
    SDL_Color at(int x, int y) {
        SDL_RenderFlush(renderer_);
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<eng::SdlCanvas> canvas_;
};

TEST_F(PictureFaults, EachBrokenPictureIsOneLineAndAPlaceholder) {
    const Bytes garbage(600, '\x5a');
    const Fault faults[] = {
        {.file = "pictures/empty.png", .bytes = [] { return Bytes(); }, .reason = "empty file (0 bytes)"},
        {.file = "pictures/cut.png", .bytes = [&] { Bytes b = good("pictures/quads.png"); return b.substr(0, b.size() - 20); }, .reason = "cut short: "},
        {.file = "pictures/sound.png", .bytes = [] { return wave(1, 100, 100); }, .reason = "not a picture (PNG, SVG"},
        {.file = "pictures/huge.png", .bytes = [] { return greyPng(30000, 30000, 1); },
         .reason = "declares 30000 x 30000 pixels, more than the 8192 x 8192 a picture may have"},
        {.file = "pictures/bad_header.png",
         .bytes = [&] { Bytes b = good("pictures/quads.png"); b[18] ^= 1; return b; },
         .reason = "damaged: the PNG header fails its CRC check"},
        // Well-formed chunks around data that does not inflate: only libpng can tell, and what it
        // says goes into the line instead of onto stderr.
        {.file = "pictures/bad_data.png", .bytes = [&] { return greyPng(16, 16, 8, &garbage); }, .reason = "IDAT: incorrect header check"},
        {.file = "pictures/huge.svg", .bytes = [] { return Bytes("<svg xmlns='http://www.w3.org/2000/svg' width='40000' height='10'></svg>"); },
         .reason = "declares 40000 x 10 pixels"},
        {.file = "pictures/cut.svg", .bytes = [] { return Bytes("<svg width=\"10\" height=\"10\"><rect width=\"5\" height=\"5\"/>"); },
         .reason = "cut short: it does not end with </svg>"},
        // More drawing than any picture of the game holds: refused before it is drawn, for each
        // costs its time each time it is decoded.
        {.file = "pictures/long_path.svg", .bytes = [] { return svg("<path d='M0 0" + repeated(" L1 2", eng::kMaxSvgNumbers / 2) + "'/>"); },
         .reason = "numbers, more than the 10000 an SVG may have"},
        {.file = "pictures/many_shapes.svg", .bytes = [] { return svg(repeated("<rect width='1' height='1'/>", eng::kMaxSvgShapes + 1)); },
         .reason = "holds 1001 shapes, more than the 1000 an SVG may have"},
        {.file = "pictures/long.svg", .bytes = [] { return svg("<!--" + Bytes(eng::kMaxSvgBytes, ' ') + "-->"); },
         .reason = "bytes, more than the 131072 an SVG may be"},
        {.file = "pictures/dashed.svg", .bytes = [] { return svg("<circle cx='50' cy='50' r='40' stroke='#000' stroke-dasharray='0.01'/>"); },
         .reason = "draws dashed strokes (stroke-dasharray)"},
        // A picture whose header says WEBP and whose body is an SVG: decoded as what its header says.
        {.file = "pictures/svg_inside.webp",
         .bytes = [] { return "RIFF\x01\x01\x01\x01WEBP" + svg(repeated("<rect width='1' height='1'/>", eng::kMaxSvgShapes + 1)); },
         .reason = "Invalid WEBP"},
        // Sizes the decoder cannot draw at (and, refusing them, leaks what it read).
        {.file = "pictures/negative.svg", .bytes = [] { return Bytes("<svg width='-5' height='1e999'><rect width='5' height='5'/></svg>"); },
         .reason = "declares width=\"-5\", not a size a picture can have"},
        {.file = "pictures/infinite.svg", .bytes = [] { return Bytes("<svg width='5' height='1e999'><rect width='5' height='5'/></svg>"); },
         .reason = "declares height=\"1e999\", not a size a picture can have"},
        {.file = "pictures/flat_box.svg", .bytes = [] { return Bytes("<svg viewBox='0 0 10 0'><rect width='5' height='5'/></svg>"); },
         .reason = "declares viewBox=\"0 0 10 0\", not four numbers ending in a positive width and height"},
        {.file = "pictures/no_size.svg", .bytes = [] { return Bytes("<svg width='50%' height='10mm'></svg>"); },
         .reason = "does not say its size (a width and a height in pixels, or a viewBox)"},
        // As the decoder reads it: the last of an attribute given twice, every <svg>, up to a NUL.
        {.file = "pictures/twice.svg", .bytes = [] { return Bytes("<svg width='10' height='10' width='-1'></svg>"); },
         .reason = "declares width=\"-1\""},
        {.file = "pictures/inner.svg", .bytes = [] { return Bytes("<svg width='10' height='10'><svg width='0' height='4'></svg></svg>"); },
         .reason = "declares width=\"0\""},
        {.file = "pictures/after_nul.svg", .bytes = [] { return Bytes("<!--\0-->", 8) + "<svg width='10' height='10'></svg>"; },
         .reason = "does not say its size"},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.file);
        writeAll(dir_.path() / f.file, f.bytes());
        log_.clear();
        eng::StderrCapture stderrOutput;
        for (int i = 0; i < 2; ++i) canvas_->picture(f.file, {20, 20, 160, 160}, {1, 1, 1, 1}, 0);
        EXPECT_EQ(stderrOutput.finish(), "") << "nothing but our own line, and that goes to the log";
        ASSERT_EQ(log_.lines().size(), 1u);
        EXPECT_EQ(log_.lines()[0].rfind(path(f.file) + ": cannot read picture (", 0), 0u) << log_.lines()[0];
        EXPECT_NE(log_.lines()[0].find(f.reason), std::string::npos) << log_.lines()[0];
        const SDL_Color c = at(100, 40);
        EXPECT_TRUE(c.r == 255 && c.g == 0 && c.b == 255) << "the placeholder";
    }
    EXPECT_EQ(canvas_->cachedPictures(), 0u) << "nothing was decoded";
}

TEST_F(PictureFaults, APictureIsReadOnlyFromInsideTheContent) {
    std::vector<Named> names = namesOf("pictures", "quads.png");
    // The one folder outside it: the country picker's flags, when their package is installed.
    const std::string flag = std::string(eng::Countries::kFlagFolder) + "/ad.png";
    if (std::filesystem::is_regular_file(flag)) names.push_back({.name = flag, .inside = true});
    for (const Named& n : names) {
        SCOPED_TRACE(n.name);
        log_.clear();
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        eng::StderrCapture stderrOutput;
        for (int i = 0; i < 2; ++i) canvas_->picture(n.name, {20, 20, 160, 160}, {1, 1, 1, 1}, 0);
        EXPECT_EQ(stderrOutput.finish(), "");
        const SDL_Color c = at(100, 40);
        const bool placeholder = c.r == 255 && c.g == 0 && c.b == 255;
        if (n.inside) {
            EXPECT_TRUE(log_.lines().empty()) << log_.lines()[0];
            EXPECT_FALSE(placeholder);
        } else {
            ASSERT_EQ(log_.lines().size(), 1u);
            EXPECT_EQ(log_.lines()[0], shown(n.name) + ": cannot read picture (outside the content folder), drawn as a placeholder");
            EXPECT_TRUE(placeholder);
        }
    }
}

TEST_F(PictureFaults, SvgIsDecodedAtTheSizeItIsDrawn) {
    // A 100 x 100 square, red on its left half and white on its right.
    writeAll(dir_.path() / "pictures/halves.svg",
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
             "<rect width=\"50\" height=\"100\" fill=\"#ff0000\"/><rect x=\"50\" width=\"50\" height=\"100\" fill=\"#ffffff\"/></svg>");
    canvas_->picture("pictures/halves.svg", {0, 0, 40, 40}, {1, 1, 1, 1}, 0);
    EXPECT_EQ(canvas_->cachedBytes(), 40u * 40 * 4);
    canvas_->picture("pictures/halves.svg", {0, 0, 200, 200}, {1, 1, 1, 1}, 0);
    EXPECT_EQ(canvas_->cachedBytes(), 40u * 40 * 4 + 200u * 200 * 4) << "larger than its own size: rendered larger, not scaled up";
    const SDL_Color left = at(50, 100), right = at(150, 100);
    EXPECT_TRUE(left.r == 255 && left.g < 8) << int(left.g);
    EXPECT_TRUE(right.g > 247) << int(right.g);
    canvas_->picture("pictures/halves.svg", {0, 0, 200, 200}, {1, 1, 1, 1}, 30);
    EXPECT_EQ(canvas_->cachedPictures(), 2u) << "turned, it is drawn from the same rendering";
    EXPECT_TRUE(log_.lines().empty()) << log_.lines()[0];
}

TEST(AssetCheck, DeclaredSizesAreReadFromHeaders) {
    const struct {
        Bytes bytes;
        const char* kind;
        int w, h;
    } cases[] = {
        {greyPng(3, 7), "PNG", 3, 7},
        {"<?xml version='1.0'?>\n<svg viewBox='0 0 30 12'></svg>", "SVG", 30, 12},
        {"<svg width='2in' viewBox='0,0,20,10'/>", "SVG", 192, 96},
        {"<svg width='50%' height='10mm' viewBox='0 0 30 10'></svg>", "SVG", 113, 38},
        {"<svg width='10' height='10' width='20'></svg>", "SVG", 20, 10},
        {Bytes("GIF89a\x05\x00\x06\x00", 10) + Bytes(20, '\0'), "GIF", 5, 6},
    };
    for (const auto& c : cases) {
        const eng::PictureCheck got = eng::checkPicture(eng::MemoryBytes(c.bytes.data(), c.bytes.size()));
        EXPECT_EQ(got.problem, "") << c.bytes.substr(0, 40);
        EXPECT_EQ(got.kind, c.kind);
        EXPECT_EQ(got.width, c.w) << c.bytes.substr(0, 40);
        EXPECT_EQ(got.height, c.h) << c.bytes.substr(0, 40);
    }
}

TEST(AssetCheck, SvgDrawingIsCountedAsTheDecoderReadsIt) {
    const struct {
        const char* svg;
        int shapes, numbers;
        bool dashed;
    } cases[] = {
        {"<path d='M1.5.5-2e3'/>", 1, 3, false},  // 1.5, .5, -2e3
        {"< rect x='1'/><rectangle x='1'/><linearGradient x1='0'/>", 1, 4, false},
        {"<!-- <circle r='1'/> --><circle r='2'/>", 1, 2, false},  // a tag ends at its first '>'
        {"<polyline points='1,2 3,4'/><g><ellipse rx='1'/></g>", 2, 5, false},
        {"<path style='fill: #1a2b3c; stroke-dasharray: 4 2'/>", 1, 5, true},
        {"<path stroke-dasharray='none'/>", 1, 0, false},
    };
    for (const auto& c : cases) {
        const eng::SvgComplexity got = eng::svgComplexity(c.svg);
        EXPECT_EQ(got.shapes, c.shapes) << c.svg;
        EXPECT_EQ(got.numbers, c.numbers) << c.svg;
        EXPECT_EQ(got.dashed, c.dashed) << c.svg;
    }
}

// Whatever the text around an SVG's size, one that passes its look is one SDL_image draws at a
// size within the bounds (none it cannot draw, which it leaks): small good SVGs, changed at random.
TEST(AssetCheck, EverySvgThatPassesItsLookIsDrawnAtASize) {
    const Bytes goods[] = {
        "<svg width='10' height='20' viewBox='0 0 10 20'><rect width='5' height='5'/></svg>",
        "<?xml version='1.0'?><!-- c --><svg viewBox='0,0,30,12'><svg width=\"4\" height=\"4\"/><path d='M0 0L1 1'/></svg>",
        "<svg height='5mm' width='1in'><g><circle r='3'/></g></svg>",
    };
    const Bytes pieces[] = {" ", "\n", "'", "\"", "=", "<", ">", "/", "!", "?", "-", "0", "5", "e", "%", ",", ".", "m", "x", "svg",
                            "width", "height", "viewBox", "<svg ", " width='0'", " height='-1'", " viewBox='0 0 0 5'", "1e40", "1e-40", Bytes(1, '\0')};
    constexpr int kTries = 20000;
    std::mt19937 random(1);
    int passed = 0;
    for (int i = 0; i < kTries; ++i) {
        Bytes s = goods[random() % std::size(goods)];
        for (int edits = 1 + random() % 4; edits > 0; --edits) {
            const std::size_t at = random() % (s.size() + 1);
            if (random() % 3 == 0) s.erase(at, 1 + random() % 3);
            else s.insert(at, pieces[random() % std::size(pieces)]);
        }
        const eng::PictureCheck check = eng::checkPicture(eng::MemoryBytes(s.data(), s.size()));
        if (!check.problem.empty() || check.kind != "SVG") continue;
        ++passed;
        SDL_RWops* text = SDL_RWFromConstMem(s.data(), static_cast<int>(s.size()));
        SDL_Surface* drawn = IMG_LoadSVG_RW(text);
        SDL_RWclose(text);
        EXPECT_TRUE(drawn && drawn->w <= eng::kMaxPictureSide + 1 && drawn->h <= eng::kMaxPictureSide + 1) << s;
        SDL_FreeSurface(drawn);
    }
    EXPECT_GT(passed, kTries / 4) << "most changes leave a good SVG";
}

// The game's pictures are drawn from these SVGs when it is built (render-pictures) and checked
// with them (the content check): each is well within every bound.
TEST(AssetCheck, EveryShippedSvgPassesItsLook) {
    int svgs = 0;
    for (const auto& f : std::filesystem::recursive_directory_iterator("content/pictures")) {
        if (f.path().extension() != ".svg") continue;
        ++svgs;
        const eng::PictureCheck got = eng::checkPictureFile(f.path().string());
        EXPECT_EQ(got.problem, "") << f.path();
        EXPECT_GT(got.width, 0) << f.path();
    }
    EXPECT_GT(svgs, 0) << "run from the project's root";
}

// Sounds in both backends' ways: silent (headless: the files are only looked at) and on the mixer
// (the dummy driver: the files are decoded).
class SoundFaults : public AssetFaults, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        AssetFaults::SetUp();
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        audio_ = std::make_unique<eng::SdlAudio>(dir_.str(), log_, /*silent=*/GetParam());
        ASSERT_NE(audio_->isOpen(), GetParam()) << (log_.lines().empty() ? "" : log_.lines()[0]);
    }
    void TearDown() override {
        audio_.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    std::unique_ptr<eng::SdlAudio> audio_;
};

TEST_P(SoundFaults, EachBrokenSoundIsOneLineAndPlaysNothing) {
    const Fault faults[] = {
        {.file = "sounds/empty.wav", .bytes = [] { return Bytes(); }, .reason = "empty file (0 bytes)"},
        {.file = "sounds/cut.wav", .bytes = [] { return wave(1, 4000, 1000); }, .reason = "cut short: its data chunk says 4000 bytes, the file holds 1000"},
        {.file = "sounds/mp3_inside.wav", .bytes = [] { return wave(0x55, 100, 100); }, .reason = "its WAVE format 85 is not one SDL plays"},
        {.file = "sounds/no_data.wav", .bytes = [] { return wave(1, 0, 0).substr(0, 36); }, .reason = "cut short: it has no data chunk"},
        {.file = "sounds/text.ogg", .bytes = [] { return Bytes("not a sound at all\n"); }, .reason = "not a sound the game plays"},
        {.file = "sounds/cut.ogg", .bytes = [&] { return good("sounds/tone.ogg").substr(0, 2000); }, .reason = "cut short: "},
        {.file = "sounds/flipped.ogg",
         .bytes = [&] { Bytes b = good("sounds/tone.ogg"); b[b.size() / 2] ^= 0x10; return b; },
         .reason = "fails its CRC check"},
        {.file = "sounds/no_frames.mp3", .bytes = [] { return mp3(false); }, .reason = "damaged: no MPEG audio frame at byte 20"},
    };
    const int src = audio_->createSource();
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.file);
        writeAll(dir_.path() / f.file, f.bytes());
        log_.clear();
        audio_->playOnce(src, f.file, 1);
        audio_->start(src, f.file, 1, true);
        ASSERT_EQ(log_.lines().size(), 1u);
        EXPECT_EQ(log_.lines()[0].rfind(path(f.file) + ": cannot read sound (", 0), 0u) << log_.lines()[0];
        EXPECT_NE(log_.lines()[0].find(f.reason), std::string::npos) << log_.lines()[0];
        if (audio_->isOpen()) {
            EXPECT_EQ(audio_->playing(), 0);
        }
    }
}

TEST_P(SoundFaults, ASoundIsReadOnlyFromInsideTheContent) {
    const int src = audio_->createSource();
    for (const Named& n : namesOf("sounds", "tone.ogg")) {  // those that lead out come first
        SCOPED_TRACE(n.name);
        log_.clear();
        audio_->playOnce(src, n.name, 1);
        if (n.inside) {
            EXPECT_TRUE(log_.lines().empty()) << log_.lines()[0];
            if (audio_->isOpen()) {
                EXPECT_GE(audio_->playing(), 1);
            }
        } else {
            ASSERT_EQ(log_.lines().size(), 1u);
            EXPECT_EQ(log_.lines()[0], shown(n.name) + ": cannot read sound (outside the content folder), plays nothing");
            if (audio_->isOpen()) {
                EXPECT_EQ(audio_->playing(), 0);
            }
        }
    }
}

TEST_P(SoundFaults, AGoodOggVorbisPlays) {
    const int src = audio_->createSource();
    audio_->playOnce(src, "sounds/tone.ogg", 1);
    EXPECT_TRUE(log_.lines().empty()) << log_.lines()[0];
    if (audio_->isOpen()) {
        EXPECT_EQ(audio_->playing(), 1) << "the mixer decoded it";
    }
}

INSTANTIATE_TEST_SUITE_P(HeadlessAndMixer, SoundFaults, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "Silent" : "Mixer"; });

// A scene's assets as its components name them, looked at by both backends when it loads: a
// picture or clip that the scene would only show or play later is reported then, in the line it
// would have had, and showing or playing it later adds none.
class SceneAssets : public AssetFaults {
protected:
    void SetUp() override {
        AssetFaults::SetUp();
        ASSERT_EQ(TTF_Init(), 0);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_TRUE(renderer_) << SDL_GetError();
        canvas_ = std::make_unique<eng::SdlCanvas>(renderer_, eng::Size{200, 200}, dir_.str(), log_);
        audio_ = std::make_unique<eng::SdlAudio>(dir_.str(), log_, /*silent=*/true);
    }
    void TearDown() override {
        audio_.reset();
        canvas_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        TTF_Quit();
    }
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<eng::SdlCanvas> canvas_;
    std::unique_ptr<eng::SdlAudio> audio_;
};

TEST_F(SceneAssets, WhatAComponentNamesIsReportedWhenTheSceneLoads) {
    using testing_support::TestWorld;
    constexpr const char* kNoSound = ": no such sound (plays nothing)";
    constexpr const char* kNoPicture = ": no such picture (drawn as a placeholder)";
    const std::string kGood = R"("pictures/quads.png")";
    const struct {
        const char* what;
        std::string clips = R"("sounds/tone.ogg","sounds/tone.ogg","sounds/tone.ogg","sounds/tone.ogg")";  // the AudioManager's clip table
        std::string thing = "";  // the components of the object "Thing"
        const char* missing;         // the one file not there
        const char* says;            // what its line says after the file's path
        std::function<void(TestWorld&)> use;  // shows or plays it, as the game would later
    } cases[] = {
        {.what = "an effect of the clip table",
         .clips = R"("sounds/tone.ogg","sounds/tone.ogg","sounds/tone.ogg","sounds/se03.wav")",
         .missing = "sounds/se03.wav",
         .says = kNoSound,
         .use = [](TestWorld& t) { t.world.findActive<game::AudioManager>()->PlaySE(3); }},
        {.what = "a source's clip",
         .thing = R"({"type":"AudioSource","clip":"sounds/hum-gone.wav"})",
         .missing = "sounds/hum-gone.wav",
         .says = kNoSound,
         .use = [](TestWorld& t) { t.obj("Thing").get<eng::AudioSource>()->play(); }},
        {.what = "an image's picture",
         .thing = R"({"type":"Image","picture":"pictures/painting-gone.png"})",
         .missing = "pictures/painting-gone.png",
         .says = kNoPicture,
         .use = [](TestWorld&) {}},
        {.what = "the picture shown once a flag is set",
         .thing = R"({"type":"Image","picture":"pictures/quads.png"},{"type":"FlagPicture","flag":"Item7Used","whenSet":"pictures/hatch-open.png"})",
         .missing = "pictures/hatch-open.png",
         .says = kNoPicture,
         .use = [](TestWorld& t) { game::setFlag(t.world, game::Flag::Item7Used, true); }},
        {.what = "a lock wheel's digit that only turning shows",
         .thing = R"({"type":"Image","picture":"pictures/quads.png"},{"type":"No04box5Answer","PanelRooms":"Thing","boxButton":["Thing","Thing","Thing"],"boxPicture":[)" +
                  kGood + "," + kGood + "," + kGood + "," + kGood + "," + kGood + R"(,"pictures/wheel5.png"]})",
         .missing = "pictures/wheel5.png",
         .says = kNoPicture,
         .use = [](TestWorld& t) {
             for (int turn = 0; turn < 5; ++turn) t.world.findActive<game::NumberLock>()->pushButton(0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld t{game::registerGame};
        t.platform.audio = audio_.get();
        t.load(R"({"objects":[{"name":"Managers","components":[{"type":"FlagManager"},{"type":"AudioSource"},
                 {"type":"AudioManager","Source_SE":"Managers","clip":[)" +
               c.clips + R"(]}]},{"name":"Thing","w":100,"h":100,"components":[)" + c.thing + "]}]}");
        log_.clear();
        canvas_->checkScene(t.world);
        audio_->checkScene(t.world);
        const std::vector<std::string> atLoad = {path(c.missing) + c.says};
        EXPECT_EQ(log_.lines(), atLoad) << "at load";
        c.use(t);
        t.frames(1);
        t.world.draw(*canvas_);
        EXPECT_EQ(log_.lines(), atLoad) << "nothing more when it is shown or played";
        EXPECT_TRUE(t.log.lines().empty()) << t.log.lines()[0];
    }
}

TEST(AssetCheck, AWellFormedMp3PassesItsLook) {
    const Bytes m = mp3(true);
    const eng::SoundCheck got = eng::checkSound(eng::MemoryBytes(m.data(), m.size()));
    EXPECT_EQ(got.kind, "MP3");
    EXPECT_EQ(got.problem, "");
}

}  // namespace
