#pragma once
// Values configured with the build rather than set on a component: outside addresses, ad ids. A flat
// table of names and strings, read from one JSON file of the content ({"Name": "value", ...}).
// The engine knows no names; the game says which it reads: a name it does not read is an error in
// the file (a misspelt one would leave its setting missing), and a missing one is an error at start.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace eng {

class Settings {
public:
    // An address or an id: a few KiB is far past any real one.
    static constexpr std::size_t kMaxValueBytes = 4096;

    // Reads the file; a syntax error, a name given twice or not among `known`, or a value that is not
    // a string or is longer than kMaxValueBytes throws eng::LoadError naming the file, line and column.
    static Settings read(const std::string& file, const std::vector<std::string>& known);
    // The same from a text, `label` standing for the file in errors.
    static Settings parse(const std::string& text, const std::string& label, const std::vector<std::string>& known);

    void set(const std::string& name, std::string value) { values_[name] = std::move(value); }
    bool has(const std::string& name) const { return values_.count(name) != 0; }
    // Throws eng::Error when the name is not set.
    const std::string& get(const std::string& name) const;
    // The names of `required` that are not set, in the order given.
    std::vector<std::string> missing(const std::vector<std::string>& required) const;

private:
    std::map<std::string, std::string> values_;
};

}  // namespace eng
