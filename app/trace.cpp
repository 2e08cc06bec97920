#include "app/trace.h"

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace app {

std::shared_ptr<Trace> Trace::open(const std::string& path, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        error = path + ": cannot write the trace (" + std::strerror(errno) + ")";
        return nullptr;
    }
    return std::shared_ptr<Trace>(new Trace(f));
}

Trace::~Trace() { std::fclose(f_); }

void Trace::attach(const std::shared_ptr<Trace>& trace, eng::World& world, eng::Log& log) {
    trace->world_ = &world;
    world.addEventListener([trace](const std::string& kind, const std::string& detail) { trace->write(kind, detail); });
    log.addListener([trace](const std::string& line) { trace->write("error", line); });
}

void Trace::detach() {
    if (!world_) return;
    frame_ = world_->frame();
    time_ = world_->time();
    world_ = nullptr;
}

void Trace::write(const std::string& kind, const std::string& detail) {
    const long frame = world_ ? world_->frame() : frame_;
    const double time = world_ ? world_->time() : time_;
    std::string d = detail;
    for (char& ch : d)
        if (ch == '\n' || ch == '\r') ch = ' ';
    std::fprintf(f_, "%ld %.3f %s%s%s\n", frame, time, kind.c_str(), d.empty() ? "" : " ", d.c_str());
    std::fflush(f_);
}

}  // namespace app
