#pragma once
// The game binary's error line on stderr: "keyhole-hours: MESSAGE".

#include <string>

namespace app {

// Prints the line and returns `exitCode`, so that a failure reads `return errorLine(why, 2);`.
int errorLine(const std::string& message, int exitCode);

}  // namespace app
