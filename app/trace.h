#pragma once
// The trace: one line per observable event, "FRAME TIME KIND DETAIL" (scene NAME, sound N,
// music start|stop OBJECT, url ADDRESS, quit, error TEXT, and any other kind the game emits).

#include <memory>
#include <string>
#include <utility>

#include "engine/core/regular_file.h"

namespace eng {
class World;
class Log;
}  // namespace eng

namespace app {

class Trace {
public:
    // Null with `error` set when the file cannot be written (it must be a regular file, or nothing yet).
    static std::shared_ptr<Trace> open(const std::string& path, std::string& error);
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Writes every event of the world and every error line of the log from now on, stamped with the
    // world's frame and time. The listeners hold the trace, so it stays open while either can write.
    static void attach(const std::shared_ptr<Trace>& trace, eng::World& world, eng::Log& log);
    // The world is going: later lines keep its last frame and time.
    void detach();

    void write(const std::string& kind, const std::string& detail);
    // Closes the file; false with `error` "FILE: cannot write the trace (WHY)" when any line could
    // not be written (a full disk drops the rest) or the close failed. Later lines are dropped.
    bool finish(std::string& error);

private:
    explicit Trace(std::string path) : path_(std::move(path)) {}
    std::string path_;
    eng::FileWriter file_;
    const eng::World* world_ = nullptr;
    long frame_ = 0;
    double time_ = 0;
};

}  // namespace app
