#pragma once
// The small synthesiser the effects and the water are made with: struck modes (bells, wood, metal),
// plucked strings, filtered noise and a little room. Everything is computed from fixed formulas and
// fixed noise seeds, so the same program writes the same files byte for byte.

#include <cstdint>
#include <functional>
#include <vector>

namespace sound {

using Samples = std::vector<double>;

// xorshift32: fixed seed, the same numbers on every machine.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : s_(seed ? seed : 1) {}
    double uniform() {  // [0, 1)
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<double>(s_) / 4294967296.0;
    }
    double between(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    double noise() { return uniform() * 2 - 1; }

private:
    std::uint32_t s_;
};

double noteHz(double midiNote);

// One ringing mode of a struck body: a sine at `hz` that starts at `amp` and decays by 60 dB in
// `ring` seconds.
struct Mode {
    double hz;
    double amp;
    double ring;
};

// A state-variable filter (Chamberlin), stable for cutoffs up to about a sixth of the rate.
struct Svf {
    double low = 0, band = 0;
    void run(double x, double f, double q) {
        const double high = x - low - band / q;
        band += f * high;
        low += f * band;
    }
    static double coefficient(double hz, int rate);
};

class Synth {
public:
    Synth(int rate, double seconds);

    int rate() const { return rate_; }
    Samples& out() { return out_; }
    size_t at(double seconds) const;

    // A struck body: its modes ring from `start`, after a `attack`-second onset.
    void strike(double start, const std::vector<Mode>& modes, double attack = 0.001);
    // A bell-like bar (glockenspiel, celesta): its usual inharmonic overtones, brighter with `bright`.
    void bell(double start, double hz, double amp, double ring, double bright = 0.5);
    // A soft mallet on wood (marimba): fundamental, a fourth-octave partial, quick upper decay.
    void marimba(double start, double hz, double amp, double ring = 0.6);
    // A plucked string (Karplus-Strong), for harp-like notes.
    void pluck(double start, double hz, double amp, double ring, Rng& rng);
    // Noise from `start` for `length` seconds through a band pass at `hz(t)` (t from the start),
    // shaped by `envelope(t)`.
    void noise(double start, double length, double amp, const std::function<double(double)>& hz, double q,
               const std::function<double(double)>& envelope, Rng& rng);
    // A tone gliding with `hz(t)`, shaped by `envelope(t)`; `overtone` adds the octave.
    void glide(double start, double length, double amp, const std::function<double(double)>& hz,
               const std::function<double(double)>& envelope, double overtone = 0);
    // A small room: a few feedback delays; `wet` of it mixed in.
    void room(double wet, double size = 0.5);

private:
    int rate_;
    Samples out_;
};

// Envelopes of t in seconds: a quick rise, then an exponential decay of 60 dB in `ring`.
double decayEnvelope(double t, double attack, double ring);

}  // namespace sound
