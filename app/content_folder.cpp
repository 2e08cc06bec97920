/*
 * Works out which folder to read content from by comparing the executable's own folder with the
 * build's, then checks that the choice holds a scenes folder. The places come from build-time
 * macros, and the search takes them as an argument.
 */
#include "app/content_folder.h"

#include <filesystem>
#include <system_error>

namespace app {
namespace fs = std::filesystem;

ContentPlaces configuredContentPlaces() {
    ContentPlaces p;
#ifdef KH_BUILD_BINARY_DIR
    p.buildBinaryDir = KH_BUILD_BINARY_DIR;
    p.sourceContent = KH_SOURCE_CONTENT_DIR;
#endif
    p.installedFromBinary = KH_INSTALLED_CONTENT_FROM_BINDIR;
    p.installedAbsolute = KH_INSTALLED_CONTENT_DIR;
    return p;
}

ContentFolder findContentFolder(const std::string& executablePath, const ContentPlaces& places) {
    std::error_code ec;
    const fs::path binaryDir = fs::path(executablePath).parent_path();
    // Compares the folders on disk, so a different spelling or a symbolic link still matches. An
    // error counts as not being in the build tree.
    const bool inBuildTree = !executablePath.empty() && !places.buildBinaryDir.empty() &&
                             fs::equivalent(binaryDir, places.buildBinaryDir, ec);
    fs::path where = inBuildTree               ? fs::path(places.sourceContent)
                     : executablePath.empty() ? fs::path(places.installedAbsolute)
                                              : binaryDir / places.installedFromBinary;
    // Keeps the untidied path if resolving it fails.
    if (const fs::path tidy = fs::weakly_canonical(where, ec); !ec) where = tidy;
    ContentFolder found{.dir = {}, .looked = where.string()};
    if (fs::is_directory(where / "scenes", ec)) found.dir = found.looked;
    return found;
}

}  // namespace app
