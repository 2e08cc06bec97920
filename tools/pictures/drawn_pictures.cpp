/*
 * Finds the PNGs that lag behind the SVGs they are drawn from. staleDrawings takes the sorted
 * paths from svgSources, looks each up in the map that readDrawnList builds, and compares the
 * listed hash with a fresh contentHash of the SVG. The paths are the keys, so the list must spell
 * them as svgSources does: relative to the content folder, with forward slashes.
 */
#include "tools/pictures/drawn_pictures.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tools {

namespace fs = std::filesystem;

std::string contentHash(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::uint64_t h = 14695981039346656037ull;
    char buf[65536];
    // The last read comes up short and fails, yet gcount still holds its bytes: 70000 bytes are
    // hashed as 65536, then 4464.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i) h = (h ^ static_cast<unsigned char>(buf[i])) * 1099511628211ull;
        if (!in) break;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

std::vector<std::string> svgSources(const std::string& contentDir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(fs::path(contentDir) / "pictures", ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".svg") out.push_back(fs::relative(it->path(), contentDir).generic_string());
    // Directory order is unspecified; sorting keeps the results in the same order from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

std::map<std::string, std::string> readDrawnList(const std::string& contentDir) {
    std::map<std::string, std::string> list;
    std::ifstream in(fs::path(contentDir) / kDrawnList);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string hash, path;
        if (words >> hash >> path) list[path] = hash;
    }
    return list;
}

std::vector<std::pair<std::string, std::string>> staleDrawings(const std::string& contentDir) {
    std::vector<std::pair<std::string, std::string>> out;
    const auto list = readDrawnList(contentDir);
    for (const std::string& svg : svgSources(contentDir)) {
        const std::string png = svg.substr(0, svg.size() - 4) + ".png";
        auto listed = list.find(svg);
        // The lookup must be tested before listed->second is read below. An unreadable SVG hashes
        // to an empty string, which no listed hash equals, so it counts as older.
        if (!fs::is_regular_file(fs::path(contentDir) / png) || listed == list.end())
            out.emplace_back(png, "is not drawn from " + svg + " yet");
        else if (listed->second != contentHash((fs::path(contentDir) / svg).string()))
            out.emplace_back(png, "was drawn from an older " + svg);
    }
    return out;
}

}  // namespace tools
