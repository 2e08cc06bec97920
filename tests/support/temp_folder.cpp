/*
 * Creates a test's folder with scenes/ already in it, which writeScene needs, and deletes it
 * afterwards.
 */
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace testing_support {
namespace fs = std::filesystem;

TempFolder::TempFolder(const std::string& prefix) {
    // Null outside a running test, hence "setup". Two folders in one test need different prefixes,
    // or the second wipes the first.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = fs::temp_directory_path() /
            (prefix + "-" + std::to_string(::getpid()) + "-" + (test ? std::string(test->name()) : std::string("setup")));
    fs::remove_all(path_);
    fs::create_directories(path_ / "scenes");
}

TempFolder::~TempFolder() {
    // Error codes keep the destructor from throwing; owner rights come back first in case a test
    // removed them.
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

void TempFolder::writeScene(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / "scenes" / (name + ".json")) << text;
}

}  // namespace testing_support
