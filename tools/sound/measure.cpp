/*
 * Turns decoded sounds into figures, holds those figures to limits and sets them out as Markdown.
 * measure() makes one record per sound, choosing the loudness measure by kind; findings() and
 * report() then each read the finished list and change nothing. Both take the spread of a kind
 * from rangeOf(), so the complaints and the printed table rest on the same numbers.
 */
#include "tools/sound/measure.h"

#include <algorithm>
#include <cstdio>

#include "tools/sound/loudness.h"

namespace sound {
namespace {

constexpr double kEffectSpreadLu = 3;
constexpr double kMusicSpreadLu = 1;
// Ambience has in effect no limit: no finite difference between real loudness figures comes near
// this.
constexpr double kAnySpreadLu = 1e9;

bool isLoop(Kind k) { return k != Kind::Effect; }

const char* kindName(Kind k) {
    switch (k) {
        case Kind::Effect: return "effects";
        case Kind::Music: return "music loops";
        case Kind::Ambience: return "ambience";
    }
    return "";
}

// Starts inside out, so the first finite loudness replaces both ends and a kind without sounds
// keeps lo above hi, which any() reports as empty.
struct Range {
    double lo = 1e9, hi = -1e9;
    bool any() const { return lo <= hi; }
};

// A loudness of minus infinity moves only lo, so even a single silent sound gives an infinite
// spread, which exceeds every limit, the ambience's included.
Range rangeOf(const std::vector<Measured>& all, Kind kind) {
    Range r;
    for (const Measured& m : all)
        if (m.kind == kind) r.lo = std::min(r.lo, m.loudness), r.hi = std::max(r.hi, m.loudness);
    return r;
}

// The arguments go through C varargs, so strings must be passed as c_str(). The result holds at
// most 255 characters; snprintf cuts off the rest.
std::string format(const char* fmt, auto... args) {
    char buf[256];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

}  // namespace

// The values follow the order of Measured's fields. An effect gets a default Seam, which
// findings() and report() don't read because they test isLoop() first.
Measured measure(const std::string& name, Kind kind, const Audio& audio) {
    return {name, kind, audio.seconds(), isLoop(kind) ? integratedLoudness(audio) : maxMomentaryLoudness(audio), peak(audio),
            isLoop(kind) ? measureSeam(audio) : Seam{}};
}

double spreadLimit(Kind kind) {
    return kind == Kind::Effect ? kEffectSpreadLu : kind == Kind::Music ? kMusicSpreadLu : kAnySpreadLu;
}

std::vector<std::string> findings(const std::vector<Measured>& all) {
    std::vector<std::string> out;
    for (const Measured& m : all)
        if (isLoop(m.kind) && !m.seam.seamless())
            out.push_back(format("%s: the step across the loop's seam (%.4f) is larger than any inside it (%.4f)", m.name.c_str(),
                                 m.seam.acrossSeam, m.seam.largestElsewhere));
    for (Kind k : {Kind::Effect, Kind::Music, Kind::Ambience}) {
        const Range r = rangeOf(all, k);
        // A spread equal to the limit passes: effects at -20.0 and -16.5 LUFS are 3.5 LU apart and
        // are named, while 3.0 is accepted.
        if (r.any() && r.hi - r.lo > spreadLimit(k))
            out.push_back(format("the %s are %.1f LU apart (%.1f ... %.1f LUFS), more than %.0f", kindName(k), r.hi - r.lo, r.lo, r.hi,
                                 spreadLimit(k)));
    }
    return out;
}

std::string report(const std::vector<Measured>& all) {
    // The column headings here and below must match the order of the fields in the row formats
    // that follow them.
    std::string s =
        "# Loudness and loops of the game's sounds\n\n"
        "Written by `tools/sound/measure_sounds` (see `tools/sound/make_all.sh`); the Ogg files are measured as\n"
        "decoded. Loudness after ITU-R BS.1770-4 (K-weighting, 400 ms blocks); a mono sound counts on both\n"
        "speakers, as the mixer plays it. Effects: the largest momentary loudness (400 ms window, the sound\n"
        "padded with silence). Loops: integrated loudness (blocks every 100 ms, gated at -70 LUFS and -10 LU).\n"
        "A loop is seamless when the step from its last sample to its first is no larger than the largest\n"
        "step between neighbouring samples inside it.\n\n"
        "| Effect | Length | Momentary max | Peak |\n|---|---|---|---|\n";
    for (const Measured& m : all)
        if (!isLoop(m.kind)) s += format("| %s | %.2f s | %.1f LUFS | %.2f |\n", m.name.c_str(), m.seconds, m.loudness, m.peak);
    s += "\n| Loop | Kind | Length | Integrated | Peak | Step across the seam | Largest step inside |\n|---|---|---|---|---|---|---|\n";
    for (const Measured& m : all)
        if (isLoop(m.kind))
            s += format("| %s | %s | %.1f s | %.1f LUFS | %.2f | %.4f | %.4f |\n", m.name.c_str(), m.kind == Kind::Music ? "music" : "ambience", m.seconds, m.loudness,
                        m.peak, m.seam.acrossSeam, m.seam.largestElsewhere);
    s += "\n";
    // Ambience is left out because its limit would mean nothing to a reader.
    for (Kind k : {Kind::Effect, Kind::Music}) {
        const Range r = rangeOf(all, k);
        if (r.any())
            s += format("The %s lie within %.1f LU of each other (limit %.0f).\n", kindName(k), r.hi - r.lo, spreadLimit(k));
    }
    return s;
}

}  // namespace sound
