/*
 * Turns a JSON country table into an ordered list and derives each flag's path from the country's
 * code. Reading a file only loads its text and passes it to the parser, which throws at the first
 * bad entry, so a caller never gets a partly filled table. Whether the flag pictures exist is a
 * separate question, answered with a line of text and not an exception.
 */
#include "engine/platform/countries.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/error.h"
#include "engine/core/json_reader.h"

namespace eng {

Countries Countries::read(const std::string& tableFile, std::string flagFolder) {
    std::ifstream in(tableFile, std::ios::binary);
    if (!in) throw LoadError(tableFile + ": cannot read the country table");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), tableFile, std::move(flagFolder));
}

Countries Countries::parse(const std::string& text, const std::string& label, std::string flagFolder) {
    const JsonDocument doc = readJson(text, label);
    const auto& root = doc.root;
    if (!root.is_object() || !root.contains("countries") || !root["countries"].is_array())
        throw LoadError(doc.where(root) + ": a country table is {\"countries\": [...]}");
    Countries out;
    out.flagFolder_ = std::move(flagFolder);
    // The pointers lead into doc, which is const and outlives this map, so they stay valid for the
    // error message.
    std::map<std::string, const nlohmann::json*> seen;  // each code's entry, for a code given twice
    for (const auto& e : root["countries"]) {
        // The tests run left to right, so the code is read as a string only once it is known to be
        // one. The size test refuses entries with additional fields.
        const bool good = e.is_object() && e.size() == 2 && e.contains("code") && e["code"].is_string() && e["code"].get<std::string>().size() == 2 &&
                          e.contains("name") && e["name"].is_string();
        if (!good) throw LoadError(doc.where(e) + ": a country is {\"code\": \"AD\", \"name\": \" Andorra\"}");
        const std::string code = e["code"].get<std::string>();
        // When the code is already there, emplace changes nothing and returns the earlier entry,
        // which is how the message can point at both places.
        if (const auto [first, isNew] = seen.emplace(code, &e); !isNew)
            throw LoadError(doc.where(e, "code") + ": country '" + code + "' is given twice; the first is at " + doc.where(*first->second, "code"));
        out.list_.push_back({code, e["name"].get<std::string>()});
    }
    return out;
}

// Code "AD" in folder "flags" gives "flags/ad.png". An index outside the list throws
// std::out_of_range from at(); a negative one becomes a huge size_t and throws as well.
std::string Countries::flagPicture(int index) const {
    std::string code = at(index).code;
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return flagFolder_ + "/" + code + ".png";
}

std::string Countries::checkFlags() const {
    // Passing ec makes a failed file query return false instead of throwing, so a folder or
    // picture that cannot be examined is reported as absent. The loop stops at the first such
    // picture.
    std::error_code ec;
    if (!std::filesystem::is_directory(flagFolder_, ec))
        return flagFolder_ + ": no flag pictures (install the Debian package " + kFlagPackage + ")";
    for (int i = 0; i < size(); ++i)
        if (!std::filesystem::is_regular_file(flagPicture(i), ec))
            return flagPicture(i) + ": no flag picture for " + at(i).code + " (reinstall " + kFlagPackage + ")";
    return {};
}

}  // namespace eng
