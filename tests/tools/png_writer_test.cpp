// The PNG writer: what render-pictures, screenshots and contact sheets write decodes to exactly the
// pixels SDL_image's own saver kept, with every row unfiltered; and the shipped PNGs, written by it,
// decode to exactly what their SVGs draw.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/sdl/asset_check.h"
#include "engine/sdl/png_writer.h"
#include "tools/check/png_rows_rule.h"

namespace {

namespace fs = std::filesystem;

// Owns one SDL surface and frees it at the end of the scope, so an ASSERT_ that returns from a
// test early leaks nothing. A null pointer may be wrapped too, since SDL_FreeSurface ignores it; a
// failed load is then noticed through s. Copies are deleted because two owners would free the same
// surface twice.
struct Surface {
    SDL_Surface* s = nullptr;
    explicit Surface(SDL_Surface* from) : s(from) {}
    ~Surface() { SDL_FreeSurface(s); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
};

// A shipped SVG drawn at its own size, as render-pictures draws it.
SDL_Surface* drawSvg(const std::string& svg) {
    const eng::PictureCheck check = eng::checkPictureFile(svg);
    if (!check.problem.empty()) return nullptr;
    SDL_RWops* in = SDL_RWFromFile(svg.c_str(), "rb");
    SDL_Surface* s = in ? IMG_LoadSizedSVG_RW(in, check.width, check.height) : nullptr;
    // IMG_LoadSizedSVG_RW leaves its stream open, unlike the loader in decodePng, which is told to
    // close its own.
    if (in) SDL_RWclose(in);
    return s;
}

SDL_Surface* decodePng(const std::string& png) {
    // The stream reads the string's own bytes without copying them, so png has to outlive the
    // decoding. SDL refuses a size of 0, so an empty string comes back as null.
    SDL_RWops* in = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    return in ? IMG_LoadTyped_RW(in, /*freesrc=*/1, "PNG") : nullptr;
}

std::string savedBySdlImage(SDL_Surface* s) {
    // The process id keeps test processes running side by side from overwriting each other's file.
    const std::string file = (fs::temp_directory_path() / ("kh_sdl_saved_" + std::to_string(::getpid()) + ".png")).string();
    std::string png;
    if (IMG_SavePNG(s, file.c_str()) == 0) {
        std::ifstream in(file, std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Removing a file that was never made is no error, so this also holds after a failed save,
    // where the result stays empty.
    fs::remove(file);
    return png;
}

// Empty when both show the same RGBA pixels, else where they first differ.
std::string difference(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b) return "a picture is missing";
    if (a->w != b->w || a->h != b->h) return "sizes differ";
    // Both are brought to one byte order first, as surfaces from different loaders may differ in
    // pixel format while showing the same picture.
    Surface ra(SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0)), rb(SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0));
    for (int y = 0; y < a->h; ++y) {
        // Rows are stepped by pitch, which can be larger than the pixels need; only width * 4
        // bytes are compared, so padding at a row's end never counts as a difference.
        const auto* pa = static_cast<const Uint8*>(ra.s->pixels) + y * ra.s->pitch;
        const auto* pb = static_cast<const Uint8*>(rb.s->pixels) + y * rb.s->pitch;
        if (std::memcmp(pa, pb, static_cast<size_t>(a->w) * 4) != 0) return "row " + std::to_string(y) + " differs";
    }
    return {};
}

std::string rowsProblem(const std::string& png) {
    const std::string file = (fs::temp_directory_path() / ("kh_written_" + std::to_string(::getpid()) + ".png")).string();
    // The rule takes a path, so the bytes go through a file. The unnamed stream is destroyed at
    // the end of this statement, which flushes and closes the file before the rule reads it.
    std::ofstream(file, std::ios::binary) << png;
    const std::string problem = tools::pngRowsProblem(file);
    fs::remove(file);
    return problem;
}

struct Case {
    const char* picture;  // under content/, without .svg
    eng::PngWriting how;
};

// GoogleTest finds this by argument lookup, so it stays in Case's namespace; without it a failure
// would show the parameter as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.picture << " at zlib level " << c.how.zlibLevel; }

class PngWriter : public testing::TestWithParam<Case> {};

TEST_P(PngWriter, KeepsThePixelsOfSdlImagesSaverWithNoRowFilter) {
    const std::string svg = std::string(KH_CONTENT_DIR) + "/" + GetParam().picture + ".svg";
    Surface drawn(drawSvg(svg));
    ASSERT_NE(drawn.s, nullptr) << svg << ": " << IMG_GetError();
    std::string ours, error;
    ASSERT_TRUE(eng::encodePng(drawn.s, GetParam().how, ours, error)) << error;
    const std::string theirs = savedBySdlImage(drawn.s);
    ASSERT_FALSE(theirs.empty()) << IMG_GetError();
    // Pixels are compared rather than file bytes, since two encoders may filter and compress the
    // same picture differently.
    Surface fromOurs(decodePng(ours)), fromTheirs(decodePng(theirs));
    EXPECT_EQ(difference(fromOurs.s, fromTheirs.s), "");
    // Comparing with the drawing as well catches a change that both savers would make alike.
    EXPECT_EQ(difference(fromOurs.s, drawn.s), "");
    EXPECT_EQ(rowsProblem(ours), "");
}

// An opaque full-screen view, a close-up, a control with see-through edges, and the window's icon;
// each at the level of the shipped pictures and of screenshots.
INSTANTIATE_TEST_SUITE_P(Pictures, PngWriter,
                         testing::Values(Case{"pictures/room/View001", eng::kShippedPicture}, Case{"pictures/room/View001", eng::kScreenshot},
                                         Case{"pictures/room/BrassKey", eng::kShippedPicture}, Case{"pictures/ui/button", eng::kShippedPicture},
                                         Case{"pictures/ui/app_icon", eng::kShippedPicture}, Case{"pictures/ui/app_icon", eng::kScreenshot}));

class ShippedPng : public testing::TestWithParam<const char*> {};

TEST_P(ShippedPng, DecodesToWhatItsSvgDraws) {
    const std::string base = std::string(KH_CONTENT_DIR) + "/" + GetParam();
    Surface drawn(drawSvg(base + ".svg"));
    // A PNG that cannot be opened reads as an empty string, decodes to null and is reported by
    // difference as a missing picture.
    std::ifstream in(base + ".png", std::ios::binary);
    const std::string shipped(std::istreambuf_iterator<char>(in), {});
    Surface decoded(decodePng(shipped));
    EXPECT_EQ(difference(decoded.s, drawn.s), "") << base << ".png is not what its SVG draws: run render-pictures";
}

INSTANTIATE_TEST_SUITE_P(Pictures, ShippedPng,
                         testing::Values("pictures/room/View001", "pictures/room/BrassKey", "pictures/ui/button", "pictures/ui/app_icon"),
                         [](const testing::TestParamInfo<const char*>& i) {
                             std::string name = i.param;
                             // Test names may hold only letters, digits and underscores, so
                             // pictures/room/View001 becomes pictures_room_View001. Names must
                             // also be unique: two paths differing only in punctuation would
                             // clash.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(PngWriterFile, SaysWhyAFolderCannotBeWritten) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32));
    std::string error;
    // The path given is the temporary folder itself, which cannot be opened as a file for writing.
    EXPECT_FALSE(eng::writePngFile(s.s, eng::kScreenshot, fs::temp_directory_path().string(), error));
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // message's prefix and leaves the reason in the brackets open.
    EXPECT_EQ(error.rfind("cannot write it (", 0), 0u) << error;
}

}  // namespace
