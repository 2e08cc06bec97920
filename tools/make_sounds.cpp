// make_sounds: writes the game's generated sounds as 16-bit mono PCM WAV at 22050 Hz.
//
//   make_sounds [DIR]        (default: content/sounds)
//
//   se00.wav ... se15.wav    short effects, 0.1 to 0.4 s each: chimes, clicks, thuds, sweeps
//   bgm_room.wav             about 8 s of soft chords that loop without a seam
//   water.wav                about 4 s of running water (filtered noise) that loops without a seam
//
// Everything is computed from fixed formulas and a fixed noise seed, so running it again gives the
// same files byte for byte.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

// A small fixed-seed noise source (xorshift), so the files never change between runs.
struct Noise {
    std::uint32_t s = 0x9E3779B9u;
    double next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<double>(s) / 4294967295.0 * 2.0 - 1.0;
    }
};

Samples silence(double seconds) { return Samples(static_cast<size_t>(seconds * kRate), 0.0); }

double noteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A tone with a quick attack and an exponential decay, added at `start` seconds. `harmonic`
// mixes in the octave for a brighter colour.
void tone(Samples& out, double start, double length, double hz, double amp, double decay, double harmonic = 0) {
    const size_t from = static_cast<size_t>(start * kRate);
    const size_t n = static_cast<size_t>(length * kRate);
    for (size_t i = 0; i < n && from + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double attack = std::min(1.0, t / 0.004);
        const double env = attack * std::exp(-t * decay);
        const double w = std::sin(2 * kPi * hz * t) + harmonic * std::sin(4 * kPi * hz * t);
        out[from + i] += amp * env * w;
    }
}

// A tone gliding from one pitch to another over the whole sample.
void sweep(Samples& out, double hzFrom, double hzTo, double amp, double decay) {
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = hzFrom + (hzTo - hzFrom) * (static_cast<double>(i) / static_cast<double>(out.size()));
        phase += 2 * kPi * f / kRate;
        out[i] += amp * std::exp(-t * decay) * (std::sin(phase) + 0.25 * std::sin(2 * phase));
    }
}

// Noise through a one-pole low-pass whose cutoff may move over the sample.
void noiseBurst(Samples& out, Noise& rng, double amp, double decay, const std::function<double(double)>& cutoffHz) {
    double y = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double a = 1 - std::exp(-2 * kPi * cutoffHz(t) / kRate);
        y += a * (rng.next() - y);
        out[i] += amp * std::exp(-t * decay) * y;
    }
}

// Peak to `peak`, with short fades so nothing clicks at the ends.
void finish(Samples& s, double peak, double fadeSeconds = 0.005) {
    double m = 0;
    for (double v : s) m = std::max(m, std::fabs(v));
    if (m > 0)
        for (double& v : s) v *= peak / m;
    const size_t fade = std::min(s.size() / 2, static_cast<size_t>(fadeSeconds * kRate));
    for (size_t i = 0; i < fade; ++i) {
        const double g = static_cast<double>(i) / static_cast<double>(fade);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

bool writeWav(const std::filesystem::path& path, const Samples& s) {
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "make_sounds: %s: cannot write\n", path.string().c_str());
        return false;
    }
    auto u32 = [&](std::uint32_t v) {
        const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v >> 16),
                                    static_cast<unsigned char>(v >> 24)};
        std::fwrite(b, 1, 4, f);
    };
    auto u16 = [&](std::uint16_t v) {
        const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
        std::fwrite(b, 1, 2, f);
    };
    const auto bytes = static_cast<std::uint32_t>(s.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    for (double v : s) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767))));
    const bool ok = std::fclose(f) == 0;
    std::printf("%s  %.2f s\n", path.string().c_str(), static_cast<double>(s.size()) / kRate);
    return ok;
}

// The sixteen effects, by number (what each number is played for is the game's business).
std::vector<Samples> effects() {
    Noise rng;
    std::vector<Samples> fx;
    auto add = [&](double seconds, double peak, const std::function<void(Samples&)>& make) {
        Samples s = silence(seconds);
        make(s);
        finish(s, peak);
        fx.push_back(std::move(s));
    };
    // 0: two bright notes going up
    add(0.35, 0.7, [](Samples& s) {
        tone(s, 0.00, 0.35, noteHz(15), 0.6, 9, 0.3);
        tone(s, 0.12, 0.23, noteHz(22), 0.6, 9, 0.3);
    });
    // 1: a quick rising arpeggio
    add(0.40, 0.7, [](Samples& s) {
        const int steps[] = {12, 16, 19, 24};
        for (int i = 0; i < 4; ++i) tone(s, i * 0.07, 0.40 - i * 0.07, noteHz(steps[i]), 0.5, 10, 0.2);
    });
    // 2: a bright sweep upwards
    add(0.40, 0.6, [](Samples& s) { sweep(s, 300, 1200, 0.8, 4); });
    // 3: a dry wooden tick
    add(0.10, 0.7, [&](Samples& s) {
        tone(s, 0, 0.10, 1800, 0.6, 60);
        noiseBurst(s, rng, 0.5, 80, [](double) { return 3000.0; });
    });
    // 4: a major third chime
    add(0.35, 0.7, [](Samples& s) {
        tone(s, 0, 0.35, noteHz(12), 0.5, 7, 0.4);
        tone(s, 0, 0.35, noteHz(16), 0.5, 7, 0.4);
    });
    // 5: a low, dull buzz that sinks
    add(0.30, 0.6, [](Samples& s) {
        double phase = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            phase += 2 * kPi * (160 - 60 * t / 0.3) / kRate;
            s[i] += (std::sin(phase) > 0 ? 0.5 : -0.5) * std::exp(-t * 5);
        }
    });
    // 6: a soft thud
    add(0.25, 0.8, [&](Samples& s) {
        sweep(s, 120, 50, 1.0, 14);
        noiseBurst(s, rng, 0.6, 40, [](double) { return 400.0; });
    });
    // 7: a sparkle of high notes
    add(0.30, 0.6, [](Samples& s) {
        const int steps[] = {27, 31, 34, 39, 43};
        for (int i = 0; i < 5; ++i) tone(s, i * 0.045, 0.30 - i * 0.045, noteHz(steps[i]), 0.4, 18);
    });
    // 8: a short interface click
    add(0.10, 0.6, [&](Samples& s) {
        tone(s, 0, 0.10, 1000, 0.7, 70, 0.2);
        noiseBurst(s, rng, 0.3, 120, [](double) { return 5000.0; });
    });
    // 9: a creak: noise through a slowly opening filter
    add(0.35, 0.6, [&](Samples& s) {
        noiseBurst(s, rng, 1.0, 3, [](double t) { return 300 + 2500 * t; });
        tone(s, 0, 0.35, 220, 0.3, 6);
    });
    // 10: a full, warm chord
    add(0.40, 0.7, [](Samples& s) {
        for (int st : {3, 7, 10, 15}) tone(s, 0, 0.40, noteHz(st), 0.3, 4, 0.3);
    });
    // 11: a swoosh
    add(0.30, 0.6, [&](Samples& s) {
        noiseBurst(s, rng, 1.0, 2, [](double t) { return 600 + 4000 * std::sin(kPi * t / 0.3); });
    });
    // 12: a metal clank (inharmonic partials)
    add(0.30, 0.6, [](Samples& s) {
        for (double hz : {523.0, 1307.0, 2190.0, 3011.0}) tone(s, 0, 0.30, hz, 0.3, 12);
    });
    // 13: a pop
    add(0.12, 0.7, [](Samples& s) { sweep(s, 900, 300, 1.0, 30); });
    // 14: a falling tone
    add(0.30, 0.6, [](Samples& s) { sweep(s, 700, 250, 0.8, 3); });
    // 15: a rising tone
    add(0.30, 0.6, [](Samples& s) { sweep(s, 350, 900, 0.8, 3); });
    return fx;
}

// Four soft chords, two seconds each; each rings on past its turn and wraps round to the start,
// so the end flows into the beginning.
Samples music() {
    Samples s = silence(8.0);
    const int chords[4][3] = {{-12, -9, -5}, {-16, -12, -9}, {-21, -17, -14}, {-14, -10, -7}};
    for (int c = 0; c < 4; ++c)
        for (int v = 0; v < 3; ++v) {
            const double hz = noteHz(chords[c][v]);
            const size_t from = static_cast<size_t>(c * 2.0 * kRate);
            const size_t n = static_cast<size_t>(3.0 * kRate);
            for (size_t i = 0; i < n; ++i) {
                const double t = static_cast<double>(i) / kRate;
                const double env = std::min(1.0, t / 0.5) * std::exp(-t * 1.2);
                const double w = std::sin(2 * kPi * hz * t) + 0.15 * std::sin(4 * kPi * hz * t);
                s[(from + i) % s.size()] += 0.2 * env * w;
            }
        }
    finish(s, 0.25, 0);
    return s;
}

// Running water: low-passed noise with a wandering brighter band; the tail is blended into the head
// so the loop has no seam.
Samples water() {
    Noise rng;
    const double seconds = 4.0, overlap = 0.5;
    Samples s = silence(seconds + overlap);
    double low = 0, band = 0, bandPrev = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double n = rng.next();
        low += 0.05 * (n - low);
        const double cutoff = 900 + 600 * std::sin(2 * kPi * 0.7 * t) * std::sin(2 * kPi * 1.9 * t);
        const double a = 1 - std::exp(-2 * kPi * cutoff / kRate);
        bandPrev = band;
        band += a * (n - band);
        s[i] = 0.8 * low + 0.5 * (band - bandPrev) * 8;
    }
    const size_t keep = static_cast<size_t>(seconds * kRate), blend = static_cast<size_t>(overlap * kRate);
    for (size_t i = 0; i < blend; ++i) {
        const double g = static_cast<double>(i) / static_cast<double>(blend);
        s[i] = s[i] * g + s[keep + i] * (1 - g);
    }
    s.resize(keep);
    finish(s, 0.3, 0);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path dir = argc > 1 ? argv[1] : "content/sounds";
    if (argc > 2 || (argc > 1 && std::string(argv[1]).rfind("-", 0) == 0)) {
        std::fprintf(stderr, "usage: make_sounds [DIR]   (writes se00.wav ... se15.wav, bgm_room.wav, water.wav; default content/sounds)\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "make_sounds: %s: cannot make the folder (%s)\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }
    bool ok = true;
    const auto fx = effects();
    for (size_t i = 0; i < fx.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "se%02u.wav", static_cast<unsigned>(i));
        ok = writeWav(dir / name, fx[i]) && ok;
    }
    ok = writeWav(dir / "bgm_room.wav", music()) && ok;
    ok = writeWav(dir / "water.wav", water()) && ok;
    return ok ? 0 : 1;
}
