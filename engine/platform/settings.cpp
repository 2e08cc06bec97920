#include "engine/platform/settings.h"

#include <fstream>
#include <sstream>

#include "engine/core/error.h"
#include "engine/core/json_reader.h"

namespace eng {

Settings Settings::read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError(file + ": cannot read the settings file");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file);
}

Settings Settings::parse(const std::string& text, const std::string& label) {
    const JsonDocument doc = readJson(text, label);
    if (!doc.root.is_object()) throw LoadError(doc.where(doc.root) + ": the settings must be one JSON object of names and strings");
    Settings s;
    for (auto& [name, value] : doc.root.items()) {
        if (!value.is_string()) throw LoadError(doc.where(doc.root, name) + ": setting '" + name + "' must be a string");
        s.values_[name] = value.get<std::string>();
    }
    return s;
}

const std::string& Settings::get(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) throw Error("setting '" + name + "' is not set");
    return it->second;
}

std::vector<std::string> Settings::missing(const std::vector<std::string>& required) const {
    std::vector<std::string> out;
    for (const std::string& name : required)
        if (!has(name)) out.push_back(name);
    return out;
}

}  // namespace eng
