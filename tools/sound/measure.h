#pragma once
// The figures the sound report is made of, and the limits they are held to.

#include <string>
#include <vector>

#include "tools/sound/audio.h"
#include "tools/sound/loop.h"

namespace sound {

enum class Kind { Effect, Music, Ambience };

struct Measured {
    std::string name;
    Kind kind;
    double seconds;
    double loudness;  // effects: the largest momentary loudness; loops: integrated (loudness.h)
    double peak;
    Seam seam;        // loops only
};

Measured measure(const std::string& name, Kind kind, const Audio& audio);

// How far apart the loudest and the quietest of one kind may be, in LU.
double spreadLimit(Kind kind);

// One line for each limit broken: a loop that is not seamless, a kind spread too wide.
std::vector<std::string> findings(const std::vector<Measured>& all);

// The Markdown report: a table for the effects, one for the loops, and the spreads.
std::string report(const std::vector<Measured>& all);

}  // namespace sound
