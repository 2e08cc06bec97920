#include "engine/core/log.h"

#include <cstdio>

#include "engine/core/one_line.h"

namespace eng {

void Log::error(const std::string& raw) {
    const std::string text = printableLine(raw);  // a line of the log is one line, whatever it quotes
    lines_.push_back(text);
    if (echo_) std::fprintf(stderr, "[frame %ld, %.3f s] error: %s\n", frame_, time_, text.c_str());
    for (auto& l : listeners_) l(text);
}

bool Log::contains(const std::string& text) const {
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace eng
