/*
 * Turns chord progressions and written melodies into lists of notes timed in beats from the top of
 * the piece. pad(), bass() and arpeggio() walk the chords of a Piece, starting chord c at c *
 * beatsPerChord(), so the chords must be filled in before they are called. line() reads its timing
 * from text instead, and transposed() and humanise() rework finished lists.
 */
#include "tools/sound/music.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace sound {

// Throws on a bad name, so a typing error stops the run instead of dropping a note.
std::vector<int> keys(const char* names) {
    std::vector<int> out;
    std::istringstream in(names);
    for (std::string n; in >> n;) {
        const int k = keyOf(n);
        if (k < 0) throw std::invalid_argument("not a note: " + n);
        out.push_back(k);
    }
    return out;
}

std::vector<Note> pad(const Piece& p, int velocity, double legato) {
    std::vector<Note> out;
    for (size_t c = 0; c < p.chords.size(); ++c)
        for (int k : keys(p.chords[c].voicing)) out.push_back({static_cast<double>(c) * p.beatsPerChord(), p.beatsPerChord() + legato, k, velocity});
    return out;
}

// `every` must be above zero or the inner loop never ends. With 8 beats a chord and `every` 2,
// each chord gets four strikes, the last three 10 softer.
std::vector<Note> bass(const Piece& p, int velocity, double every) {
    std::vector<Note> out;
    for (size_t c = 0; c < p.chords.size(); ++c) {
        const int k = keys(p.chords[c].bass).at(0);
        for (double b = 0; b < p.beatsPerChord(); b += every)
            out.push_back({static_cast<double>(c) * p.beatsPerChord() + b, every, k, b == 0 ? velocity : velocity - 10});
    }
    return out;
}

std::vector<Note> arpeggio(const Piece& p, const std::vector<int>& pattern, double step, double ring, int velocity, int accent) {
    std::vector<Note> out;
    // Not reset at a chord change: a pattern that doesn't fill a chord evenly carries on into the
    // next. Rests use up a step too.
    size_t i = 0;
    for (size_t c = 0; c < p.chords.size(); ++c) {
        const auto tones = keys(p.chords[c].voicing);
        // The small margin stops a rounded sum of steps from adding a note at the next chord's
        // start.
        for (double b = 0; b < p.beatsPerChord() - 1e-9; b += step, ++i) {
            const int idx = pattern[i % pattern.size()];
            if (idx < 0) continue;
            const bool downbeat = std::fmod(b, p.beatsPerBar) < 1e-9;
            // Indices wrap, so 3 on a three-note voicing plays its lowest note again.
            out.push_back({static_cast<double>(c) * p.beatsPerChord() + b, ring, tones[static_cast<size_t>(idx) % tones.size()],
                           velocity + (downbeat ? accent : 0)});
        }
    }
    return out;
}

// Each token moves the time on, rests included: "A4:1.5 G4:0.5 r:2" puts notes at 0 and 1.5, and
// whatever follows starts at 4.
std::vector<Note> line(const std::string& text, int velocity, double fromBeat) {
    std::vector<Note> out;
    std::istringstream in(text);
    double at = fromBeat;
    for (std::string tok; in >> tok;) {
        const auto colon = tok.find(':');
        if (colon == std::string::npos) throw std::invalid_argument("not note:beats: " + tok);
        const double beats = std::stod(tok.substr(colon + 1));
        const std::string name = tok.substr(0, colon);
        if (name != "r") {
            const int k = keyOf(name);
            if (k < 0) throw std::invalid_argument("not a note: " + name);
            out.push_back({at, beats, k, velocity});
        }
        at += beats;
    }
    return out;
}

std::vector<Note> transposed(std::vector<Note> notes, int semitones) {
    for (Note& n : notes) n.key += semitones;
    return notes;
}

// The space after each part keeps its last token apart from the next part's first.
std::string joined(std::initializer_list<const char*> parts) {
    std::string out;
    for (const char* p : parts) out += std::string(p) + " ";
    return out;
}

// Each note draws its timing, then its velocity, from the caller's generator, so adding a note or
// reordering calls changes what later notes get. The list may end up out of time order, which
// trackChunk() in midi.cpp puts right by sorting.
void humanise(std::vector<Note>& notes, Rng& rng, double beats, int velocity) {
    for (Note& n : notes) {
        n.beat = std::max(0.0, n.beat + rng.between(-beats, beats));
        n.velocity = std::clamp(n.velocity + static_cast<int>(std::lround(rng.between(-velocity, velocity))), 1, 127);
    }
}

}  // namespace sound
