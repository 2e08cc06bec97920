/*
 * Builds a screenshot path from the folder and the local time, to the second, without creating
 * anything on disk.
 */
#include "app/debug_overlay/screenshot_file.h"

#include <filesystem>
#include <system_error>

namespace app {

std::string screenshotFile(const std::string& folder, std::time_t when) {
    namespace fs = std::filesystem;
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[64];
    std::strftime(stamp, sizeof stamp, "keyhole-hours-%Y-%m-%d-%H-%M-%S", &local);
    std::error_code ec;
    fs::path file = fs::path(folder) / (std::string(stamp) + ".png");
    // The ec overload doesn't throw: an error reads as false and ends the search.
    for (int n = 2; fs::exists(file, ec); ++n) file = fs::path(folder) / (std::string(stamp) + "-" + std::to_string(n) + ".png");
    return file.string();
}

}  // namespace app
