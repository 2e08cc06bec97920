// The SDL backend without a window: the canvas drawing into a software renderer, the mixer on SDL's
// dummy sound driver, and the device's reading of locales.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_canvas.h"
#include "engine/sdl/renderer_choice.h"
#include "engine/sdl/sdl_device.h"

namespace {

// A 200 x 200 canvas drawn by the software renderer into a surface the test reads back.
class CanvasTest : public testing::Test {
protected:
    // A failed assertion here skips the test's body, but TearDown still runs. The canvas has the
    // surface's size, so canvas units are pixels, and the picture folder is relative to the
    // working directory.
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        IMG_Init(IMG_INIT_PNG);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_TRUE(renderer_) << SDL_GetError();
        canvas_ = std::make_unique<eng::SdlCanvas>(renderer_, eng::Size{200, 200}, "tests/replays/content", log_);
    }
    // Undone in reverse: the canvas draws through the renderer, and the renderer into the surface,
    // so each goes before what it uses. Left to the member's destructor, the canvas would outlive
    // its renderer.
    void TearDown() override {
        canvas_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        IMG_Quit();
        TTF_Quit();
    }
    // Opaque black, against which ink and blends are measured. It leaves the canvas's cache and
    // the log as they were.
    void clear() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_Color at(int x, int y) {
        // SDL may queue drawing commands; without the flush the surface could still hold the
        // pixels from before them.
        SDL_RenderFlush(renderer_);
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Counts pixels in a half-open rectangle, x1 and y1 excluded. Only red is looked at, which is
    // enough for the white text it is used on.
    int inkIn(int x0, int y0, int x1, int y1) {
        SDL_RenderFlush(renderer_);
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) ink += at(x, y).r > 128;
        return ink;
    }

    eng::Log log_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<eng::SdlCanvas> canvas_;
};

// Compares each channel within 4, so a half blend of 127.5 passes as 127 or 128. Alpha is ignored.
// Returning an AssertionResult lets EXPECT_TRUE print both colours.
testing::AssertionResult rgb(SDL_Color got, int r, int g, int b) {
    if (std::abs(got.r - r) <= 4 && std::abs(got.g - g) <= 4 && std::abs(got.b - b) <= 4) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "found (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << "), expected (" << r << ", "
                                       << g << ", " << b << ")";
}

TEST_F(CanvasTest, MissingPictureIsAMagentaPlaceholderReportedOnce) {
    clear();
    canvas_->picture("pictures/nothing-here.png", {20, 20, 160, 160}, {1, 1, 1, 1}, 0);
    canvas_->picture("pictures/nothing-here.png", {20, 20, 160, 160}, {1, 1, 1, 1}, 0);
    // The picture covers 20 to 180 both ways, so (100, 40) is in its body, clear of the diagonals,
    // and (100, 100) is where they cross.
    EXPECT_TRUE(rgb(at(100, 40), 255, 0, 255));
    EXPECT_TRUE(rgb(at(100, 100), 0, 0, 0)) << "the cross";
    // Two draws, one line. An ASSERT, because the next line indexes the log and must not run on an
    // empty one.
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0], "tests/replays/content/pictures/nothing-here.png: no such picture (drawn as a placeholder)");

    clear();
    canvas_->picture("pictures/quads.png", {0, 0, 200, 200}, {1, 1, 1, 1}, 0);
    EXPECT_TRUE(rgb(at(50, 50), 255, 0, 0));
    EXPECT_TRUE(rgb(at(150, 150), 255, 255, 255));
    // No clear is needed, since the opaque picture covers the earlier one. Positive angles turn
    // counter-clockwise: red goes from (50, 50) to (50, 150), and green from the top right to (50,
    // 50).
    canvas_->picture("pictures/quads.png", {0, 0, 200, 200}, {1, 1, 1, 1}, 90);
    EXPECT_TRUE(rgb(at(50, 150), 255, 0, 0)) << "a quarter turn counter-clockwise takes the top left to the bottom left";
    EXPECT_TRUE(rgb(at(50, 50), 0, 255, 0));
    EXPECT_EQ(log_.lines().size(), 1u);
}

TEST_F(CanvasTest, ShapesRotationAndAlpha) {
    clear();
    // Turned about its centre (100, 100), the bar goes from y 90..110 to x 90..110, so it now
    // covers (100, 20) and has left (20, 100).
    canvas_->fillRect({0, 90, 200, 20}, {0, 1, 0, 1}, 90);  // a horizontal bar turned upright
    EXPECT_TRUE(rgb(at(100, 20), 0, 255, 0));
    EXPECT_TRUE(rgb(at(20, 100), 0, 0, 0));
    clear();
    canvas_->fillRect({0, 0, 200, 200}, {1, 1, 1, 0.5f});
    EXPECT_TRUE(rgb(at(10, 10), 128, 128, 128));
    clear();
    // The radius is 100, and (10, 10) is about 127 from the centre, so the corner must stay black.
    canvas_->fillEllipse({0, 0, 200, 200}, {1, 0, 0, 1});
    EXPECT_TRUE(rgb(at(100, 100), 255, 0, 0));
    EXPECT_TRUE(rgb(at(10, 10), 0, 0, 0));
    clear();
    // The border grows inward from the rectangle's edge: x = 5 is halfway through its 10 pixels,
    // and the middle stays unfilled.
    canvas_->outlineRect({0, 0, 200, 200}, {1, 1, 1, 1}, 10);
    EXPECT_TRUE(rgb(at(5, 100), 255, 255, 255));
    EXPECT_TRUE(rgb(at(100, 100), 0, 0, 0));
    clear();
    // The line reaches 4 pixels to each side of the diagonal; (150, 50) is about 71 away from it.
    canvas_->line(0, 0, 200, 200, {0, 0, 1, 1}, 8);
    EXPECT_TRUE(rgb(at(100, 100), 0, 0, 255));
    EXPECT_TRUE(rgb(at(150, 50), 0, 0, 0));
}

// Setting pixels changes only the texture's own copy; apply() is what lets the canvas see them.
// The test draws red, then blue without applying, then blue applied.
TEST_F(CanvasTest, CodeMadeTextureUploadsAgainOnlyWhenApplied) {
    eng::Texture t(2, 2, true);
    auto fill = [&](eng::Color c) {
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) t.setPixel(x, y, c);
    };
    fill({1, 0, 0, 1});
    t.apply();
    clear();
    canvas_->texture(t, {0, 0, 200, 200}, {1, 1, 1, 1});
    EXPECT_TRUE(rgb(at(100, 100), 255, 0, 0));
    // Closes the first frame, so what follows also shows that the upload outlives the frame that
    // made it.
    canvas_->endFrame();

    fill({0, 0, 1, 1});
    clear();
    canvas_->texture(t, {0, 0, 200, 200}, {1, 1, 1, 1});
    EXPECT_TRUE(rgb(at(100, 100), 255, 0, 0)) << "not applied yet: the upload stands";
    t.apply();
    // Drawn without a clear, so the red from the step before lies beneath: half of red and half of
    // blue give 127.5 in each of those channels.
    canvas_->texture(t, {0, 0, 200, 200}, {1, 1, 1, 0.5f});
    EXPECT_TRUE(rgb(at(100, 100), 128, 0, 128)) << "applied, and drawn at half strength over the red";
}

// Pictures and texts share one cache bounded in bytes; the least recently drawn go first, but never
// what the frame just drew. Texts are kept per colour, drawn untinted in it.
TEST_F(CanvasTest, PicturesAndTextsStayWithinTheCachesBound) {
    constexpr size_t kOwn = 8 * 8 * 4;  // quads.png, decoded at its own size
    canvas_->setCacheBytes(kOwn);
    // Each step starts from the cache the last one left. At 64 and 32 the 256 byte copy serves
    // both. At 4 a 64 byte copy is added, and 256 + 64 = 320 is over the bound, so the larger one,
    // not drawn in that frame, goes. Back at 64 it is the small one's turn.
    const struct {
        float size;
        size_t bytes;  // kept after the frame
    } frames[] = {{64, kOwn}, {32, kOwn}, {4, 4 * 4 * 4}, {64, kOwn}};
    for (const auto& f : frames) {
        clear();
        canvas_->picture("pictures/quads.png", {0, 0, f.size, f.size}, {1, 1, 1, 1}, 0);
        canvas_->endFrame();
        EXPECT_EQ(canvas_->cachedBytes(), f.bytes) << "drawn at " << f.size << ": larger is kept at its own size, smaller at the size drawn";
    }

    // With no room at all, an entry stays only because the last frame drew it.
    canvas_->setCacheBytes(0);
    for (const eng::Color c : {eng::Color{1, 0, 0, 1}, eng::Color{0, 1, 0, 1}}) {
        clear();
        canvas_->text("Keyhole", {0, 50, 200, 100}, 40, c, eng::Align::Centre);
        int coloured = 0;
        // Looks at the channel the text was drawn in: red in the first round, green in the second.
        for (int y = 50; y < 150; ++y)
            for (int x = 0; x < 200; ++x) coloured += c.r > 0 ? at(x, y).r > 200 : at(x, y).g > 200;
        EXPECT_GT(coloured, 100) << "the text shows in its own colour";
        canvas_->endFrame();
        // In the second round the green text is a separate entry, and the red one, not drawn in
        // this frame, must have gone for the count to be 1.
        EXPECT_EQ(canvas_->cachedTexts(), 1u) << "only what the last frame drew is kept over the bound";
    }
    // A frame that draws nothing protects nothing, so the green text goes too.
    canvas_->endFrame();
    EXPECT_EQ(canvas_->cachedBytes(), 0u);
    // The message after << is evaluated only when the check fails, so lines()[0] is never read
    // from an empty log.
    EXPECT_TRUE(log_.lines().empty()) << log_.lines()[0];
}

TEST_F(CanvasTest, JapaneseAndKoreanTextHaveGlyphs) {
    // Stops here without a font for these scripts, since the ink checks below would then say less
    // about the cause than the font's path does.
    ASSERT_TRUE(canvas_->font().cjk) << "fonts-noto-cjk is one of the game's packages: " << canvas_->font().path;
    const struct {
        const char* text;
        eng::Align align;
        int x0, x1;  // where the ink must fall
    } lines[] = {
        {.text = "日本語", .align = eng::Align::Left, .x0 = 0, .x1 = 100},
        {.text = "한국어", .align = eng::Align::Right, .x0 = 100, .x1 = 200},
        {.text = "Keyhole", .align = eng::Align::Centre, .x0 = 40, .x1 = 160},
    };
    // The text's rectangle is y 50 to 150. Enough ink must fall between x0 and x1, though a line
    // may also reach beyond them; the bands above and below must have none.
    for (const auto& l : lines) {
        clear();
        canvas_->text(l.text, {0, 50, 200, 100}, 40, {1, 1, 1, 1}, l.align);
        EXPECT_GT(inkIn(l.x0, 50, l.x1, 150), 150) << l.text;
        EXPECT_EQ(inkIn(0, 0, 200, 50) + inkIn(0, 150, 200, 200), 0) << l.text << ": centred in the rectangle's height";
    }
    EXPECT_TRUE(log_.lines().empty()) << log_.lines()[0];
    // The log was just found empty, so the one line expected here comes from this character, named
    // by its code point.
    canvas_->text("\U0001F600", {0, 0, 200, 200}, 40, {1, 1, 1, 1}, eng::Align::Left);
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_NE(log_.lines()[0].find("no glyph for U+1F600"), std::string::npos) << log_.lines()[0];
}

// The mixer on the dummy driver: it mixes in real time into nothing, so channel use can be read.
class AudioTest : public testing::Test {
protected:
    void SetUp() override {
        // Set before the audio subsystem starts, because that is when SDL picks its driver; this
        // way the tests need no sound card.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        // These tests read the game's own content folder, not the replay content the canvas tests
        // use.
        audio_ = std::make_unique<eng::SdlAudio>("content", log_);
        ASSERT_TRUE(audio_->isOpen()) << (log_.lines().empty() ? "" : log_.lines()[0]);
    }
    void TearDown() override {
        // The mixer has to close its device while the audio subsystem is still up.
        audio_.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    eng::Log log_;
    std::unique_ptr<eng::SdlAudio> audio_;
};

// Long clips, so nothing finishes while the test looks.
constexpr const char* kLong = "sounds/music_room.ogg";

TEST_F(AudioTest, OneShotsOverlapBeyondTheFirstChannels) {
    const int src = audio_->createSource();
    // Read before anything plays, so the loop asks for 8 more clips than there are channels: with
    // 16 to begin with, 24 must sound together.
    const int first = audio_->channels();
    for (int i = 0; i < first + 8; ++i) audio_->playOnce(src, kLong, 0.1f);
    EXPECT_EQ(audio_->playing(), first + 8) << "no earlier effect was cut short";
    // At least, not exactly: the mixer may add more channels than it needs at once.
    EXPECT_GE(audio_->channels(), first + 8);
    EXPECT_TRUE(log_.lines().empty());
}

// A source has one started clip, which stop() and a new start() act on, and any number of
// one-shots, which they leave alone. The counts below follow that difference.
TEST_F(AudioTest, StoppingASourceStopsOnlyItsOwnClip) {
    const int music = audio_->createSource(), effects = audio_->createSource();
    audio_->start(music, kLong, 0.5f, true);
    audio_->playOnce(effects, kLong, 1);
    // A one-shot on the same source as the looping clip, so the count of 3 is one started clip and
    // two one-shots.
    audio_->playOnce(music, kLong, 1);
    EXPECT_EQ(audio_->playing(), 3);
    audio_->stop(music);
    EXPECT_EQ(audio_->playing(), 2) << "the one-shots play on";
    // With its clip already stopped, neither a second stop nor a volume change may touch the
    // source's one-shot or start anything.
    audio_->stop(music);
    audio_->setVolume(music, 0.2f);
    EXPECT_EQ(audio_->playing(), 2);
    audio_->start(music, kLong, 0.5f, true);
    // The two one-shots and one clip make 3; a start that didn't replace the earlier clip would
    // give 4.
    audio_->start(music, kLong, 0.5f, true);
    EXPECT_EQ(audio_->playing(), 3) << "starting again replaces the source's clip";
    // Destroying the source ends its started clip, but the one-shot it played goes on, which
    // leaves 2.
    audio_->destroySource(music);
    EXPECT_EQ(audio_->playing(), 2);
}

// The same missing path goes through both playOnce() and start(), so the single log line shows
// that they share the record of what was reported.
TEST_F(AudioTest, MissingClipIsReportedOnceAndPlaysNothing) {
    const int src = audio_->createSource();
    audio_->playOnce(src, "sounds/not-there.wav", 1);
    audio_->start(src, "sounds/not-there.wav", 1, true);
    EXPECT_EQ(audio_->playing(), 0);
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0], "content/sounds/not-there.wav: no such sound (plays nothing)");
}

// A window drawn through OpenGL on a software rasteriser draws with SDL's software renderer
// instead, unless SDL_RENDER_DRIVER asked for a renderer; --debug says which, and why.
TEST(RendererChoice, SoftwareWhereTheOnlyOpenGlIsASoftwareRasteriser) {
    // The software column is whether to change over to SDL's software renderer. It is false when
    // that one was picked already, as there is nothing to change, and when a renderer was asked
    // for, even on llvmpipe.
    const struct {
        const char* asked;  // SDL_RENDER_DRIVER
        const char* picked;
        const char* gl;
        bool software;
        const char* says;
    } cases[] = {
        {.asked = "", .picked = "opengl", .gl = "llvmpipe (LLVM 15.0.6, 256 bits)", .software = true, .says = "a software rasteriser"},
        {.asked = "", .picked = "opengles2", .gl = "softpipe", .software = true, .says = "'softpipe'"},
        {.asked = "", .picked = "opengl", .gl = "Software Rasterizer (Mesa swrast)", .software = true, .says = "software rasteriser"},
        {.asked = "", .picked = "opengl", .gl = "LLVMPIPE", .software = true, .says = "'software'"},
        {.asked = "", .picked = "opengl", .gl = "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", .software = false, .says = "'opengl' on 'Mesa Intel"},
        {.asked = "", .picked = "software", .gl = "", .software = false, .says = "SDL's first choice"},
        {.asked = "opengl", .picked = "opengl", .gl = "llvmpipe (LLVM 15.0.6, 256 bits)", .software = false, .says = "SDL_RENDER_DRIVER=opengl"},
        {.asked = "software", .picked = "software", .gl = "", .software = false, .says = "as SDL_RENDER_DRIVER=software asks"},
    };
    for (const auto& c : cases) {
        // The choice is made from three strings alone, so no window or graphics driver is needed.
        // The upper-case LLVMPIPE row holds the match to ignoring case.
        const eng::RendererChoice choice = eng::chooseRenderer(c.asked, c.picked, c.gl);
        EXPECT_EQ(choice.software, c.software) << c.gl << " with SDL_RENDER_DRIVER='" << c.asked << "'";
        EXPECT_NE(choice.why.find(c.says), std::string::npos) << choice.why;
    }
}

TEST(SdlDevice, LanguageFromTheLocale) {
    // The language code must be whole and in either case: "ja" may be followed by "_" or "-", but
    // "jav" is another language. Empty and null locales give Other.
    const std::pair<const char*, eng::Language> cases[] = {
        {"ja", eng::Language::Japanese}, {"ja_JP", eng::Language::Japanese}, {"JA-jp", eng::Language::Japanese},
        {"ko", eng::Language::Korean},   {"ko_KR.UTF-8", eng::Language::Korean},
        {"jav", eng::Language::Other},   {"en_GB", eng::Language::Other}, {"k", eng::Language::Other},
        {"", eng::Language::Other},      {nullptr, eng::Language::Other},
    };
    for (auto& [locale, lang] : cases) EXPECT_EQ(eng::SdlDevice::languageOf(locale), lang) << (locale ? locale : "(none)");

    // The environment's order: LC_ALL, LC_MESSAGES, LANG, the first set and not empty winning.
    using Env = std::map<std::string, std::string>;
    // An empty optional means that the environment names no language, while Other means that it
    // names one without a translation of its own here. So "C" in LC_ALL ends the search with
    // Other, and the Japanese in LANG isn't reached.
    const struct {
        Env env;
        std::optional<eng::Language> lang;
    } orders[] = {
        {.env = {}, .lang = std::nullopt},
        {.env = {{"LC_ALL", "ja_JP.UTF-8"}, {"LANG", "en_US.UTF-8"}}, .lang = eng::Language::Japanese},
        {.env = {{"LC_MESSAGES", "ko_KR.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, .lang = eng::Language::Korean},
        {.env = {{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "ko_KR"}}, .lang = eng::Language::Korean},
        {.env = {{"LC_ALL", "C"}, {"LANG", "ja_JP.UTF-8"}}, .lang = eng::Language::Other},
        {.env = {{"LC_MESSAGES", "POSIX"}, {"LANG", "ja_JP.UTF-8"}}, .lang = eng::Language::Other},
        {.env = {{"LANGUAGE", "ja"}}, .lang = std::nullopt},  // not the environment's to say: the system's preferred locales
    };
    for (const auto& o : orders) {
        // Stands in for getenv: null for a variable that isn't set, and an empty string for one
        // set to nothing. The pointer belongs to the map in o, which outlives the call.
        const auto lookup = [&](const char* name) -> const char* {
            auto it = o.env.find(name);
            return it == o.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(eng::SdlDevice::environmentLanguage(lookup), o.lang) << testing::PrintToString(o.env);
    }

    // The language given here is the one reported back, and offline alone makes the network
    // unreachable, so the result doesn't depend on the machine.
    eng::SdlDevice chosen(eng::Language::Korean, /*offline=*/true, /*android=*/true);
    EXPECT_EQ(chosen.language(), eng::Language::Korean);
    EXPECT_FALSE(chosen.networkReachable());
    EXPECT_TRUE(chosen.isAndroid());
    EXPECT_TRUE(chosen.hasBackKey());
    EXPECT_TRUE(eng::SdlDevice(std::nullopt, false, false).hasBackKey()) << "Escape is the desktop's back key";
    // A press lasts until the end of the frame: it reads as down before endFrame() and as up after
    // it, with no release call.
    chosen.pressBack();
    EXPECT_TRUE(chosen.backKeyDown());
    chosen.endFrame();
    EXPECT_FALSE(chosen.backKeyDown());
}

}  // namespace
