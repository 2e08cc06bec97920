// compose_music: writes the three music loops as General MIDI files, and their loop lengths.
//
//   compose_music DIR      DIR/music_title.mid, music_room.mid, music_ending.mid, loops.txt
//
// Each file runs on past its loop by kTailSeconds, so the renderer lets the notes and the echoes
// ring out; finish_loop then folds that tail back onto the start. loops.txt has one line per piece:
// "NAME SECONDS", the loop's length.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/sound/music.h"

namespace {
constexpr double kTailSeconds = 8;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: compose_music DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::ofstream loops(dir + "/loops.txt");
    if (!loops) {
        std::fprintf(stderr, "compose_music: %s/loops.txt: cannot write\n", dir.c_str());
        return 1;
    }
    for (const sound::Piece& p : {sound::titleMusic(), sound::roomMusic(), sound::endingMusic()}) {
        std::string error;
        const double end = p.loopBeats() + kTailSeconds * p.bpm / 60;
        if (!sound::writeMidi(dir + "/" + p.name + ".mid", p.bpm, p.tracks, end, error)) {
            std::fprintf(stderr, "compose_music: %s\n", error.c_str());
            return 1;
        }
        char row[128];
        std::snprintf(row, sizeof row, "%s %.6f\n", p.name.c_str(), p.loopSeconds());
        loops << row;
        std::printf("%s.mid  loop %.2f s  (%g bars at %g bpm)\n", p.name.c_str(), p.loopSeconds(), p.loopBeats() / p.beatsPerBar, p.bpm);
    }
    return loops.flush() ? 0 : 1;
}
