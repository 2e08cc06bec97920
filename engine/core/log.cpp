#include "engine/core/log.h"

#include <cstdio>

namespace eng {

void Log::error(const std::string& text) {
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
