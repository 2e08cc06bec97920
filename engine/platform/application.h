#pragma once
// Leaving the game: opening an outside page, quitting. Only http and https addresses are opened;
// anything else is refused with one error line, so a bad link can never start another program.

#include <string>

namespace eng {

class Log;

bool isWebAddress(const std::string& url);

class Application {
public:
    explicit Application(Log& log) : log_(log) {}
    virtual ~Application() = default;

    void openUrl(const std::string& url);
    virtual void quit() = 0;

protected:
    // Called only with an address that passed isWebAddress.
    virtual void launch(const std::string& url) = 0;
    Log& log_;
};

}  // namespace eng
