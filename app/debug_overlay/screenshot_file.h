#pragma once
// Where F12 puts a screenshot: the data folder, named with the local time it was taken
// (keyhole-hours-2024-12-23-17-04-05.png), with -2, -3, ... when that name is taken.

#include <ctime>
#include <string>

namespace app {

std::string screenshotFile(const std::string& folder, std::time_t when);

}  // namespace app
