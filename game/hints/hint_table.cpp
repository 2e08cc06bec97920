/*
 * Turns the hints file into checked steps and expands lock codes in hint texts. read loads the
 * bytes and hands them to parse, which checks each row through a Reader; the first fault throws
 * with its place, so a table is returned whole or not at all. Flag names become indexes here, so
 * later lookups need no names.
 */
#include "game/hints/hint_table.h"

#include <fstream>
#include <sstream>

#include "engine/core/error.h"
#include "engine/core/json_reader.h"
#include "game/puzzles/number_lock.h"
#include "game/state/flag_names.h"

namespace game {

const std::string& HintText::in(eng::Language language) const {
    if (language == eng::Language::Japanese) return ja;
    if (language == eng::Language::Korean) return ko;
    return en;
}

namespace {

using Json = nlohmann::json;

// Holds only a reference to the document, so it must not outlive it; the steps it builds own
// copies of their strings.
struct Reader {
    const eng::JsonDocument& doc;

    [[noreturn]] void fail(const Json& at, const std::string& key, const std::string& what) const {
        // Without a key the place is that of the value itself, with one that of the member under
        // it.
        throw eng::LoadError((key.empty() ? doc.where(at) : doc.where(at, key)) + ": " + what);
    }
    // The parameter "is" is the json type test to apply; the result refers into the document and
    // is not a copy.
    const Json& member(const Json& object, const char* key, bool (Json::*is)() const, const char* kind) const {
        auto it = object.find(key);
        if (it == object.end()) fail(object, "", std::string("'") + key + "' is missing");
        if (!((*it).*is)()) fail(object, key, std::string("'") + key + "' must be " + kind);
        return *it;
    }
    int flag(const Json& object, const char* key, const Json& name) const {
        if (!name.is_string()) fail(object, key, std::string("'") + key + "' names flags by their names, as strings");
        auto index = flagByName(name.get<std::string>());
        if (!index) fail(object, key, "no flag is named '" + name.get<std::string>() + "'");
        return *index;
    }
    HintText text(const Json& hint) const {
        if (!hint.is_object()) fail(hint, "", "a hint is an object of its texts: en, ja, ko");
        HintText t;
        for (auto [key, out] : {std::pair{"en", &t.en}, std::pair{"ja", &t.ja}, std::pair{"ko", &t.ko}}) {
            *out = member(hint, key, &Json::is_string, "a string").get<std::string>();
            if (out->empty()) fail(hint, key, std::string("the '") + key + "' text is empty");
        }
        // Catches a misspelt or extra language, which the loop above would pass by as it looks up
        // only its three keys.
        for (auto it = hint.begin(); it != hint.end(); ++it)
            if (it.key() != "en" && it.key() != "ja" && it.key() != "ko") fail(hint, it.key(), "unknown language '" + it.key() + "'");
        return t;
    }
    HintStep step(const Json& row) const {
        if (!row.is_object()) fail(row, "", "a step is an object");
        HintStep s;
        s.where = doc.where(row);
        s.step = member(row, "step", &Json::is_string, "a string").get<std::string>();
        for (const Json& f : member(row, "needs", &Json::is_array, "a list of flag names")) s.needs.push_back(flag(row, "needs", f));
        // Optional: without it done stays -1. The test comes first because indexing a const json
        // object with an absent key is undefined.
        if (row.contains("done")) s.done = flag(row, "done", row["done"]);
        for (const Json& h : member(row, "hints", &Json::is_array, "a list of hints")) s.hints.push_back(text(h));
        // HintBook takes a remainder by the number of hints, so a step must have at least one.
        if (s.hints.empty()) fail(row, "hints", "step '" + s.step + "' has no hints");
        for (auto it = row.begin(); it != row.end(); ++it)
            if (it.key() != "step" && it.key() != "needs" && it.key() != "done" && it.key() != "hints")
                fail(row, it.key(), "unknown key '" + it.key() + "'");
        return s;
    }
};

}  // namespace

HintTable HintTable::parse(const std::string& text, const std::string& label) {
    const eng::JsonDocument doc = eng::readJson(text, label);
    const Reader r{doc};
    if (!doc.root.is_object()) throw eng::LoadError(label + ": the hints file is an object with a list of \"steps\"");
    HintTable table;
    for (const Json& row : r.member(doc.root, "steps", &Json::is_array, "a list")) table.steps.push_back(r.step(row));
    if (table.steps.empty()) r.fail(doc.root, "steps", "there are no steps");
    return table;
}

HintTable HintTable::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw eng::LoadError(path + ": cannot read the hints file");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

std::string withCodes(const std::string& text) {
    std::string out = text;
    for (size_t n = 1; n <= kLocks.size(); ++n) {
        // The closing brace keeps {lock1} from matching the start of a longer number such as
        // {lock10}.
        const std::string mark = "{lock" + std::to_string(n) + "}";
        std::string code;
        // Puts a space between the characters: an answer of 123 would become 1 2 3.
        for (const char* c = kLocks[n - 1].answer; *c; ++c) code += (code.empty() ? "" : " ") + std::string(1, *c);
        // The search goes on behind the inserted code, so that is not scanned again; a mark whose
        // number has no lock stays as written.
        for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + code.size())) out.replace(at, mark.size(), code);
    }
    return out;
}

}  // namespace game
