#include "engine/sdl/sdl_application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "engine/core/log.h"

extern char** environ;

namespace eng {

SdlApplication::SdlApplication(Log& log, bool openBrowser) : Application(log), openBrowser_(openBrowser) {}

SdlApplication::~SdlApplication() { reap(); }

void SdlApplication::quit() {
    if (quit_) return;
    quit_ = true;
    if (onQuit) onQuit();
}

void SdlApplication::launch(const std::string& url) {
    opened_.push_back(url);
    if (onOpen) onOpen(url);
    if (!openBrowser_) return;
    std::string program = "xdg-open", address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (err != 0) {
        log_.error("cannot open '" + url + "': xdg-open: " + std::strerror(err));
        return;
    }
    children_.push_back(pid);
}

void SdlApplication::reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

}  // namespace eng
