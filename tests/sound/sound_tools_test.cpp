#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

#include "tools/sound/audio.h"
#include "tools/sound/loop.h"
#include "tools/sound/loudness.h"
#include "tools/sound/measure.h"
#include "tools/sound/midi.h"

namespace {

using sound::Audio;

// A sine of `dbfs` peak level at `hz` for `seconds`, appended to every channel of `a`.
void appendSine(Audio& a, double hz, double dbfs, double seconds) {
    const auto n = static_cast<size_t>(seconds * a.rate);
    for (auto& ch : a.channels) {
        const size_t from = ch.size();
        for (size_t i = 0; i < n; ++i) ch.push_back(sound::dbToGain(dbfs) * std::sin(2 * std::numbers::pi * hz * static_cast<double>(from + i) / a.rate));
    }
}

Audio sine(int rate, int channels, double hz, double dbfs, double seconds) {
    Audio a{rate, std::vector<std::vector<double>>(static_cast<size_t>(channels))};
    appendSine(a, hz, dbfs, seconds);
    return a;
}

std::string tempPath(const std::string& name) { return (std::filesystem::temp_directory_path() / ("kh_sound_" + name)).string(); }

// The reference cases of EBU Tech 3341, and the same tone at the rates our sounds use: the K filter
// is re-derived for each rate, so every rate must read alike.
TEST(LoudnessMeter, ReadsReferenceTonesAtEveryRate) {
    struct Case {
        const char* what;
        int rate;
        int channels;
        double dbfs;
        double lufs;
    } const cases[] = {
        {.what = "stereo 1 kHz at -23 dBFS, 48 kHz", .rate = 48000, .channels = 2, .dbfs = -23, .lufs = -23},
        {.what = "stereo 1 kHz at -33 dBFS, 48 kHz", .rate = 48000, .channels = 2, .dbfs = -33, .lufs = -33},
        {.what = "stereo at 44.1 kHz", .rate = 44100, .channels = 2, .dbfs = -23, .lufs = -23},
        {.what = "mono at 22.05 kHz, heard on both speakers", .rate = 22050, .channels = 1, .dbfs = -23, .lufs = -23},
    };
    for (const Case& c : cases) EXPECT_NEAR(sound::integratedLoudness(sine(c.rate, c.channels, 1000, c.dbfs, 20)), c.lufs, 0.1) << c.what;
}

TEST(LoudnessMeter, GatesOutQuietPassagesAndSilence) {
    // EBU Tech 3341 case 3: -36 dBFS for 10 s, -23 for 60 s, -36 for 10 s: the relative gate
    // leaves the -23 alone.
    Audio a = sine(48000, 2, 1000, -36, 10);
    appendSine(a, 1000, -23, 60);
    appendSine(a, 1000, -36, 10);
    EXPECT_NEAR(sound::integratedLoudness(a), -23, 0.1);

    // Silence around a tone is below the absolute gate and does not pull it down.
    Audio padded = sine(48000, 2, 1000, -100, 5);
    appendSine(padded, 1000, -23, 30);
    appendSine(padded, 1000, -100, 5);
    EXPECT_NEAR(sound::integratedLoudness(padded), -23, 0.1);
    EXPECT_EQ(sound::integratedLoudness(sine(48000, 2, 1000, -100, 5)), sound::kSilentLufs);
}

TEST(LoudnessMeter, MomentaryMaxCountsAShortSoundOverTheWholeWindow) {
    const double steady = sound::maxMomentaryLoudness(sine(44100, 1, 1000, -20, 1.0));
    EXPECT_NEAR(steady, sound::integratedLoudness(sine(44100, 1, 1000, -20, 1.0)), 0.1);
    // A tenth of a second fills a quarter of the 400 ms window: 6 dB less.
    EXPECT_NEAR(sound::maxMomentaryLoudness(sine(44100, 1, 1000, -20, 0.1)), steady - 6.02, 0.2);
}

TEST(LoopSeam, JoinsOnlyWhenTheEndLeadsIntoTheStart) {
    struct Case {
        const char* what;
        double hz;
        bool seamless;
    } const cases[] = {
        {.what = "whole periods in the loop", .hz = 100, .seamless = true},
        {.what = "cut half way through a period", .hz = 100.25, .seamless = false},
    };
    for (const Case& c : cases) EXPECT_EQ(sound::measureSeam(sine(44100, 2, c.hz, -6, 1.0)).seamless(), c.seamless) << c.what;
}

TEST(LoopSeam, FoldingTheTailMakesARingingEndSeamless) {
    // A note struck near the end rings on 0.3 s past the loop; cut off there, it jumps at the seam.
    const size_t loopFrames = 44100;
    Audio render = Audio::mono(44100, loopFrames + 44100 * 3 / 10);
    for (size_t i = 0; i < render.frames(); ++i) render.channels[0][i] += 0.05 * std::sin(2 * std::numbers::pi * 50 * static_cast<double>(i) / 44100);
    const size_t strike = loopFrames - 4000;
    for (size_t i = strike; i < render.frames(); ++i) {
        const double t = static_cast<double>(i - strike) / 44100;
        render.channels[0][i] += 0.5 * std::exp(-8 * t) * std::sin(2 * std::numbers::pi * 440 * t);
    }
    Audio cut = render;
    cut.channels[0].resize(loopFrames);
    EXPECT_FALSE(sound::measureSeam(cut).seamless());

    const Audio loop = sound::wrapTail(render, loopFrames);
    ASSERT_EQ(loop.frames(), loopFrames);
    EXPECT_TRUE(sound::measureSeam(loop).seamless());
    // Nothing is lost in the fold: the tail's last sample lands where it would sound.
    const size_t last = render.frames() - 1;
    EXPECT_DOUBLE_EQ(loop.channels[0][last - loopFrames], render.channels[0][last - loopFrames] + render.channels[0][last]);
}

TEST(WaveFiles, RoundTripAndSayWhatIsWrong) {
    const Audio stereo = sine(44100, 2, 440, -3, 0.05);
    const std::string path = tempPath("round_trip.wav");
    std::string error;
    ASSERT_TRUE(sound::writeWav(path, stereo, error)) << error;
    Audio back;
    ASSERT_TRUE(sound::readWav(path, back, error)) << error;
    ASSERT_EQ(back.channels.size(), 2u);
    ASSERT_EQ(back.frames(), stereo.frames());
    EXPECT_EQ(back.rate, 44100);
    for (size_t i = 0; i < back.frames(); ++i) EXPECT_NEAR(back.channels[1][i], stereo.channels[1][i], 1.0 / 65536);

    const std::string bad = tempPath("not_a_wave.wav");
    std::ofstream(bad) << "OggS, not a wave";
    EXPECT_FALSE(sound::readWav(bad, back, error));
    EXPECT_EQ(error, bad + ": not a WAVE file");
    std::filesystem::remove(path);
    std::filesystem::remove(bad);
}

TEST(MidiFiles, NamesNotesAndRunsEveryTrackToTheEnd) {
    struct Case {
        const char* name;
        int key;
    } const cases[] = {{"C4", 60}, {"A4", 69}, {"F#3", 54}, {"Bb1", 34}, {"C-1", 0}, {"H2", -1}, {"C", -1}, {"C4x", -1}};
    for (const Case& c : cases) EXPECT_EQ(sound::keyOf(c.name), c.key) << c.name;

    // A renderer stops at the last event: each track must reach the end beat, past its last note,
    // or the music's tail would be cut off before it is folded onto the start.
    sound::Track t{.name = "t", .notes = {{.beat = 0, .beats = 1, .key = 60, .velocity = 90}}};
    const std::string path = tempPath("end.mid");
    std::string error;
    ASSERT_TRUE(sound::writeMidi(path, 120, {t, t}, 10, error)) << error;
    std::ifstream in(path, std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(file.substr(0, 4), "MThd");
    int tracks = 0;
    for (size_t at = 14; at + 8 <= file.size(); ++tracks) {
        ASSERT_EQ(file.substr(at, 4), "MTrk");
        const auto u = [&](size_t i) { return static_cast<unsigned char>(file[i]); };
        const size_t size = u(at + 4) << 24 | u(at + 5) << 16 | u(at + 6) << 8 | u(at + 7);
        long ticks = 0;
        for (size_t i = at + 8; i < at + 8 + size;) {
            long delta = 0;
            while (u(i) & 0x80) delta = delta << 7 | (u(i++) & 0x7F);
            ticks += delta << 7 | u(i++);
            const unsigned char status = u(i);
            if (status == 0xFF) i += 3 + u(i + 2);
            else i += (status & 0xF0) == 0xC0 ? 2 : 3;
        }
        EXPECT_EQ(ticks, 10 * 480) << "track " << tracks;
        at += 8 + size;
    }
    EXPECT_EQ(tracks, 3);  // the tempo track and the two
    std::filesystem::remove(path);
}

// The committed effects, measured as the report measures them: one loudness within the limit.
TEST(CommittedEffects, AreLevelledAndDoNotClip) {
    std::vector<sound::Measured> all;
    for (int n = 0; n < 16; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "se%02d.wav", n);
        Audio a;
        std::string error;
        ASSERT_TRUE(sound::readWav(std::string(KH_CONTENT_DIR) + "/sounds/" + name, a, error)) << error;
        all.push_back(sound::measure(name, sound::Kind::Effect, a));
        EXPECT_LT(all.back().peak, 1.0) << name;
    }
    for (const std::string& f : sound::findings(all)) ADD_FAILURE() << f;
}

}  // namespace
