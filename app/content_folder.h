#pragma once
// Where the game's content is when --content is not given. An installed binary reads only the
// content installed with it, found from its own folder, so that an install into any prefix plays;
// a binary started in the folder the build put it in reads the source tree's content/, so a build
// plays without an install. Neither falls back on the other.

#include <string>

namespace app {

struct ContentPlaces {
    std::string buildBinaryDir;       // the build's folder for the binary; empty: never run from there
    std::string sourceContent;        // what a run from that folder reads: the source tree's content/
    std::string installedFromBinary;  // the installed content folder, relative to the binary's folder
    std::string installedAbsolute;    // the same as configured, for when the binary's path is not known
};

// The places this build was configured with (app/CMakeLists.txt).
ContentPlaces configuredContentPlaces();

struct ContentFolder {
    std::string dir;     // empty when the folder looked in has no scenes/ folder
    std::string looked;  // the folder looked in, to name in the error line
};

ContentFolder findContentFolder(const std::string& executablePath, const ContentPlaces& places);

}  // namespace app
