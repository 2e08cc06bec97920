#include "app/launch.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "app/content_folder.h"
#include "app/data_folder.h"
#include "engine/core/regular_file.h"

namespace app {
namespace {

namespace fs = std::filesystem;

std::string executablePath() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

// The content folder, and the first scene when one is asked for.
bool findContent(const Options& opt, Launch& launch, std::string& error) {
    std::string content = opt.content;
    if (content.empty()) {
        const ContentFolder found = findContentFolder(executablePath(), configuredContentPlaces());
        if (found.dir.empty()) {
            error = "no content folder: " + found.looked + " has no scenes/ folder; pass --content DIR";
            return false;
        }
        content = found.dir;
    }
    std::error_code ec;
    if (!fs::is_directory(fs::path(content) / "scenes", ec)) error = content + ": not a content folder (it has no scenes/ folder)";
    else if (!opt.scene.empty()) {
        const fs::path scene = fs::path(content) / "scenes" / (opt.scene + ".json");
        if (const fs::file_status st = fs::status(scene, ec); !fs::is_regular_file(st))
            error = "--scene " + opt.scene + ": " + scene.string() + (fs::exists(st) ? " is not a regular file" : " is not there");
    }
    launch.content = content;
    return error.empty();
}

// The replay, the screenshot's file and the trace.
bool openFiles(const Options& opt, Launch& launch, std::string& error) {
    if (!opt.replay.empty()) {
        ReplayScript s;
        if (!loadReplay(opt.replay, s, error)) return false;
        launch.script = std::move(s);
    }
    if (!opt.screenshot.empty())
        if (const std::string why = eng::whyNotWritable(opt.screenshot); !why.empty()) {
            error = opt.screenshot + ": cannot write the screenshot (" + why + ")";
            return false;
        }
    if (!opt.trace.empty() && !(launch.trace = Trace::open(opt.trace, error))) return false;
    return true;
}

// A replay starts from nothing saved and leaves the player's saves alone, unless it is given a data
// folder of its own.
bool findDataFolder(const Options& opt, Launch& launch, std::string& error) {
    launch.prefsPath = ":memory:";
    if (launch.script && opt.dataDir.empty()) return true;
    const std::string dir = opt.dataDir.empty() ? defaultDataDir() : opt.dataDir;
    if (dir.empty()) {
        error = "no place for the saved game: HOME is not set; pass --data-dir DIR";
        return false;
    }
    // A folder that cannot be made (a read-only home) is played without, as a read-only store is:
    // the store cannot open its file there, plays on in memory and says so in its one line.
    std::string notMade;
    makeDataFolder(dir, notMade);
    launch.prefsPath = (fs::path(dir) / "prefs.sqlite3").string();
    return true;
}

}  // namespace

bool prepareLaunch(const Options& options, Launch& launch, std::string& error) {
    return findContent(options, launch, error) && openFiles(options, launch, error) && findDataFolder(options, launch, error);
}

}  // namespace app
