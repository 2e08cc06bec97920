#pragma once
// The hint window's hints, read from content/hints.json: one row per step of the way out of the
// room, in the order a player meets them, each with a few hints from a nudge to the answer, in
// English, Japanese and Korean.
//
//   { "steps": [
//       { "step": "battery", "needs": [], "done": "Item5Taken",
//         "hints": [ { "en": "...", "ja": "...", "ko": "..." }, ... ] }, ... ] }
//
// The hint for where the player stands is the first step whose `done` flag is still clear and whose
// `needs` flags are all set; a step without `done` is never done (the last one, at the door). Flags
// are named as in flag_names.h. In a hint, {lock1} ... {lock5} stand for that lock's code, taken
// from its row, so a code is written in one place only.

#include <string>
#include <vector>

#include "engine/platform/device.h"

namespace game {

struct HintText {
    std::string en, ja, ko;
    const std::string& in(eng::Language language) const;
};

struct HintStep {
    std::string step;
    std::vector<int> needs;
    int done = -1;  // -1: never done
    std::vector<HintText> hints;
    std::string where;  // file:line:column of the row, for findings
};

struct HintTable {
    std::vector<HintStep> steps;

    // Throws eng::LoadError naming the file, the place and the fault.
    static HintTable read(const std::string& path);
    static HintTable parse(const std::string& text, const std::string& label);

    // The step for these flags, or nullptr once every step is done and none is left.
    template <class FlagIsSet>
    const HintStep* current(FlagIsSet&& isSet) const {
        for (const HintStep& s : steps) {
            if (s.done >= 0 && isSet(s.done)) continue;
            bool ready = true;
            for (int f : s.needs) ready = ready && isSet(f);
            if (ready) return &s;
        }
        return nullptr;
    }
};

// A hint's text with {lockN} replaced by lock N's code.
std::string withCodes(const std::string& text);

}  // namespace game
