/*
 * Writes world events and log errors to a file, each stamped with a frame and time. After open,
 * attach hooks the trace to a world; detach must come before that world is destroyed, because the
 * stamp is read through a raw pointer. Finish closes the file and reports a failure.
 */
#include "app/trace.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace app {

std::shared_ptr<Trace> Trace::open(const std::string& path, std::string& error) {
    // The constructor is private, so std::make_shared cannot be used here.
    std::shared_ptr<Trace> trace(new Trace(path));
    if (std::string why; !trace->file_.open(path, why)) {
        error = path + ": cannot write the trace (" + why + ")";
        return nullptr;
    }
    return trace;
}

bool Trace::finish(std::string& error) {
    std::string why;
    if (file_.close(why)) return true;
    error = path_ + ": cannot write the trace (" + why + ")";
    return false;
}

void Trace::attach(const std::shared_ptr<Trace>& trace, eng::World& world, eng::Log& log) {
    trace->world_ = &world;
    world.addEventListener([trace](const std::string& kind, const std::string& detail) { trace->write(kind, detail); });
    log.addListener([trace](const std::string& line) { trace->write("error", line); });
}

void Trace::detach() {
    // Makes a second call harmless: the frame and time saved by the first are kept.
    if (!world_) return;
    frame_ = world_->frame();
    time_ = world_->time();
    world_ = nullptr;
}

void Trace::write(const std::string& kind, const std::string& detail) {
    const long frame = world_ ? world_->frame() : frame_;
    const double time = world_ ? world_->time() : time_;
    std::string d = detail;
    // Line breaks become spaces so that one event stays one line.
    for (char& ch : d)
        if (ch == '\n' || ch == '\r') ch = ' ';
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%ld %.3f ", frame, time);
    // One write a line, straight to the file: if the game stops, every line it wrote is there.
    file_.write(stamp + kind + (d.empty() ? "" : " ") + d + "\n");
}

}  // namespace app
