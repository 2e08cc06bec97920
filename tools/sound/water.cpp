#include "tools/sound/water.h"

#include <cmath>
#include <numbers>

#include "tools/sound/loudness.h"
#include "tools/sound/synth.h"

namespace sound {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Everything is built on a circle of kWaterSeconds: a filter runs over its noise twice round and
// keeps the second turn, and a sound that starts near the end goes on at the start, so the last
// sample leads into the first as any other pair does.
struct Loop {
    size_t frames;
    Samples out;
    explicit Loop(size_t n) : frames(n), out(n, 0.0) {}
    void add(size_t at, double v) { out[at % frames] += v; }
};

// A slow swell that comes round a whole number of times per loop.
double swell(double t, int cycles, double depth) { return 1 + depth * std::sin(kTwoPi * cycles * t / kWaterSeconds); }

// Filtered noise through a band pass (or, with bandPass false, a low pass) around `hz`.
void washOfNoise(Loop& loop, Rng& rng, double hz, double q, bool bandPass, double amp, int cycles, double depth) {
    Samples white(loop.frames);
    for (double& v : white) v = rng.noise();
    Svf a, b;
    const double f = Svf::coefficient(hz, kWaterRate);
    for (size_t turn = 0; turn < 2; ++turn)
        for (size_t i = 0; i < loop.frames; ++i) {
            a.run(white[i], f, q);
            b.run(bandPass ? a.band : a.low, f, q);
            if (turn == 1) loop.out[i] += amp * swell(static_cast<double>(i) / kWaterRate, cycles, depth) * (bandPass ? b.band : b.low);
        }
}

// Raindrops on the roof and the leaves: many tiny noise ticks, brighter and quieter far away.
void patter(Loop& loop, Rng& rng, double perSecond, double amp) {
    const auto count = static_cast<size_t>(perSecond * kWaterSeconds);
    for (size_t k = 0; k < count; ++k) {
        const auto start = static_cast<size_t>(rng.uniform() * static_cast<double>(loop.frames));
        const double hz = rng.between(2500, 7000);
        const double size = amp * std::pow(rng.uniform(), 2.5) * swell(static_cast<double>(start) / kWaterRate, 2, 0.25);
        const double ring = rng.between(0.002, 0.006);
        Svf f;
        const double c = Svf::coefficient(hz, kWaterRate);
        for (size_t i = 0; i < static_cast<size_t>(ring * 1.5 * kWaterRate); ++i) {
            f.run(rng.noise(), c, 2);
            loop.add(start + i, size * decayEnvelope(static_cast<double>(i) / kWaterRate, 0.0003, ring) * f.band);
        }
    }
}

// Drops falling into water: a small bubble whose pitch rises as it rings.
void drops(Loop& loop, Rng& rng, double perSecond, double amp, double loHz, double hiHz) {
    const auto count = static_cast<size_t>(perSecond * kWaterSeconds);
    for (size_t k = 0; k < count; ++k) {
        const auto start = static_cast<size_t>(rng.uniform() * static_cast<double>(loop.frames));
        const double hz = rng.between(loHz, hiHz);
        const double size = amp * rng.between(0.2, 1.0);
        const double ring = rng.between(0.02, 0.05);
        double phase = 0;
        for (size_t i = 0; i < static_cast<size_t>(ring * 1.2 * kWaterRate); ++i) {
            const double t = static_cast<double>(i) / kWaterRate;
            phase += kTwoPi * hz * (1 + 6 * t) / kWaterRate;
            loop.add(start + i, size * decayEnvelope(t, 0.001, ring) * std::sin(phase));
        }
    }
}

}  // namespace

Audio makeWater() {
    Loop loop(static_cast<size_t>(kWaterSeconds * kWaterRate));
    Rng rng(0x7A4B1u);
    washOfNoise(loop, rng, 420, 0.6, false, 1.0, 3, 0.12);   // the fall's low roar
    washOfNoise(loop, rng, 1300, 0.7, true, 0.35, 5, 0.2);   // its spray
    washOfNoise(loop, rng, 5200, 0.8, true, 0.12, 2, 0.3);   // rain's hiss in the trees
    patter(loop, rng, 220, 0.5);
    drops(loop, rng, 5, 0.05, 1400, 3200);
    drops(loop, rng, 0.7, 0.07, 700, 1200);                  // a drip off the eaves, near by
    Audio a{kWaterRate, {std::move(loop.out)}};
    applyGain(a, dbToGain(kWaterLoudnessLufs - integratedLoudness(a)));
    return a;
}

}  // namespace sound
