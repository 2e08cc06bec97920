// content-check: the one check of the game's content. Prints one line per finding and exits 1 if
// any is not listed as intended; 0 when the content is clean; 2 on a bad command line.

#include <cstdio>
#include <string>

#include "tools/check/content_check.h"
#include "tools/common/command_line.h"
#include "tools/common/intended.h"

namespace {

constexpr const char* kUsage =
    "usage: content-check [--content DIR] [--scene NAME]... [--font FILE] [--intended FILE]\n"
    "Loads every scene of DIR/scenes (default: content) with the game's components and reports what\n"
    "would go wrong in play. Findings listed in the intended file are shown apart and pass.\n";

// "scenes/room1.json" from "content/scenes/room1.json:12:7".
std::string sceneFile(const std::string& where, const std::string& contentDir) {
    // The path ends at the first colon; without one the whole text is kept.
    std::string f = where.substr(0, where.find(':'));
    // rfind from position 0 matches only at the start, so a path outside the content folder stays
    // as it is.
    if (f.rfind(contentDir + "/", 0) == 0) f = f.substr(contentDir.size() + 1);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    tools::CheckOptions options;
    std::string intendedFile;
    using tools::CommandOption;
    // The table holds references to `options` and `intendedFile`, so both must outlive it, and
    // they are filled only when readOrExit() runs.
    const tools::CommandLine line("content-check", kUsage,
                                  {
                                      CommandOption::text("--content", options.contentDir),
                                      CommandOption::list("--scene", options.scenes),
                                      CommandOption::text("--font", options.fontFile),
                                      CommandOption::text("--intended", intendedFile),
                                  });
    if (const auto exit = line.readOrExit(argc, argv)) return *exit;
    tools::IntendedList intended;
    // A list that cannot be read, or an entry without a reason, stops the tool before any content
    // is checked. Without --intended the list stays empty.
    if (!tools::IntendedList::load(intendedFile, intended)) return 2;

    int failing = 0, waved = 0;
    for (const tools::Finding& f : tools::checkContent(options)) {
        // This must equal the list's entry to the letter. A "rows" finding on
        // content/pictures/door.png has no object and becomes "check rows pictures/door.png".
        const std::string subject = "check " + f.kind + " " + sceneFile(f.where, options.contentDir) + (f.object.empty() ? "" : " " + f.object);
        // reason() also marks the entry as used, so unused() below is right only after this loop.
        if (const std::string* why = intended.reason(subject)) {
            std::printf("intended: %s (%s)\n", f.line().c_str(), why->c_str());
            ++waved;
        } else {
            std::printf("%s\n", f.line().c_str());
            ++failing;
        }
    }
    // Entries that do not start with "check " belong to other findings and are passed over. A
    // stale entry is only a note and leaves the exit code alone.
    for (const std::string& s : intended.unused())
        if (s.rfind("check ", 0) == 0) std::printf("note: the intended list names '%s', which the check no longer finds\n", s.c_str());
    std::printf("content-check: %d finding%s, %d intended\n", failing, failing == 1 ? "" : "s", waved);
    return failing ? 1 : 0;
}
