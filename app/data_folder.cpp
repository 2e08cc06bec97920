/*
 * Creates the save folder in two steps: the parents with default permissions, then the folder
 * itself with owner-only ones, reporting the system's own error text.
 */
#include "app/data_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace app {
namespace fs = std::filesystem;
namespace {
constexpr mode_t kPrivateFolder = 0700;
}

bool makeDataFolder(const std::string& dir, std::string& error) {
    std::error_code ec;
    if (const fs::path parent = fs::path(dir).parent_path(); !parent.empty()) fs::create_directories(parent, ec);
    if (ec) return error = ec.message(), false;
    // An existing entry is not yet a failure; the next check tells a folder from anything else.
    if (::mkdir(dir.c_str(), kPrivateFolder) != 0 && errno != EEXIST) return error = std::strerror(errno), false;
    if (!fs::is_directory(dir, ec)) return error = "not a folder", false;
    return true;
}

}  // namespace app
