#pragma once
// The characters the game can put on the screen, for cutting its font down to them: every string
// of the content's JSON files (scene texts in every language, hints, settings, the country names
// of the consent screen's picker) and every string literal of the game's C++ sources, their
// escapes decoded (the picker's arrow is a \u escape), plus printable ASCII, which the code uses to
// write numbers and codes. Keys of JSON objects and comments are not drawn, so not collected.

#include <map>
#include <string>
#include <vector>

namespace tools {

// Each character and the first place it was seen ("content/scenes/title.json").
using DrawnCharacters = std::map<char32_t, std::string>;

// The characters of every string value (not key) of a JSON text that may hold // comments.
// A text that does not parse throws eng::LoadError naming `label` and where.
void addJsonStrings(const std::string& text, const std::string& label, DrawnCharacters& out);

// The characters of every string and character literal of a C++ source (raw strings too), escapes
// decoded; comments are skipped. Control characters are not drawn, so not collected.
void addSourceLiterals(const std::string& text, const std::string& label, DrawnCharacters& out);

// Printable ASCII, then every *.json under `contentDir` and every .cpp and .h under each of
// `sourceDirs`, in a stable order. An unreadable file throws eng::LoadError naming it.
DrawnCharacters collectDrawnCharacters(const std::string& contentDir, const std::vector<std::string>& sourceDirs);

}  // namespace tools
