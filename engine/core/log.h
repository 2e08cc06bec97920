#pragma once
// The error log. Each line carries the frame and game time it was written at; lines are kept for tests
// and replays, and handed to any listeners (stderr, the trace file).

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Log {
public:
    using Listener = std::function<void(const std::string& line)>;

    void error(const std::string& text);
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& text) const;
    void clear() { lines_.clear(); }

    void addListener(Listener l) { listeners_.push_back(std::move(l)); }
    void setEcho(bool echoToStderr) { echo_ = echoToStderr; }
    // The world tells the log the current frame and time so every line says when it happened.
    void setClock(long frame, double time) { frame_ = frame; time_ = time; }

private:
    std::vector<std::string> lines_;
    std::vector<Listener> listeners_;
    bool echo_ = false;
    long frame_ = 0;
    double time_ = 0;
};

}  // namespace eng
