/*
 * Synthesises the game's short effects from a table of recipes and levels them. For each row,
 * makeEffects sets up a fresh Synth of the row's length and a generator seeded from its number,
 * runs the recipe, fades the ends, then measures and scales the result. No sound therefore depends
 * on another or on the order of the rows. Recipes place their strikes, notes and noise at times in
 * seconds, and those that use room call it last.
 */
#include "tools/sound/effects.h"

#include <algorithm>
#include <cmath>

#include "game/sound/sounds.h"
#include "tools/sound/loudness.h"
#include "tools/sound/synth.h"

namespace sound {
namespace {

namespace S = game::Sound;

constexpr double kFadeInSeconds = 0.001;
constexpr double kFadeOutSeconds = 0.015;
constexpr double kEffectMostPeak = 0.95;

// `make` is a plain function pointer, so a recipe's lambda cannot capture anything: all it works
// on comes through the two arguments.
struct EffectRow {
    int number;
    const char* what;
    double seconds;
    void (*make)(Synth&, Rng&);
};

// A short knock on wood: low modes that die quickly.
void knock(Synth& s, double at, double hz, double amp) {
    // The upper modes are not whole multiples of the lowest, which keeps the knock from sounding
    // like a tuned note: 240 Hz brings 552 and 984 Hz with it.
    s.strike(at, {{hz, amp, 0.09}, {hz * 2.3, amp * 0.45, 0.05}, {hz * 4.1, amp * 0.2, 0.03}});
}

// A small metal click (a latch, a key, a wheel's detent).
void click(Synth& s, Rng& rng, double at, double hz, double amp) {
    // A click at 3200 Hz has modes at 3200, 4832 and 1184 Hz, and the noise burst below is given
    // 3840 Hz.
    s.strike(at, {{hz, amp, 0.03}, {hz * 1.51, amp * 0.4, 0.02}, {hz * 0.37, amp * 0.6, 0.05}}, 0.0004);
    s.noise(at, 0.006, amp * 0.5, [hz](double) { return hz * 1.2; }, 1.5, [](double t) { return decayEnvelope(t, 0, 0.006); }, rng);
}

const EffectRow kEffects[] = {
    {.number = S::Saved, .what = "two soft mallet notes, rising a fourth", .seconds = 0.55,
     .make = [](Synth& s, Rng&) {
         s.marimba(0.00, noteHz(79), 0.5, 0.5);
         s.marimba(0.11, noteHz(84), 0.5, 0.45);
         s.room(0.25);
     }},
    {.number = S::ItemObtained, .what = "a bright bell arpeggio", .seconds = 0.7,
     .make = [](Synth& s, Rng&) {
         // A major triad with the octave on top: steps of 4, 3 and 5 semitones.
         const double notes[] = {84, 88, 91, 96};
         for (int i = 0; i < 4; ++i) s.bell(i * 0.055, noteHz(notes[i]), 0.3, 0.55, 0.55);
         s.room(0.3);
     }},
    {.number = S::GameStarted, .what = "a harp sweeping up", .seconds = 1.0,
     .make = [](Synth& s, Rng& rng) {
         const double notes[] = {48, 60, 64, 67, 72, 76, 79};
         // Each note's start and its fourth argument add up to 0.95, just inside the row's one
         // second: the first has 0 and 0.95, the last 0.3 and 0.65.
         for (int i = 0; i < 7; ++i) s.pluck(i * 0.05, noteHz(notes[i]), 0.35, 0.95 - i * 0.05, rng);
         s.room(0.3, 0.7);
     }},
    {.number = S::LockWheel, .what = "a wheel's detent: a click and its settle", .seconds = 0.13,
     .make = [](Synth& s, Rng& rng) {
         click(s, rng, 0.000, 3200, 0.4);
         click(s, rng, 0.018, 2700, 0.2);
         s.strike(0.0, {{880, 0.35, 0.06}, {1730, 0.15, 0.04}}, 0.001);  // the brass of the wheel
     }},
    {.number = S::Success, .what = "a latch springs, then a major chord of bells", .seconds = 0.9,
     .make = [](Synth& s, Rng& rng) {
         click(s, rng, 0.0, 1900, 0.5);
         knock(s, 0.01, 240, 0.4);
         // Steps of 4 and 3 semitones make the major chord; the bell after it, 91, is an octave
         // above the chord's lowest note.
         for (double n : {79.0, 83.0, 86.0}) s.bell(0.06, noteHz(n), 0.22, 0.7, 0.4);
         s.bell(0.17, noteHz(91), 0.25, 0.7, 0.4);
         s.room(0.3);
     }},
    {.number = S::Refusal, .what = "a dull double knock: it stays shut", .seconds = 0.35,
     .make = [](Synth& s, Rng& rng) {
         knock(s, 0.00, 180, 0.6);
         click(s, rng, 0.005, 1300, 0.12);
         knock(s, 0.12, 150, 0.5);
         click(s, rng, 0.125, 1100, 0.1);
         s.room(0.12, 0.3);
     }},
    {.number = S::Vase, .what = "a hollow ceramic tonk", .seconds = 0.7,
     .make = [](Synth& s, Rng& rng) {
         s.strike(0, {{620, 0.5, 0.55}, {1487, 0.25, 0.32}, {2633, 0.14, 0.18}, {3905, 0.07, 0.1}}, 0.002);
         s.noise(0, 0.01, 0.3, [](double) { return 3000.0; }, 1, [](double t) { return decayEnvelope(t, 0, 0.01); }, rng);
         s.room(0.2);
     }},
    {.number = S::Item7Used, .what = "clockwork winding, then a small chime", .seconds = 0.75,
     .make = [](Synth& s, Rng& rng) {
         const double at[] = {0.0, 0.07, 0.13, 0.18, 0.22};
         // The gaps shrink from 0.07 to 0.04 s while the pitch climbs from 2400 to 3000 Hz and the
         // level from 0.25 to 0.37, so the winding seems to tighten.
         for (int i = 0; i < 5; ++i) click(s, rng, at[i], 2400 + 150 * i, 0.25 + 0.03 * i);
         s.bell(0.3, noteHz(88), 0.3, 0.45, 0.5);
         s.room(0.2);
     }},
    {.number = S::Click, .what = "a soft tock", .seconds = 0.1,
     .make = [](Synth& s, Rng& rng) {
         s.strike(0, {{1400, 0.4, 0.05}, {2900, 0.1, 0.02}, {700, 0.35, 0.07}}, 0.001);
         s.noise(0, 0.003, 0.2, [](double) { return 4000.0; }, 1, [](double) { return 1.0; }, rng);
     }},
    {.number = S::ClockTick, .what = "a clock's tick and tock", .seconds = 0.42,
     .make = [](Synth& s, Rng& rng) {
         s.strike(0.00, {{2600, 0.35, 0.05}, {4100, 0.2, 0.03}, {6100, 0.08, 0.015}, {950, 0.3, 0.08}}, 0.0006);
         s.strike(0.32, {{1900, 0.3, 0.055}, {3150, 0.15, 0.03}, {4800, 0.06, 0.015}, {820, 0.3, 0.08}}, 0.0006);
         s.noise(0.00, 0.004, 0.2, [](double) { return 5000.0; }, 1, [](double) { return 1.0; }, rng);
         s.noise(0.32, 0.004, 0.15, [](double) { return 4000.0; }, 1, [](double) { return 1.0; }, rng);
         s.room(0.15, 0.3);
     }},
    {.number = S::Ending, .what = "a harp's open chord blooming, a bell on top", .seconds = 1.6,
     .make = [](Synth& s, Rng& rng) {
         const double notes[] = {48, 55, 60, 64, 67, 72, 76};
         for (int i = 0; i < 7; ++i) s.pluck(i * 0.07, noteHz(notes[i]), 0.32, 1.5, rng);
         s.bell(0.5, noteHz(84), 0.18, 1.0, 0.3);
         s.room(0.35, 0.8);
     }},
    {.number = S::Opened, .what = "a wooden door creaking open", .seconds = 0.75,
     .make = [](Synth& s, Rng& rng) {
         // Stick and slip: a train of small knocks whose rate wanders up and back, each ringing the
         // door's wood.
         double t = 0.02;
         while (t < 0.6) {
             const double u = t / 0.6;
             // Before the random part, the rate goes from about 45 knocks a second at the ends to
             // 155 in the middle, so the gaps run from about 22 ms down to 6.5 ms.
             const double rate = 45 + 110 * std::sin(3.14159 * u) + 10 * rng.noise();
             // The level reaches practically zero at u = 1/1.2, which is t = 0.5 s, and the min
             // holds it there; without it the sine would turn negative for the remaining knocks.
             const double amp = 0.18 * std::sin(3.14159 * std::min(1.0, u * 1.2));
             s.strike(t, {{760, amp, 0.012}, {1310, amp * 0.7, 0.01}, {2140, amp * 0.35, 0.007}});
             t += 1.0 / rate;
         }
         knock(s, 0.62, 120, 0.3);
         s.room(0.2, 0.5);
     }},
    {.number = S::Item4Used, .what = "a drawer sliding out to a stop", .seconds = 0.6,
     .make = [](Synth& s, Rng& rng) {
         // The noise rises from 500 to 842 Hz over the slide. Its envelope starts at 0.2, swells
         // to 1 halfway and is back at 0.2 when it is cut off at 0.38 s, just where the knock
         // marks the stop.
         s.noise(0, 0.38, 0.9, [](double t) { return 500 + 900 * t; }, 0.9,
                 [](double t) { return std::sin(3.14159 * std::min(1.0, t / 0.38)) * 0.8 + 0.2 * (t < 0.38); }, rng);
         knock(s, 0.38, 170, 0.55);
         s.room(0.15, 0.4);
     }},
    {.number = S::ButtonOnly, .what = "a water drop", .seconds = 0.2,
     .make = [](Synth& s, Rng&) {
         // The pitch climbs from 650 to 1750 Hz in the first 50 ms, then holds.
         s.glide(0, 0.2, 0.5, [](double t) { return 650 + 1100 * std::min(1.0, t / 0.05); },
                 [](double t) { return decayEnvelope(t, 0.002, 0.12); });
         s.room(0.2);
     }},
    {.number = S::DoesNotWork, .what = "a key rattling in a lock that does not take it", .seconds = 0.32,
     .make = [](Synth& s, Rng& rng) {
         const double at[] = {0.0, 0.05, 0.085, 0.15};
         for (int i = 0; i < 4; ++i) click(s, rng, at[i], 2100 + 300 * (i % 2), 0.3);
         knock(s, 0.16, 210, 0.3);
     }},
    {.number = S::Item5Used, .what = "set into place with a knock, two celesta notes", .seconds = 0.7,
     .make = [](Synth& s, Rng&) {
         knock(s, 0, 300, 0.45);
         s.bell(0.09, noteHz(81), 0.25, 0.5, 0.25);
         s.bell(0.19, noteHz(88), 0.25, 0.5, 0.25);
         s.room(0.25);
     }},
};

// Brings the first and last samples to exactly zero so that the sound neither starts nor stops
// with a jump. At 44100 Hz the ramps cover 44 and 661 samples; the size checks keep them inside a
// shorter sound.
void fadeEnds(Samples& s, int rate) {
    const size_t in = static_cast<size_t>(kFadeInSeconds * rate), out = static_cast<size_t>(kFadeOutSeconds * rate);
    for (size_t i = 0; i < in && i < s.size(); ++i) s[i] *= static_cast<double>(i) / in;
    for (size_t i = 0; i < out && i < s.size(); ++i) s[s.size() - 1 - i] *= static_cast<double>(i) / out;
}

}  // namespace

std::vector<EffectSound> makeEffects() {
    std::vector<EffectSound> fx;
    for (const EffectRow& row : kEffects) {
        Synth s(kEffectRate, row.seconds);
        // A fixed seed per number gives the same noise on every run, and adding or moving rows
        // leaves the other sounds unchanged.
        Rng rng(0x5EED0000u + static_cast<std::uint32_t>(row.number));
        row.make(s, rng);
        fadeEnds(s.out(), kEffectRate);
        // Measured after the fades, since they change the level. A sound at -26 LUFS asks for 6
        // dB, a gain of about 2; if it peaks at 0.6, the headroom allows only 0.95 / 0.6, about
        // 1.58, and that smaller gain is used.
        Audio a{kEffectRate, {s.out()}};
        // A sound too short to reach the level within the headroom stays as loud as it can go
        // (the report shows by how much it falls short).
        applyGain(a, std::min(dbToGain(kEffectLoudnessLufs - maxMomentaryLoudness(a)), kEffectMostPeak / peak(a)));
        fx.push_back({row.number, row.what, std::move(a)});
    }
    std::sort(fx.begin(), fx.end(), [](const EffectSound& a, const EffectSound& b) { return a.number < b.number; });
    return fx;
}

}  // namespace sound
