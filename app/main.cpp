// keyhole-hours: plays the game in a window, or runs a replay script, on the SDL2 backend.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop_keys.h"
#include "app/desktop_session.h"
#include "app/error_line.h"
#include "app/launch.h"
#include "app/options.h"
#include "app/replay_commands.h"

namespace {

// The command line checked, then the session opened, run to its end and gone; its exit code.
int play(const app::Options& options, app::Launch& launch) {
    std::string error;
    if (!app::prepareLaunch(options, launch, error)) return app::errorLine(error, 2);
    const std::unique_ptr<app::DesktopSession> session = app::DesktopSession::open(options, launch, error);
    if (!session) return error.empty() ? 1 : app::errorLine(error, 1);
    session->run();
    return session->finish();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    app::Options options;
    std::string error;
    switch (app::parseOptions(args, options, error)) {
        case app::Parsed::Help: std::fputs((app::usage() + app::keysHelp()).c_str(), stdout); return 0;
        case app::Parsed::Version: std::fputs(app::versionLine().c_str(), stdout); return 0;
        case app::Parsed::ReplayHelp: std::fputs(app::replayHelp().c_str(), stdout); return 0;
        case app::Parsed::Error: std::fprintf(stderr, "keyhole-hours: %s\n%s", error.c_str(), app::usage().c_str()); return 2;
        case app::Parsed::Run: break;
    }
    // The trace is closed once the session has gone, so that what the game logs as it closes is in it.
    app::Launch launch;
    int code = play(options, launch);
    if (std::string traceError; launch.trace && !launch.trace->finish(traceError)) code = std::max(code, app::errorLine(traceError, 1));
    return code;
}
