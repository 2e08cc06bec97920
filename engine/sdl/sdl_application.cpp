/*
 * Records each address it is asked to open, tells the callback and, when allowed, hands it to a
 * browser; it also keeps the quit flag.
 */
#include "engine/sdl/sdl_application.h"

#include <spawn.h>
#include <sys/wait.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstring>

#include "engine/core/log.h"

extern char** environ;

namespace eng {

SdlApplication::SdlApplication(Log& log, bool openBrowser) : Application(log), openBrowser_(openBrowser) {}

SdlApplication::~SdlApplication() { reap(); }

void SdlApplication::quit() {
    if (quit_) return;
    // Set before the callback runs, so a callback that calls quit again returns at once.
    quit_ = true;
    if (onQuit) onQuit();
}

void SdlApplication::launch(const std::string& url) {
    opened_.push_back(url);
    if (onOpen) onOpen(url);
    if (!openBrowser_) return;
#ifdef __EMSCRIPTEN__
    // In the browser build the address opens in a new tab of the browser the game runs in.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
#else
    // argv takes writable char pointers, hence the copies.
    std::string program = "xdg-open", address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (err != 0) {
        log_.error("cannot open '" + url + "': xdg-open: " + std::strerror(err));
        return;
    }
    children_.push_back(pid);
#endif
}

void SdlApplication::reap() {
    // waitpid gives 0 while the launcher still runs, which keeps it; a finished pid, or -1 on an
    // error, drops it.
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

}  // namespace eng
