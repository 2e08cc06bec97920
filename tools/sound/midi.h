#pragma once
// A Standard MIDI File writer (format 1, one track per instrument), enough to hand a piece to a
// General MIDI synthesiser.

#include <string>
#include <vector>

namespace sound {

struct Note {
    double beat;    // start, in beats from the top
    double beats;   // length
    int key;        // MIDI key, 60 = middle C
    int velocity;   // 1 ... 127
};

struct Track {
    std::string name;
    int channel = 0;      // 0 ... 15 (9 is percussion in General MIDI)
    int program = 0;      // General MIDI programme, 0-based (0 piano, 46 harp, 89 warm pad, ...)
    int volume = 100;     // controller 7
    int pan = 64;         // controller 10
    int reverb = 64;      // controller 91
    int chorus = 0;       // controller 93
    std::vector<Note> notes;
};

// Writes the tracks at `bpm` quarter notes a minute; every track runs on to `endBeat`, so a
// renderer plays the rings and echoes out to there. Returns false with `error` set on failure.
bool writeMidi(const std::string& path, double bpm, const std::vector<Track>& tracks, double endBeat, std::string& error);

// "C4" = 60, "F#3", "Bb2"; -1 when the name is not a note.
int keyOf(const std::string& name);

}  // namespace sound
