#pragma once
// The game binary's command line.

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/device.h"

namespace app {

// --ad NETWORK:DELAY:FILL: how one simulated ad network behaves.
struct AdNetworkOption {
    std::string name;  // mobile, video or fallback
    double delay = 0.5;
    double fill = 1;
};

struct Options {
    bool windowed = false;
    bool fullscreen = false;
    bool offline = false;
    bool android = false;
    bool headless = false;
    bool drawEveryFrame = false;  // headless: draw each frame's pixels, not only those looked at
    bool debug = false;           // start with the debug overlay shown
    std::string dataDir;
    std::string scene;
    std::string replay;
    std::string content;
    std::string trace;
    std::string screenshot;
    std::optional<eng::Language> language;
    std::optional<long> frames;
    bool adsOff = false;  // --ads off: no ad network ever fills
    std::vector<AdNetworkOption> adNetworks;
};

enum class Parsed { Run, Help, ReplayHelp, Version, Error };

// `args` without the program name. On Error, `error` is one line naming the flag and the problem.
Parsed parseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
std::string usage();
// The program's name and version, one line, as --version prints it.
std::string versionLine();

// $XDG_DATA_HOME/keyhole-hours, else ~/.local/share/keyhole-hours; empty when neither is known.
std::string defaultDataDir();

}  // namespace app
