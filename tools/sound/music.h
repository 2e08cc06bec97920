#pragma once
// The three music loops as General MIDI pieces: a chord progression, and the layers played over it
// (held pads, a bass, arpeggios, a written melody). Each piece's last chord leads back into its
// first, and whatever rings past the end is folded onto the start when the loop is made (loop.h).

#include <string>
#include <vector>

#include "tools/sound/midi.h"
#include "tools/sound/synth.h"

namespace sound {

struct Chord {
    const char* bass;     // "A1"
    const char* voicing;  // the notes above it, low to high: "G3 B3 C4 E4"
};

struct Piece {
    std::string name;  // file stem: music_title, ...
    double bpm = 60;
    int beatsPerBar = 4;
    int barsPerChord = 2;
    std::vector<Chord> chords;
    std::vector<Track> tracks;

    double beatsPerChord() const { return beatsPerBar * barsPerChord; }
    double loopBeats() const { return beatsPerChord() * static_cast<double>(chords.size()); }
    double loopSeconds() const { return loopBeats() * 60 / bpm; }
};

// The keys of a space-separated list of note names.
std::vector<int> keys(const char* names);

// Each chord's voicing held for its whole length, `legato` beats into the next.
std::vector<Note> pad(const Piece& p, int velocity, double legato = 0.25);
// Each chord's bass note, struck at the chord's start (and again at each `every` beats).
std::vector<Note> bass(const Piece& p, int velocity, double every);
// The chord's notes in the order `pattern` gives (indices into the voicing, -1 for a rest), one
// every `step` beats, each ringing `ring` beats; `accent` adds to the first note of each bar.
std::vector<Note> arpeggio(const Piece& p, const std::vector<int>& pattern, double step, double ring, int velocity, int accent = 8);
// A written line: "A4:1.5 G4:0.5 r:2 ..." (note:beats, r for a rest), starting at `fromBeat`.
std::vector<Note> line(const std::string& text, int velocity, double fromBeat = 0);
// The same notes `semitones` higher.
std::vector<Note> transposed(std::vector<Note> notes, int semitones);
// Several lines, one after another.
std::string joined(std::initializer_list<const char*> parts);
// A player's small unevenness: timing within +-`beats` (never before the top), velocity within
// +-`velocity`. Fixed seed, so the piece is the same every time.
void humanise(std::vector<Note>& notes, Rng& rng, double beats, int velocity);

Piece titleMusic();
Piece roomMusic();
Piece endingMusic();

}  // namespace sound
