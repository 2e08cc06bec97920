#pragma once
// The desktop application: opens web addresses in the desktop's browser (xdg-open, started
// directly with an argument list, never through a shell) and ends the frame loop on quit.

#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "engine/platform/application.h"

namespace eng {

class SdlApplication : public Application {
public:
    // `openBrowser` false: addresses are only recorded (replays and headless runs).
    SdlApplication(Log& log, bool openBrowser);
    ~SdlApplication() override;

    void quit() override;
    bool quitRequested() const { return quit_; }
    const std::vector<std::string>& opened() const { return opened_; }

    // Told of every address opened and of the quit, for traces and replays.
    std::function<void(const std::string& url)> onOpen;
    std::function<void()> onQuit;

    // Collects browser launchers that have finished.
    void reap();

protected:
    void launch(const std::string& url) override;

private:
    bool openBrowser_;
    bool quit_ = false;
    std::vector<std::string> opened_;
    std::vector<pid_t> children_;
};

}  // namespace eng
