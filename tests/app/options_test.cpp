// The command line: what each flag sets, and the one-line complaint for each kind of bad input.

#include <gtest/gtest.h>

#include "app/options.h"

namespace {

using app::Options;
using app::Parsed;

// Takes the list by value so a test can pass the arguments in braces. The list holds no program
// name: an empty one is a plain run. When the result is Parsed::Error, the complaint is in
// `error`.
Parsed parse(std::vector<std::string> args, Options& o, std::string& error) { return app::parseOptions(args, o, error); }

TEST(Options, FlagsSetWhatTheySay) {
    Options o;
    std::string error;
    // Both spellings of a value are covered here: `--frames=12` in one argument, the others with
    // the value in the argument after the flag.
    ASSERT_EQ(parse({"--headless", "--lang", "ko", "--frames=12", "--scene", "room_2", "--replay", "r.txt", "--offline", "--android",
                     "--data-dir", "/tmp/d", "--content", "c", "--trace", "t.txt", "--screenshot", "s.png", "--fullscreen", "--draw-every-frame"},
                    o, error),
              Parsed::Run)
        << error;
    EXPECT_TRUE(o.headless && o.offline && o.android && o.fullscreen && o.drawEveryFrame && !o.windowed);
    EXPECT_EQ(o.language, eng::Language::Korean);
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.scene, "room_2");
    EXPECT_EQ(o.replay, "r.txt");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.content, "c");
    EXPECT_EQ(o.trace, "t.txt");
    EXPECT_EQ(o.screenshot, "s.png");

    Options plain;
    EXPECT_EQ(parse({}, plain, error), Parsed::Run);
    // With no flag given, language and frames read as unset, so the caller can tell "not asked
    // for" from a value that was chosen.
    EXPECT_FALSE(plain.language);
    EXPECT_FALSE(plain.frames);
    EXPECT_FALSE(plain.drawEveryFrame);
    // Help and version decide the result even next to another flag. Both calls share `plain`, and
    // `--fullscreen` after the earlier `--windowed` must still give Version, not the complaint
    // about the two together.
    EXPECT_EQ(parse({"--windowed", "--help"}, plain, error), Parsed::Help);
    EXPECT_EQ(parse({"--fullscreen", "--version"}, plain, error), Parsed::Version);
    // KH_VERSION is joined to its neighbours at compile time, so the build must define it as a
    // quoted string.
    EXPECT_EQ(app::versionLine(), "keyhole-hours (Keyhole Hours) " KH_VERSION "\n");

    Options ads;
    // Unlike `--trace`, `--ad` may be repeated as long as each names another network, and
    // adNetworks keeps the order of the command line. A fill of `.25` needs no leading zero; 1.5
    // and 0.25 are exact in binary, so comparing them with EXPECT_EQ is sound.
    ASSERT_EQ(parse({"--ad", "video:1.5:.25", "--ad=mobile:0:1"}, ads, error), Parsed::Run) << error;
    ASSERT_EQ(ads.adNetworks.size(), 2u);
    EXPECT_EQ(ads.adNetworks[0].name, "video");
    EXPECT_EQ(ads.adNetworks[0].delay, 1.5);
    EXPECT_EQ(ads.adNetworks[0].fill, 0.25);
    EXPECT_EQ(ads.adNetworks[1].name, "mobile");

    const std::pair<const char*, eng::Language> langs[] = {{"en", eng::Language::Other}, {"ja", eng::Language::Japanese}, {"ko", eng::Language::Korean}};
    for (auto& [code, lang] : langs) {
        // A fresh Options for each code, so the language set by the row before cannot satisfy this
        // one.
        Options l;
        ASSERT_EQ(parse({"--lang", code}, l, error), Parsed::Run) << code;
        EXPECT_EQ(l.language, lang) << code;
    }
}

TEST(Options, BadInputIsOneLineNamingTheFlag) {
    // `error` need only be part of the message. The numeric rows sit on the edges of what is
    // taken: a frame count of 0, a count too long for 64 bits, a fill of 1.5 where 1 is accepted.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {.args = {"--bogus"}, .error = "unknown option '--bogus'"},
        {.args = {"room1"}, .error = "unknown option 'room1'"},
        {.args = {"--lang", "fr"}, .error = "--lang must be en, ja or ko, not 'fr'"},
        {.args = {"--lang"}, .error = "--lang needs a value"},
        {.args = {"--replay="}, .error = "--replay needs a value"},
        {.args = {"--frames", "0"}, .error = "--frames must be a whole number"},
        {.args = {"--frames", "-3"}, .error = "--frames must be a whole number"},
        {.args = {"--frames", "12x"}, .error = "--frames must be a whole number"},
        {.args = {"--frames", "99999999999999999999"}, .error = "--frames must be a whole number"},
        {.args = {"--scene", "../etc/passwd"}, .error = "--scene must be a scene name"},
        {.args = {"--windowed", "--fullscreen"}, .error = "--windowed and --fullscreen cannot both be given"},
        {.args = {"--headless=yes"}, .error = "--headless takes no value"},
        {.args = {"--trace", "a", "--trace", "b"}, .error = "--trace is given twice"},
        {.args = {"--ad", "mobile:0.5:1", "--ad", "video:0:1", "--ad", "mobile:2:1"}, .error = "--ad mobile is given twice"},
        {.args = {"--ad", "tv:1:1"}, .error = "--ad must be NETWORK:DELAY:FILL"},
        {.args = {"--ad", "mobile:1"}, .error = "--ad must be NETWORK:DELAY:FILL"},
        {.args = {"--ad", "mobile:nan:1"}, .error = "--ad must be NETWORK:DELAY:FILL"},
        {.args = {"--ad", "mobile:601:1"}, .error = "--ad must be NETWORK:DELAY:FILL"},
        {.args = {"--ad", "mobile:1:1.5"}, .error = "--ad must be NETWORK:DELAY:FILL"},
        {.args = {"--ad", "mobile:1:."}, .error = "--ad must be NETWORK:DELAY:FILL"},
        {.args = {"--ad", "mobile:1:1.0.0"}, .error = "--ad must be NETWORK:DELAY:FILL"},
        // strtod would read each of these as a number
        {.args = {"--ad", "mobile:0x10:1"}, .error = "--ad must be NETWORK:DELAY:FILL"},
        {{"--ad", "video: 1:1"}, "--ad must be NETWORK:DELAY:FILL"},
        {{"--ad", "fallback:+1:1"}, "--ad must be NETWORK:DELAY:FILL"},
        {{"--ad", "mobile:1e2:1"}, "--ad must be NETWORK:DELAY:FILL"},
    };
    for (const auto& c : cases) {
        Options o;
        // Declared inside the loop so that a complaint left by an earlier row cannot match this
        // row's text.
        std::string error;
        EXPECT_EQ(parse(c.args, o, error), Parsed::Error) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

}  // namespace
