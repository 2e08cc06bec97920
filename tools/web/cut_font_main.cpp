// cut-font: writes the game's font cut down to the characters the game draws, for the browser
// build, where every byte of the font is loaded over the network. Exits 1 when a character the
// font has is missing from the cut (the cut would draw it as a blank box), 2 on a bad command line
// or a font or content file that does not read.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/error.h"
#include "engine/sdl/sdl_canvas.h"
#include "tools/common/command_line.h"
#include "tools/web/drawn_characters.h"
#include "tools/web/font_cut.h"

namespace {

constexpr const char* kUsage =
    "usage: cut-font --out FILE [--content DIR] [--source DIR]... [--font FILE]\n"
    "Writes FILE: the font (default: the one the game draws with) cut to the characters of every\n"
    "string of DIR's JSON files (default: content) and of every string literal of the C++ sources\n"
    "under each --source folder, plus printable ASCII.\n";

std::string codepoint(char32_t cp) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
    return hex;
}

}  // namespace

int main(int argc, char** argv) {
    std::string contentDir = "content", fontFile, outFile;
    std::vector<std::string> sourceDirs;
    using tools::CommandOption;
    const tools::CommandLine line("cut-font", kUsage,
                                  {
                                      CommandOption::text("--content", contentDir),
                                      CommandOption::list("--source", sourceDirs),
                                      CommandOption::text("--font", fontFile),
                                      CommandOption::text("--out", outFile),
                                  });
    if (const auto exit = line.readOrExit(argc, argv)) return *exit;
    if (outFile.empty()) return line.refuse("--out is needed");
    if (fontFile.empty()) {
        const eng::FontChoice usual = eng::findFont();
        if (!usual.cjk) {
            std::fprintf(stderr, "error: cut-font: no font with Japanese and Korean to cut (install fonts-noto-cjk, or give --font)\n");
            return 2;
        }
        fontFile = usual.path;
    }

    tools::FontCut cut;
    tools::DrawnCharacters characters;
    try {
        characters = tools::collectDrawnCharacters(contentDir, sourceDirs);
        cut = tools::cutFont(fontFile, characters);
    } catch (const eng::LoadError& e) {
        std::fprintf(stderr, "error: cut-font: %s\n", e.what());
        return 2;
    }
    for (char32_t cp : cut.notInFont)
        std::printf("note: %s has no glyph for %s (first in %s)\n", fontFile.c_str(), codepoint(cp).c_str(), characters.at(cp).c_str());

    const std::string partial = outFile + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(cut.font.data(), static_cast<std::streamsize>(cut.font.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "error: cut-font: %s: cannot write it\n", partial.c_str());
            return 2;
        }
    }
    if (std::rename(partial.c_str(), outFile.c_str()) != 0) {
        std::fprintf(stderr, "error: cut-font: %s: cannot write it\n", outFile.c_str());
        return 2;
    }
    // Read back as the game would open it: every character kept must be there.
    const std::vector<char32_t> lost = tools::missingFrom(cut.font, cut.kept);
    for (char32_t cp : lost)
        std::fprintf(stderr, "error: cut-font: %s: the cut lost %s (first in %s)\n", outFile.c_str(), codepoint(cp).c_str(), characters.at(cp).c_str());
    std::printf("cut-font: %zu characters, %s (%zu bytes) cut to %s (%zu bytes)\n", cut.kept.size(), fontFile.c_str(), cut.sourceBytes,
                outFile.c_str(), cut.font.size());
    return lost.empty() ? 0 : 1;
}
