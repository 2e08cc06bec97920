// Where the binary looks for its content without --content: a build-tree run reads the source
// tree's, an installed one only the folder installed beside it, never the other as a fallback.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/content_folder.h"
#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

struct Case {
    const char* what;
    const char* binary;       // under the test's folder; "" for a binary that cannot find its own path
    bool buildTreeRuns = true;
    const char* found;        // under the test's folder; "" when no content folder is found
    const char* looked;       // under the test's folder, or the configured absolute folder
};

const Case kCases[] = {
    {.what = "a run from the build folder reads the source tree",
     .binary = "src/build/app/keyhole-hours", .found = "src/content", .looked = "src/content"},
    {.what = "an installed run reads the folder installed beside it",
     .binary = "prefix/bin/keyhole-hours", .found = "prefix/share/keyhole-hours", .looked = "prefix/share/keyhole-hours"},
    {.what = "an install without its content does not fall back on the source tree",
     .binary = "bare/bin/keyhole-hours", .found = "", .looked = "bare/share/keyhole-hours"},
    {.what = "a build without build-tree runs reads only the installed folder, even in the build folder",
     .binary = "src/build/app/keyhole-hours", .buildTreeRuns = false, .found = "", .looked = "src/build/share/keyhole-hours"},
    {.what = "a binary whose path is not known reads the configured installed folder",
     .binary = "", .found = "prefix/share/keyhole-hours", .looked = "prefix/share/keyhole-hours"},
};

TEST(ContentFolder, InstalledAndBuildTreeRunsEachReadTheirOwn) {
    testing_support::TempFolder folder{"kh-content-folder"};
    const fs::path root = fs::canonical(folder.path());
    for (const char* dir : {"src/content/scenes", "src/build/app", "prefix/bin", "prefix/share/keyhole-hours/scenes", "bare/bin"})
        fs::create_directories(root / dir);
    for (const char* binary : {"src/build/app/keyhole-hours", "prefix/bin/keyhole-hours", "bare/bin/keyhole-hours"})
        std::ofstream(root / binary) << "";
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const app::ContentPlaces places{.buildBinaryDir = c.buildTreeRuns ? (root / "src/build/app").string() : "",
                                        .sourceContent = c.buildTreeRuns ? (root / "src/content").string() : "",
                                        .installedFromBinary = "../share/keyhole-hours",
                                        .installedAbsolute = (root / "prefix/share/keyhole-hours").string()};
        const app::ContentFolder got = app::findContentFolder(*c.binary ? (root / c.binary).string() : "", places);
        EXPECT_EQ(got.dir, *c.found ? (root / c.found).string() : "");
        EXPECT_EQ(got.looked, (root / c.looked).string());
    }
}

}  // namespace
