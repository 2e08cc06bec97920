#pragma once
// The drawn pictures: each SVG under content/pictures/ is the source of the PNG beside it, which the
// scenes show. SDL_image draws an SVG each time it is loaded, which costs a full-screen view tens of
// milliseconds; a PNG of the same size decodes in a few. render-pictures draws every SVG once, at
// its own size, and writes the list of what each PNG was drawn from (pictures/drawn.txt: one line
// per SVG, its content hash and its path), so the content check can tell a PNG left behind by an
// edited SVG.

#include <map>
#include <string>
#include <vector>

namespace tools {

inline constexpr const char* kDrawnList = "pictures/drawn.txt";

// A short hash of a file's bytes (64-bit FNV-1a, in hex); empty when it cannot be read.
std::string contentHash(const std::string& path);

// Every SVG under CONTENT/pictures, as paths relative to CONTENT, sorted.
std::vector<std::string> svgSources(const std::string& contentDir);

// The list as written: path -> hash. Missing file: empty.
std::map<std::string, std::string> readDrawnList(const std::string& contentDir);

// For each SVG, what is wrong with its PNG: not drawn yet, or drawn from an older SVG.
std::vector<std::pair<std::string, std::string>> staleDrawings(const std::string& contentDir);

}  // namespace tools
