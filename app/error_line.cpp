/*
 * Prints one prefixed message to stderr and hands back the exit code.
 */
#include "app/error_line.h"

#include <cstdio>

namespace app {

int errorLine(const std::string& message, int exitCode) {
    std::fprintf(stderr, "keyhole-hours: %s\n", message.c_str());
    return exitCode;
}

}  // namespace app
