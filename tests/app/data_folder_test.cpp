// The saved game's folder is made the player's alone, whatever the umask.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/data_folder.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

// Makes a nested folder and reads its permission bits back with stat, then asks for the same
// folder again and for a path held by a plain file.
TEST(DataFolder, IsMadePrivateEvenUnderAnOpenUmask) {
    testing_support::TempFolder folder{"kh-data-folder"};
    const std::string dir = (folder.path() / "share" / "keyhole-hours").string();
    // With umask 0 nothing is masked off, so the 0700 checked below has to come from
    // makeDataFolder.
    const mode_t old = ::umask(0);
    std::string error;
    const bool made = app::makeDataFolder(dir, error);
    ::umask(old);
    ASSERT_TRUE(made) << error;
    struct stat st{};
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(app::makeDataFolder(dir, error)) << "a folder already there is used: " << error;

    const std::string file = (folder.path() / "a-file").string();
    std::ofstream(file) << "x";
    EXPECT_FALSE(app::makeDataFolder(file, error));
    EXPECT_EQ(error, "not a folder");
}
