// measure_sounds: measures the game's sounds and writes the loudness report.
//
//   measure_sounds [--report FILE.md] --effects [NAME=]FILE.wav ... --music ... --ambience ...
//
// Each file is a WAVE file (decode an Ogg file first, e.g. with oggdec, and give its name before
// the '='). Prints the report, writes it to FILE.md if asked, and exits 1 when a loop has a seam
// or a kind of sound is spread wider than its limit (measure.h), with one line for each.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/sound/measure.h"

int main(int argc, char** argv) {
    std::vector<sound::Measured> all;
    std::string reportPath;
    bool haveKind = false;
    sound::Kind kind = sound::Kind::Effect;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--report" && i + 1 < argc) reportPath = argv[++i];
        else if (a == "--effects") kind = sound::Kind::Effect, haveKind = true;
        else if (a == "--music") kind = sound::Kind::Music, haveKind = true;
        else if (a == "--ambience") kind = sound::Kind::Ambience, haveKind = true;
        else if (a.rfind("--", 0) == 0 || !haveKind) {
            std::fprintf(stderr, "measure_sounds: %s: expected --report FILE, --effects, --music or --ambience before the files\n", a.c_str());
            return 2;
        } else {
            const auto eq = a.find('=');
            const std::string name = eq == std::string::npos ? a.substr(a.find_last_of('/') + 1) : a.substr(0, eq);
            const std::string path = eq == std::string::npos ? a : a.substr(eq + 1);
            sound::Audio audio;
            std::string error;
            if (!sound::readWav(path, audio, error)) {
                std::fprintf(stderr, "measure_sounds: %s\n", error.c_str());
                return 1;
            }
            all.push_back(sound::measure(name, kind, audio));
        }
    }
    const std::string text = sound::report(all);
    std::fputs(text.c_str(), stdout);
    if (!reportPath.empty()) {
        std::ofstream out(reportPath);
        if (!(out << text) || !out.flush()) {
            std::fprintf(stderr, "measure_sounds: %s: cannot write\n", reportPath.c_str());
            return 1;
        }
    }
    const auto found = sound::findings(all);
    for (const std::string& f : found) std::fprintf(stderr, "measure_sounds: %s\n", f.c_str());
    return found.empty() ? 0 : 1;
}
