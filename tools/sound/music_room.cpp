// The room: what plays while the puzzles are worked. Soft electric piano in three, a harp turning
// over in the second bar of each chord, a warm pad, an upright bass and a few vibraphone phrases
// with rests between, so it never asks for attention. A minor; E7 leads back to the top.

#include "tools/sound/music.h"

namespace sound {

Piece roomMusic() {
    Piece p;
    p.name = "music_room";
    p.bpm = 70;
    p.beatsPerBar = 3;
    p.barsPerChord = 2;
    p.chords = {
        {.bass = "A1", .voicing = "G3 B3 C4 E4"},   // Am9
        {.bass = "F1", .voicing = "E3 G3 A3 C4"},   // Fmaj9
        {.bass = "C2", .voicing = "E3 G3 B3 D4"},   // Cmaj9
        {.bass = "G1", .voicing = "D3 E3 G3 B3"},   // G6
        {.bass = "D2", .voicing = "F3 A3 C4 E4"},   // Dm9
        {.bass = "A1", .voicing = "G3 C4 E4"},      // Am7
        {.bass = "F1", .voicing = "E3 A3 B3 C4"},   // Fmaj7#11
        {.bass = "E2", .voicing = "D3 G3 B3"},      // Em7
        {.bass = "D2", .voicing = "C3 F3 A3"},      // Dm7
        {.bass = "C2", .voicing = "B2 D3 E3 G3"},   // Cmaj9
        {.bass = "Bb1", .voicing = "A3 D4 F4"},     // Bbmaj7
        {.bass = "E2", .voicing = "D3 G#3 B3 E4"},  // E7
    };
    const std::string melody = joined({
        "E5:2 D5:1 C5:3",
        "r:3 A4:1 C5:1 E5:1",
        "D5:3 B4:3",
        "r:6",
        "A4:2 C5:1 E5:3",
        "D5:1.5 C5:0.5 B4:1 A4:3",
        "r:3 B4:1 C5:1 E5:1",
        "G5:2 E5:1 D5:3",
        "r:6",
        "E5:2 D5:1 E5:3",
        "F5:3 D5:3",
        "r:1 B4:1 D5:1 G#4:3",
    });
    Rng rng(0x2004);
    Track keys{.name = "electric piano", .channel = 0, .program = 4, .volume = 92, .pan = 54, .reverb = 85, .chorus = 30,
                .notes = arpeggio(p, {0, 1, 2, 3, 2, 1}, 1, 2.6, 40, 6)};
    humanise(keys.notes, rng, 0.02, 4);
    Track harp{.name = "harp", .channel = 1, .program = 46, .volume = 80, .pan = 84, .reverb = 100,
                .notes = transposed(arpeggio(p, {-1, -1, -1, -1, -1, -1, 0, 1, 2, 3, -1, -1}, 0.5, 3, 36, 0), 12)};
    humanise(harp.notes, rng, 0.015, 4);
    Track warm{.name = "warm pad", .channel = 2, .program = 89, .volume = 58, .pan = 64, .reverb = 100, .chorus = 40,
                .notes = pad(p, 40)};
    Track low{.name = "bass", .channel = 3, .program = 32, .volume = 74, .pan = 60, .reverb = 60,
                .notes = bass(p, 52, 3)};
    humanise(low.notes, rng, 0.01, 3);
    Track vib{.name = "vibraphone", .channel = 4, .program = 11, .volume = 80, .pan = 40, .reverb = 100,
                .notes = line(melody, 50)};
    humanise(vib.notes, rng, 0.02, 5);
    p.tracks = {keys, harp, warm, low, vib};
    return p;
}

}  // namespace sound
