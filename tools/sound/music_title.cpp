// The title: a piano alone in the cabin at night, a warm pad and a cello under it. D minor, slow;
// the last chord (A7) leads back into the first.

#include "tools/sound/music.h"

namespace sound {

Piece titleMusic() {
    Piece p;
    p.name = "music_title";
    p.bpm = 60;
    p.beatsPerBar = 4;
    p.barsPerChord = 2;
    p.chords = {
        {.bass = "D2", .voicing = "F3 A3 C4 E4"},   // Dm9
        {.bass = "Bb1", .voicing = "D3 F3 A3 C4"},  // Bbmaj9
        {.bass = "F2", .voicing = "A3 C4 E4 G4"},   // Fmaj9
        {.bass = "C2", .voicing = "G3 C4 D4 E4"},   // Cadd9
        {.bass = "G1", .voicing = "F3 Bb3 D4 A4"},  // Gm9
        {.bass = "Bb1", .voicing = "F3 A3 D4 F4"},  // Bbmaj7
        {.bass = "A1", .voicing = "G3 C4 E4 G4"},   // Am7
        {.bass = "A1", .voicing = "G3 C#4 E4 A4"},  // A7
    };
    const std::string melody = joined({
        "r:1 A4:1 C5:1 D5:1 E5:2 D5:1 A4:1",
        "F4:3 G4:1 A4:3 r:1",
        "r:1 C5:1 A4:1 C5:1 G5:2 F5:1 E5:1",
        "D5:3 C5:1 D5:2 r:2",
        "r:1 Bb4:1 D5:1 F5:1 A5:2 G5:1 F5:1",
        "F5:2 D5:2 C5:3 r:1",
        "r:1 E5:1 C5:1 A4:1 G4:2 A4:1 C5:1",
        "C#5:2 E5:1 G5:1 E5:3 r:1",
    });
    Rng rng(0x717E);
    Track arp{.name = "piano", .channel = 0, .program = 0, .volume = 96, .pan = 52, .reverb = 90,
                .notes = arpeggio(p, {0, 1, 2, 3, 2, 1, 2, 1}, 0.5, 1.6, 38, 8)};
    humanise(arp.notes, rng, 0.02, 4);
    Track tune{.name = "piano melody", .channel = 1, .program = 0, .volume = 100, .pan = 72, .reverb = 95,
                .notes = line(melody, 58)};
    humanise(tune.notes, rng, 0.02, 5);
    Track warm{.name = "warm pad", .channel = 2, .program = 89, .volume = 62, .pan = 64, .reverb = 100, .chorus = 40,
                .notes = pad(p, 42)};
    Track low{.name = "cello", .channel = 3, .program = 42, .volume = 64, .pan = 58, .reverb = 90,
                .notes = transposed(bass(p, 46, 8), 12)};
    p.tracks = {arp, tune, warm, low};
    return p;
}

}  // namespace sound
