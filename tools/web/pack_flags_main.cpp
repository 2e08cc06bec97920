// pack-flags: writes the flag of every country of the consent screen's table, at the size the
// screen draws it, into one folder for the browser build to load in place of the flags' package
// (the same file names, so the country picker opens them by its usual path). Pixels are kept as
// the game would draw them: a flag drawn at its own size is packed losslessly, a smaller one is
// shrunk the way the canvas shrinks pictures (SDL's linear stretch). Exits 2 on a bad command line,
// a missing or unreadable flag, or a folder it cannot write.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/error.h"
#include "engine/platform/countries.h"
#include "tools/common/command_line.h"
#include "tools/web/picture_rgba.h"
#include "tools/web/png_pack.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: pack-flags --to DIR --size WxH [--countries FILE] [--from DIR]\n"
    "Writes DIR/xx.png for every country of FILE (default: content/countries.json): its flag from\n"
    "DIR (default: the flags' package) at W x H pixels.\n";

bool readSize(const std::string& text, int& w, int& h) {
    char x = 0, rest = 0;
    return std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) == 3 && (x == 'x' || x == 'X') && w > 0 && h > 0 && w <= 4096 && h <= 4096;
}

}  // namespace

int main(int argc, char** argv) {
    std::string countriesFile = "content/countries.json", fromDir = eng::Countries::kFlagFolder, toDir, size;
    using tools::CommandOption;
    const tools::CommandLine line("pack-flags", kUsage,
                                  {
                                      CommandOption::text("--countries", countriesFile),
                                      CommandOption::text("--from", fromDir),
                                      CommandOption::text("--to", toDir),
                                      CommandOption::text("--size", size),
                                  });
    if (const auto exit = line.readOrExit(argc, argv)) return *exit;
    int w = 0, h = 0;
    if (toDir.empty()) return line.refuse("--to is needed");
    if (!readSize(size, w, h)) return line.refuse("--size must be W x H pixels, each from 1 to 4096 (320x240), not '" + size + "'");

    eng::Countries countries;
    try {
        countries = eng::Countries::read(countriesFile, fromDir);
    } catch (const eng::LoadError& e) {
        std::fprintf(stderr, "error: pack-flags: %s\n", e.what());
        return 2;
    }
    if (const std::string missing = countries.checkFlags(); !missing.empty()) {
        std::fprintf(stderr, "error: pack-flags: %s\n", missing.c_str());
        return 2;
    }
    std::error_code ec;
    fs::create_directories(toDir, ec);
    if (ec) {
        std::fprintf(stderr, "error: pack-flags: %s: cannot make the folder (%s)\n", toDir.c_str(), ec.message().c_str());
        return 2;
    }
    size_t before = 0, after = 0;
    for (int i = 0; i < countries.size(); ++i) {
        const std::string from = countries.flagPicture(i);
        std::string problem;
        const tools::RgbaPicture flag = tools::readRgba(from, w, h, problem);
        if (!problem.empty()) {
            std::fprintf(stderr, "error: pack-flags: %s\n", problem.c_str());
            return 2;
        }
        const std::string png = tools::packPng(flag);
        const std::string to = (fs::path(toDir) / fs::path(from).filename()).string();
        std::ofstream out(to, std::ios::binary | std::ios::trunc);
        out.write(png.data(), static_cast<std::streamsize>(png.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "error: pack-flags: %s: cannot write it\n", to.c_str());
            return 2;
        }
        before += fs::file_size(from, ec);
        after += png.size();
    }
    std::printf("pack-flags: %d flags at %d x %d: %zu bytes packed to %zu in %s\n", countries.size(), w, h, before, after, toDir.c_str());
    return 0;
}
