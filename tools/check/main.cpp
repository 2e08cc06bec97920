// content-check: the one check of the game's content. Prints one line per finding and exits 1 if
// any is not listed as intended; 0 when the content is clean; 2 on a bad command line.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/check/content_check.h"
#include "tools/common/intended.h"

namespace {

void usage(FILE* to) {
    std::fprintf(to,
                 "usage: content-check [--content DIR] [--scene NAME]... [--font FILE] [--intended FILE]\n"
                 "Loads every scene of DIR/scenes (default: content) with the game's components and reports what\n"
                 "would go wrong in play. Findings listed in the intended file are shown apart and pass.\n");
}

// "scenes/room1.json" from "content/scenes/room1.json:12:7".
std::string sceneFile(const std::string& where, const std::string& contentDir) {
    std::string f = where.substr(0, where.find(':'));
    if (f.rfind(contentDir + "/", 0) == 0) f = f.substr(contentDir.size() + 1);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    tools::CheckOptions options;
    std::string intendedFile;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "content-check: %s needs a value\n", a.c_str());
                usage(stderr);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--content") options.contentDir = value();
        else if (a == "--scene") options.scenes.push_back(value());
        else if (a == "--font") options.fontFile = value();
        else if (a == "--intended") intendedFile = value();
        else if (a == "--help") {
            usage(stdout);
            return 0;
        } else {
            std::fprintf(stderr, "content-check: unknown option '%s'\n", a.c_str());
            usage(stderr);
            return 2;
        }
    }
    tools::IntendedList intended;
    if (!tools::IntendedList::load(intendedFile, intended)) return 2;

    int failing = 0, waved = 0;
    for (const tools::Finding& f : tools::checkContent(options)) {
        const std::string subject = "check " + f.kind + " " + sceneFile(f.where, options.contentDir) + (f.object.empty() ? "" : " " + f.object);
        if (const std::string* why = intended.reason(subject)) {
            std::printf("intended: %s (%s)\n", f.line().c_str(), why->c_str());
            ++waved;
        } else {
            std::printf("%s\n", f.line().c_str());
            ++failing;
        }
    }
    for (const std::string& s : intended.unused())
        if (s.rfind("check ", 0) == 0) std::printf("note: the intended list names '%s', which the check no longer finds\n", s.c_str());
    std::printf("content-check: %d finding%s, %d intended\n", failing, failing == 1 ? "" : "s", waved);
    return failing ? 1 : 0;
}
