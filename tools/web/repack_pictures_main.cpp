// repack-pictures: rewrites every PNG under a folder (the browser bundle's copy of the content) as
// the smallest PNG of the same pixels (tools/web/png_pack.h), where that is smaller than the file;
// each rewritten file is read back and compared pixel for pixel first, so the game draws exactly
// what it draws from the source tree. Exits 2 on a bad command line or a picture that does not
// read or cannot be written.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/common/command_line.h"
#include "tools/web/picture_rgba.h"
#include "tools/web/png_pack.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: repack-pictures --in DIR\n"
    "Rewrites each PNG under DIR as a smaller PNG of the same pixels, where one is smaller.\n";

bool writeFile(const fs::path& file, const std::string& bytes) {
    const fs::path partial = file.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(partial, file, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir;
    const tools::CommandLine line("repack-pictures", kUsage, {tools::CommandOption::text("--in", dir)});
    if (const auto exit = line.readOrExit(argc, argv)) return *exit;
    std::error_code ec;
    if (dir.empty() || !fs::is_directory(dir, ec)) return line.refuse("--in must name a folder");

    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".png") files.push_back(it->path());
    size_t before = 0, after = 0, rewritten = 0;
    for (const fs::path& f : files) {
        std::string problem;
        const tools::RgbaPicture picture = tools::readRgba(f.string(), 0, 0, problem);
        if (!problem.empty()) {
            std::fprintf(stderr, "error: repack-pictures: %s\n", problem.c_str());
            return 2;
        }
        const size_t size = fs::file_size(f, ec);
        before += size;
        const std::string png = tools::packPng(picture);
        if (png.size() >= size) {
            after += size;
            continue;
        }
        const fs::path check = f.string() + ".check.png";
        std::string again;
        tools::RgbaPicture readBack;
        if (writeFile(check, png)) readBack = tools::readRgba(check.string(), 0, 0, again);
        fs::remove(check, ec);
        if (readBack.w != picture.w || readBack.h != picture.h || readBack.rgba != picture.rgba) {
            std::fprintf(stderr, "error: repack-pictures: %s: the repacked picture does not read back as the same pixels%s%s\n", f.c_str(),
                         again.empty() ? "" : ": ", again.c_str());
            return 2;
        }
        if (!writeFile(f, png)) {
            std::fprintf(stderr, "error: repack-pictures: %s: cannot write it\n", f.c_str());
            return 2;
        }
        after += png.size();
        ++rewritten;
    }
    std::printf("repack-pictures: %zu of %zu pictures rewritten: %zu bytes packed to %zu in %s\n", rewritten, files.size(), before, after, dir.c_str());
    return 0;
}
