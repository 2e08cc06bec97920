#pragma once
// The trace: one line per observable event, "FRAME TIME KIND DETAIL" (scene NAME, sound N,
// music start|stop OBJECT, url ADDRESS, quit, error TEXT, and any other kind the game emits).

#include <cstdio>
#include <memory>
#include <string>

namespace eng {
class World;
class Log;
}  // namespace eng

namespace app {

class Trace {
public:
    // Null with `error` set when the file cannot be written.
    static std::shared_ptr<Trace> open(const std::string& path, std::string& error);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Writes every event of the world and every error line of the log from now on, stamped with the
    // world's frame and time. The listeners hold the trace, so it stays open while either can write.
    static void attach(const std::shared_ptr<Trace>& trace, eng::World& world, eng::Log& log);
    // The world is going: later lines keep its last frame and time.
    void detach();

    void write(const std::string& kind, const std::string& detail);

private:
    explicit Trace(std::FILE* f) : f_(f) {}
    std::FILE* f_;
    const eng::World* world_ = nullptr;
    long frame_ = 0;
    double time_ = 0;
};

}  // namespace app
