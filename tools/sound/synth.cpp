/*
 * Builds sounds by adding samples into one buffer whose length is fixed at construction. Each
 * sound turns its start time into an index, cuts its length to the room left and adds to what is
 * there, so sounds overlap freely. The bell and the marimba are only mode tables handed to the
 * struck-body code. Calls that share a random generator depend on their order, and the room effect
 * reverberates just what the buffer holds when it runs, so it belongs after the sounds it should
 * cover.
 */
#include "tools/sound/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sound {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// The natural logarithm of 1000: exp(-kLn1000) is an amplitude of 1/1000, which is 60 dB down.
constexpr double kLn1000 = 6.907755278982137;  // a 60 dB decay

}  // namespace

double noteHz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

// The decay runs from t = 0, not from the end of the attack, so the peak stays a little under 1.
// `ring` is a divisor and must be above zero; an `attack` of 0 skips the rise.
double decayEnvelope(double t, double attack, double ring) {
    if (t < 0) return 0;
    const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    return rise * std::exp(-kLn1000 * t / ring);
}

// The cap at a sixth of the rate holds the result to 2 * sin(pi / 6) = 1; at 44100 Hz, any cutoff
// from 7350 Hz up gives 1.
double Svf::coefficient(double hz, int rate) { return 2 * std::sin(std::numbers::pi * std::min(hz, rate / 6.0) / rate); }

Synth::Synth(int rate, double seconds) : rate_(rate), out_(static_cast<size_t>(seconds * rate), 0.0) {}

size_t Synth::at(double seconds) const { return static_cast<size_t>(std::max(0.0, seconds) * rate_); }

void Synth::strike(double start, const std::vector<Mode>& modes, double attack) {
    for (const Mode& m : modes) {
        // A sine at or above half the rate would alias to a lower, wrong pitch.
        if (m.hz >= rate_ / 2.0) continue;
        const size_t from = at(start);
        // The inner min stops the unsigned subtraction from wrapping when the start lies past the
        // end; n is then 0. At 1.5 times `ring` the mode is 90 dB down, so the tail can be cut.
        const size_t n = std::min(out_.size() - std::min(out_.size(), from), at(m.ring * 1.5));
        for (size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / rate_;
            out_[from + i] += m.amp * decayEnvelope(t, attack, m.ring) * std::sin(kTwoPi * m.hz * t);
        }
    }
}

void Synth::bell(double start, double hz, double amp, double ring, double bright) {
    strike(start, {{hz, amp, ring},
                   {hz * 2.756, amp * 0.5 * bright, ring * 0.35},
                   {hz * 5.404, amp * 0.25 * bright, ring * 0.15},
                   {hz * 8.933, amp * 0.12 * bright, ring * 0.08}},
           0.0015);
}

void Synth::marimba(double start, double hz, double amp, double ring) {
    strike(start, {{hz, amp, ring}, {hz * 3.93, amp * 0.25, ring * 0.18}, {hz * 9.2, amp * 0.06, ring * 0.06}}, 0.003);
}

void Synth::pluck(double start, double hz, double amp, double ring, Rng& rng) {
    // Whole samples only: 44100 / 440 = 100.2 becomes 100. At least 2 cells are needed for the
    // averaging below to mix two different ones.
    const size_t period = std::max<size_t>(2, static_cast<size_t>(std::lround(rate_ / hz)));
    Samples line(period);
    // A soft pluck: the noise burst is smoothed once so the string starts warm, not scratchy.
    double prev = 0;
    for (double& v : line) {
        const double n = rng.noise();
        v = 0.5 * (n + prev);
        prev = n;
    }
    // Loss per round trip chosen so the string falls by 60 dB in `ring` seconds.
    const double loss = std::exp(-kLn1000 * static_cast<double>(period) / rate_ / ring);
    const size_t from = at(start);
    const size_t n = std::min(out_.size() - std::min(out_.size(), from), at(ring));
    for (size_t i = 0; i < n; ++i) {
        const size_t k = i % period;
        const double v = line[k];
        // Averaging neighbours dulls the string a little on each trip. At the last cell the wrap
        // reads line[0], already renewed, which is the very next sample to play.
        line[k] = loss * 0.5 * (v + line[(k + 1) % period]);
        const double t = static_cast<double>(i) / rate_;
        out_[from + i] += amp * v * std::min(1.0, t / 0.002);
    }
}

void Synth::noise(double start, double length, double amp, const std::function<double(double)>& hz, double q,
                  const std::function<double(double)>& envelope, Rng& rng) {
    Svf f;
    const size_t from = at(start);
    const size_t n = std::min(out_.size() - std::min(out_.size(), from), at(length));
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate_;
        f.run(rng.noise(), Svf::coefficient(hz(t), rate_), q);
        out_[from + i] += amp * envelope(t) * f.band;
    }
}

void Synth::glide(double start, double length, double amp, const std::function<double(double)>& hz,
                  const std::function<double(double)>& envelope, double overtone) {
    double phase = 0;
    const size_t from = at(start);
    const size_t n = std::min(out_.size() - std::min(out_.size(), from), at(length));
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate_;
        // Summing the phase keeps the wave continuous while the pitch moves; sin(kTwoPi * hz(t) *
        // t) would sound at wrong pitches.
        phase += kTwoPi * hz(t) / rate_;
        out_[from + i] += amp * envelope(t) * (std::sin(phase) + overtone * std::sin(2 * phase));
    }
}

void Synth::room(double wet, double size) {
    // Four damped feedback combs in parallel and an all-pass after them (Schroeder's room).
    const double delaysMs[] = {29.7, 37.1, 41.1, 43.7};
    // Runs from 0.6 to 0.9 for `size` 0 to 1. It must stay below 1, reached at a `size` of 4/3, or
    // the echoes never die away.
    const double feedback = 0.6 + 0.3 * size;
    Samples sum(out_.size(), 0.0);
    for (double ms : delaysMs) {
        const size_t d = static_cast<size_t>(ms * (0.6 + 0.8 * size) * rate_ / 1000);
        Samples y(out_.size(), 0.0);
        double damped = 0;
        // The combs read out_ and gather in `sum`, so out_ stays dry until all four have run.
        for (size_t i = d; i < out_.size(); ++i) {
            damped = 0.7 * damped + 0.3 * y[i - d];  // walls soak up the highs first
            y[i] = out_[i - d] + feedback * damped;
            sum[i] += 0.25 * y[i];
        }
    }
    const size_t ap = static_cast<size_t>(0.005 * rate_);
    Samples line(sum.size(), 0.0);
    for (size_t i = 0; i < sum.size(); ++i) {
        const double delayed = i >= ap ? line[i - ap] : 0.0;
        line[i] = sum[i] + 0.5 * delayed;
        out_[i] += wet * (delayed - 0.5 * line[i]);
    }
}

}  // namespace sound
