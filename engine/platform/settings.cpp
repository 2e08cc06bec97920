/*
 * Reads a flat JSON object into a map of names and strings, checking each entry against the names
 * the caller knows. Loading a file passes its text to the parser, which throws at the first bad
 * entry and so returns either a complete table or none. Lookups afterwards throw on an absent
 * name, while a list of required names can be checked in one go beforehand.
 */
#include "engine/platform/settings.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/error.h"
#include "engine/core/json_reader.h"

namespace eng {

namespace {

// A name the game does not read may be anything; the line quotes the start of a long one.
std::string quoted(const std::string& name) {
    // A name of 100 bytes comes out as its first 64 in quotes, followed by "..." and "(100
    // bytes)"; one of exactly 64 is quoted whole.
    constexpr std::size_t kQuoted = 64;
    return "'" + (name.size() > kQuoted ? name.substr(0, kQuoted) + "...' (" + std::to_string(name.size()) + " bytes)" : name + "'");
}

}  // namespace

Settings Settings::read(const std::string& file, const std::vector<std::string>& known) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError(file + ": cannot read the settings file");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file, known);
}

Settings Settings::parse(const std::string& text, const std::string& label, const std::vector<std::string>& known) {
    const JsonDocument doc = readJson(text, label);
    if (!doc.root.is_object()) throw LoadError(doc.where(doc.root) + ": the settings must be one JSON object of names and strings");
    Settings s;
    for (auto& [name, value] : doc.root.items()) {
        // Worked out before the checks because each of the errors below begins with the place of
        // this name.
        const std::string at = doc.where(doc.root, name);
        if (std::find(known.begin(), known.end(), name) == known.end()) throw LoadError(at + ": unknown setting " + quoted(name) + "; the game reads no such setting");
        if (!value.is_string()) throw LoadError(at + ": setting '" + name + "' must be a string");
        // Reads the length through a reference, without copying a value that may be refused. The
        // type check above must come first, since get_ref throws its own error on a non-string.
        // 4096 bytes pass, 4097 do not.
        if (const std::size_t length = value.get_ref<const std::string&>().size(); length > kMaxValueBytes)
            throw LoadError(at + ": setting '" + name + "' is " + std::to_string(length) + " bytes long; a setting holds " + std::to_string(kMaxValueBytes) +
                            " at most");
        s.values_[name] = value.get<std::string>();
    }
    return s;
}

// The reference leads into the map: a later set of the same name changes the string it refers to.
const std::string& Settings::get(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) throw Error("setting '" + name + "' is not set");
    return it->second;
}

// Collects every absent name instead of stopping at the first, so the caller can report them
// together. A name listed twice in `required` comes out twice.
std::vector<std::string> Settings::missing(const std::vector<std::string>& required) const {
    std::vector<std::string> out;
    for (const std::string& name : required)
        if (!has(name)) out.push_back(name);
    return out;
}

}  // namespace eng
