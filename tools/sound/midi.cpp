/*
 * Builds a complete MIDI file as a string of bytes in memory and writes it out in one go.
 * writeMidi() turns beats into absolute ticks and collects each track's events in any order;
 * trackChunk() sorts them, changes the times into the gaps the format stores and closes the track.
 * The tempo sits alone in a first track of its own, ahead of the instruments. keyOf() stands apart
 * from this path and only reads note names.
 */
#include "tools/sound/midi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace sound {
namespace {

constexpr int kTicksPerBeat = 480;

// The order matters when a key is struck again just as it ends: the old note's off must come
// first, or it would silence the new note.
struct Event {
    long tick;
    int order;  // at one tick: note-offs before set-up before note-ons
    std::string bytes;
};

// Seven bits to a byte, highest group first, with the top bit set on all but the last: 480 becomes
// 83 60 in hex. Zero still gives one byte.
std::string varLen(std::uint32_t v) {
    std::string out(1, static_cast<char>(v & 0x7F));
    while (v >>= 7) out.insert(out.begin(), static_cast<char>(0x80 | (v & 0x7F)));
    return out;
}

std::string be32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16 & 0xFF), static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v & 0xFF)};
}

std::string chunk(const char* id, const std::string& body) { return std::string(id, 4) + be32(static_cast<std::uint32_t>(body.size())) + body; }

std::string bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s += static_cast<char>(v);
    return s;
}

// Rounds absolute positions rather than lengths, so rounding errors don't add up along a piece.
long tickOf(double beat) { return std::lround(beat * kTicksPerBeat); }

std::string trackChunk(std::vector<Event> events, long endTick) {
    // Stable, so events equal in tick and order stay as they were added.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.tick != b.tick ? a.tick < b.tick : a.order < b.order; });
    std::string body;
    long now = 0;
    for (const Event& e : events) {
        body += varLen(static_cast<std::uint32_t>(e.tick - now)) + e.bytes;
        now = e.tick;
    }
    // The end mark waits until endTick, or follows the last event at once if that comes later; a
    // negative gap can't be stored.
    body += varLen(static_cast<std::uint32_t>(std::max(0L, endTick - now))) + bytes({0xFF, 0x2F, 0x00});
    return chunk("MTrk", body);
}

}  // namespace

int keyOf(const std::string& name) {
    // Semitones above C, since octave numbers change at C and not at A.
    static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
    int key = kSteps[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#') key += 1, ++at;
    else if (name[at] == 'b') key -= 1, ++at;
    if (at >= name.size()) return -1;
    try {
        size_t used = 0;
        const int octave = std::stoi(name.substr(at), &used);
        if (at + used != name.size()) return -1;
        // "F#3" gives 12 * 4 + 6 = 54 and "Bb2" gives 12 * 3 + 10 = 46.
        return 12 * (octave + 1) + key;
    } catch (...) {
        return -1;
    }
}

bool writeMidi(const std::string& path, double bpm, const std::vector<Track>& tracks, double endBeat, std::string& error) {
    const long endTick = tickOf(endBeat);
    // The tempo is stored as microseconds per beat, 714286 at 84 bpm. It has three bytes, so bpm
    // must stay above about 3.6.
    const auto microsPerBeat = static_cast<std::uint32_t>(std::lround(60e6 / bpm));
    // The track count includes the tempo track, hence the extra one.
    std::string file = chunk("MThd", bytes({0, 1, 0, static_cast<int>(tracks.size() + 1), kTicksPerBeat >> 8, kTicksPerBeat & 0xFF}));
    file += trackChunk({{0, 0, bytes({0xFF, 0x51, 0x03, static_cast<int>(microsPerBeat >> 16), static_cast<int>(microsPerBeat >> 8 & 0xFF),
                                      static_cast<int>(microsPerBeat & 0xFF)})}},
                       endTick);
    for (const Track& t : tracks) {
        const int ch = t.channel & 0x0F;
        std::vector<Event> ev = {{0, 1, bytes({0xFF, 0x03, static_cast<int>(t.name.size() & 0x7F)}) + t.name.substr(0, 0x7F)},
                                 {0, 1, bytes({0xC0 | ch, t.program})},
                                 {0, 1, bytes({0xB0 | ch, 7, t.volume})},
                                 {0, 1, bytes({0xB0 | ch, 10, t.pan})},
                                 {0, 1, bytes({0xB0 | ch, 91, t.reverb})},
                                 {0, 1, bytes({0xB0 | ch, 93, t.chorus})}};
        for (const Note& n : t.notes) {
            // At least one tick long: with both at the same tick the off would sort before its own
            // on, and the note would hang.
            const long on = tickOf(n.beat), off = std::max(on + 1, tickOf(n.beat + n.beats));
            // Velocity is kept at 1 or more because MIDI reads a note-on with velocity 0 as a
            // note-off.
            ev.push_back({on, 2, bytes({0x90 | ch, n.key, std::clamp(n.velocity, 1, 127)})});
            ev.push_back({off, 0, bytes({0x80 | ch, n.key, 0})});
        }
        file += trackChunk(std::move(ev), endTick);
    }
    std::ofstream out(path, std::ios::binary);
    // Flushing here brings a late write error to light while it can still be returned.
    if (!out.write(file.data(), static_cast<std::streamsize>(file.size())) || !out.flush()) {
        error = path + ": cannot write";
        return false;
    }
    return true;
}

}  // namespace sound
