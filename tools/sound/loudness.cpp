/*
 * Measures loudness in the manner of BS.1770. Each channel runs through two filters, the squared
 * output is summed over channels, averaged over overlapping 0.4 s windows and turned into
 * decibels. The integrated figure averages the windows that pass two gates; the momentary one
 * takes the loudest window.
 */
#include "tools/sound/loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sound {
namespace {

constexpr double kBlockSeconds = 0.4;
constexpr double kIntegratedStepSeconds = 0.1;  // 75 % overlap
constexpr double kMomentaryStepSeconds = 0.01;
constexpr double kAbsoluteGateLufs = -70;
constexpr double kRelativeGateLu = -10;
constexpr double kOffset = -0.691;

// One second-order filter stage with coefficients already divided by a0. z1 and z2 carry the
// signal's past, so every channel needs fresh stages of its own.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double run(double x) {
        const double y = b0 * x + z1;
        // z1 takes the old z2, so it must be updated first.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two stages of the K filter (a high shelf for the head, then a high pass), with the analog
// prototype of BS.1770 re-derived for any sample rate (at 48 kHz they give the standard's table).
Biquad highShelf(double rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0, 2 * (k * k - 1) / a0,
            (1 - k / q + k * k) / a0};
}

Biquad highPass(double rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double a0 = 1 + k / q + k * k;
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

// The K-weighted power of each frame, summed over channels with their weights, with `padFrames`
// of silence before and after.
std::vector<double> weightedPower(const Audio& audio, size_t padFrames) {
    // Mono counts double, as if both stereo speakers played it, which adds about 3 dB.
    const double weight = audio.channels.size() == 1 ? 2.0 : 1.0;
    std::vector<double> power(audio.frames() + 2 * padFrames, 0.0);
    for (const auto& ch : audio.channels) {
        Biquad shelf = highShelf(audio.rate), pass = highPass(audio.rate);
        for (size_t i = 0; i < power.size(); ++i) {
            const double x = i >= padFrames && i - padFrames < ch.size() ? ch[i - padFrames] : 0.0;
            const double y = pass.run(shelf.run(x));
            power[i] += weight * y * y;
        }
    }
    return power;
}

// Mean power of every window of `block` frames starting each `step` frames.
std::vector<double> blockPowers(const std::vector<double>& power, size_t block, size_t step) {
    // Running sums make each window one subtraction, whatever its length. Audio shorter than a
    // block yields no windows.
    std::vector<double> prefix(power.size() + 1, 0.0);
    for (size_t i = 0; i < power.size(); ++i) prefix[i + 1] = prefix[i] + power[i];
    std::vector<double> blocks;
    for (size_t from = 0; from + block <= power.size(); from += step) blocks.push_back((prefix[from + block] - prefix[from]) / block);
    return blocks;
}

double lufs(double meanPower) { return meanPower > 0 ? kOffset + 10 * std::log10(meanPower) : kSilentLufs; }

size_t framesOf(const Audio& audio, double seconds) { return static_cast<size_t>(std::lround(seconds * audio.rate)); }

}  // namespace

double integratedLoudness(const Audio& audio) {
    const auto blocks = blockPowers(weightedPower(audio, 0), framesOf(audio, kBlockSeconds), framesOf(audio, kIntegratedStepSeconds));
    // Averages powers, not decibels, over the windows above the gate; 0 when none passes.
    auto gatedMean = [&](double gateLufs) {
        double sum = 0;
        size_t n = 0;
        for (double p : blocks)
            if (lufs(p) > gateLufs) sum += p, ++n;
        return n ? sum / n : 0.0;
    };
    const double absoluteGated = gatedMean(kAbsoluteGateLufs);
    if (absoluteGated <= 0) return kSilentLufs;
    // The second gate lies 10 below the first pass's loudness, so -20 LUFS drops windows at -30 or
    // lower; the max keeps it from falling under -70.
    return lufs(gatedMean(std::max(kAbsoluteGateLufs, lufs(absoluteGated) + kRelativeGateLu)));
}

double maxMomentaryLoudness(const Audio& audio) {
    const size_t block = framesOf(audio, kBlockSeconds);
    // A block of silence on each side lets a window hold the whole of a sound shorter than 0.4 s,
    // which would otherwise yield no window at all.
    const auto blocks = blockPowers(weightedPower(audio, block), block, framesOf(audio, kMomentaryStepSeconds));
    double most = 0;
    for (double p : blocks) most = std::max(most, p);
    return lufs(most);
}

}  // namespace sound
