// The ending: out of the cabin, the rain stopping. G major and a little quicker: a harp running in
// quavers, strings, pizzicato bass, a flute, and a celesta joining the flute for the last eight bars.
// D7 leads back to the top.

#include "tools/sound/music.h"

namespace sound {

Piece endingMusic() {
    Piece p;
    p.name = "music_ending";
    p.bpm = 84;
    p.beatsPerBar = 4;
    p.barsPerChord = 2;
    p.chords = {
        {.bass = "G2", .voicing = "D3 F#3 B3 D4"},  // Gmaj7
        {.bass = "C2", .voicing = "E3 G3 D4 E4"},   // Cadd9
        {.bass = "E2", .voicing = "D3 G3 B3 D4"},   // Em7
        {.bass = "C2", .voicing = "E3 G3 B3 E4"},   // Cmaj7
        {.bass = "A1", .voicing = "G3 C4 E4 G4"},   // Am7
        {.bass = "D2", .voicing = "F#3 A3 D4 F#4"}, // D
        {.bass = "B1", .voicing = "A3 D4 F#4 A4"},  // Bm7
        {.bass = "E2", .voicing = "D3 G3 B3 F#4"},  // Em9
        {.bass = "C2", .voicing = "B3 E4 G4 B4"},   // Cmaj7
        {.bass = "B1", .voicing = "D3 G3 B3 D4"},   // G/B
        {.bass = "A1", .voicing = "G3 B3 C4 E4"},   // Am9
        {.bass = "D2", .voicing = "F#3 A3 C4 D4"},  // D7
    };
    const char* const verses[] = {
        "B4:1.5 D5:0.5 F#5:2 E5:1 D5:1 B4:2",
        "C5:1 D5:1 E5:2 G5:3 r:1",
        "F#5:1 G5:1 B5:2 A5:1 G5:1 E5:2",
        "E5:3 D5:1 C5:2 r:2",
        "A4:1 C5:1 E5:1.5 D5:0.5 C5:2 A4:2",
        "F#4:1 A4:1 D5:2 E5:1 F#5:1 A5:2",
        "A5:2 F#5:1 D5:1 B4:3 r:1",
        "G5:1.5 F#5:0.5 E5:2 B4:4",
        "r:1 E5:1 G5:1 B5:1 A5:2 G5:2",
        "G5:3 F#5:1 D5:4",
        "E5:1 G5:1 B5:2 A5:1 G5:1 E5:2",
        "F#5:2 E5:1 D5:1 C5:1 A4:1 F#4:1 A4:1",
    };
    std::string melody, lastFour;
    for (int i = 0; i < 12; ++i) melody += std::string(verses[i]) + " ";
    for (int i = 8; i < 12; ++i) lastFour += std::string(verses[i]) + " ";
    Rng rng(0xE4D1);
    Track harp{.name = "harp", .channel = 0, .program = 46, .volume = 92, .pan = 50, .reverb = 85,
                .notes = arpeggio(p, {0, 1, 2, 3, 2, 1, 2, 3}, 0.5, 2, 46, 8)};
    humanise(harp.notes, rng, 0.015, 4);
    Track strings{.name = "strings", .channel = 1, .program = 48, .volume = 70, .pan = 70, .reverb = 95,
                .notes = pad(p, 48, 0.1)};
    Track pizz{.name = "pizzicato bass", .channel = 2, .program = 45, .volume = 84, .pan = 60, .reverb = 70,
                .notes = bass(p, 60, 2)};
    humanise(pizz.notes, rng, 0.01, 3);
    Track flute{.name = "flute", .channel = 3, .program = 73, .volume = 84, .pan = 80, .reverb = 90,
                .notes = line(melody, 66)};
    humanise(flute.notes, rng, 0.015, 4);
    Track celesta{.name = "celesta", .channel = 4, .program = 8, .volume = 70, .pan = 40, .reverb = 100,
                .notes = transposed(line(lastFour, 52, 8 * p.beatsPerChord()), 12)};
    p.tracks = {harp, strings, pizz, flute, celesta};
    return p;
}

}  // namespace sound
