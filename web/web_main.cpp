// keyhole-hours in a browser: the desktop's session, stepped from the browser's frame callback.
// The page (web/page/page.js) gives the command line; a play keeps its data folder in the
// browser's storage, and every write to the saved game is copied there before the next frame is
// drawn, so "Saved." never shows for a save a closed tab would lose.

#include <emscripten.h>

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
#include "web/browser_host.h"

namespace {

// A headless run (a replay) steps this long in one callback before it gives the browser back.
constexpr double kHeadlessBatchMs = 25;

// The one run of the page, on the heap: the browser calls back into it long after main returned.
struct BrowserRun {
    app::Options options;
    app::Launch launch;
    std::unique_ptr<app::DesktopSession> session;
    bool writeEnded = false;  // the saved game changed; it is kept before the next frame is drawn
    bool keeping = false;     // that copy is on its way to the browser's storage
    bool drawnFirst = false;
    bool over = false;
};

BrowserRun* run = nullptr;

// The page is told, then the runtime ends with the code (the node build's process exits with it).
int end(int code) {
    web::runEnded(code);
    emscripten_force_exit(code);
    return code;
}

// The session and its store go first, so that the leaving save is in the file; the file is kept;
// then the trace is closed and the run ends.
void finishRun() {
    BrowserRun& r = *run;
    r.over = true;
    emscripten_cancel_main_loop();
    int code = r.session->finish();
    r.session.reset();
    web::keepSavedData([code] {
        int exitCode = code;
        if (std::string error; run->launch.trace && !run->launch.trace->finish(error)) exitCode = std::max(exitCode, app::errorLine(error, 1));
        end(exitCode);
    });
}

void keepWhatWasWritten() {
    BrowserRun& r = *run;
    r.writeEnded = false;
    r.keeping = true;
    web::keepSavedData([] { run->keeping = false; });
}

void frame() {
    BrowserRun& r = *run;
    if (r.over || r.keeping) return;
    const double start = emscripten_get_now();
    bool going = true;
    do {
        going = r.session->step();
        if (r.writeEnded) break;
    } while (going && r.options.headless && emscripten_get_now() - start < kHeadlessBatchMs);
    if (r.writeEnded) keepWhatWasWritten();
    if (!r.drawnFirst && !r.keeping) {
        r.drawnFirst = true;
        web::firstFrameDrawn();
    }
    if (!going) finishRun();
}

// The command line read and the session opened, as the desktop's main does; false once the run
// has already ended (help, a bad flag, a session that cannot start).
bool start(int argc, char** argv, int& code) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    switch (app::parseOptions(args, run->options, error)) {
        case app::Parsed::Help: std::fputs((app::usage() + app::keysHelp()).c_str(), stdout); code = 0; return false;
        case app::Parsed::Version: std::fputs(app::versionLine().c_str(), stdout); code = 0; return false;
        case app::Parsed::ReplayHelp: std::fputs(app::replayHelp().c_str(), stdout); code = 0; return false;
        case app::Parsed::Error:
            std::fprintf(stderr, "keyhole-hours: %s\n%s", error.c_str(), app::usage().c_str());
            code = 2;
            return false;
        case app::Parsed::Run: break;
    }
    if (!app::prepareLaunch(run->options, run->launch, error)) {
        code = app::errorLine(error, 2);
        return false;
    }
    run->session = app::DesktopSession::open(run->options, run->launch, error);
    if (!run->session) {
        code = error.empty() ? 1 : app::errorLine(error, 1);
        return false;
    }
    run->session->onSaveWriteEnded([] { run->writeEnded = true; });
    run->session->holdsDrawing = [] { return run->writeEnded || run->keeping; };
    return true;
}

}  // namespace

// The browser's back button, from the page.
extern "C" EMSCRIPTEN_KEEPALIVE void kh_back_pressed() {
    if (run && run->session && !run->over) run->session->pressBack();
}

int main(int argc, char** argv) {
    run = new BrowserRun;
    if (int code = 0; !start(argc, argv, code)) return end(code);
    // Play draws at the display's own rate; a replay steps as fast as it can, a batch at a time.
    emscripten_set_main_loop(frame, 0, /*simulate_infinite_loop=*/0);
    if (run->options.headless) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    // main's frame goes back to the browser here; the run lives on in its callbacks.
    emscripten_exit_with_live_runtime();
    return 0;
}
