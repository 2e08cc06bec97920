#pragma once
// The engine's one error type. Game code throws it (or lets a Ref throw it) when an operation cannot
// go on; the world catches it where it dispatches hooks and operations, logs one line and moves on.

#include <new>
#include <stdexcept>
#include <string>

#include "engine/core/one_line.h"

namespace eng {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& what) : std::runtime_error(printableLine(what)) {}
};

// A scene file that cannot be loaded; the message already names the file and the place.
class LoadError : public Error {
public:
    explicit LoadError(const std::string& what) : Error(what) {}
};

// A load that stopped on something other than a fault of the file (no memory for what it makes, a
// library's own exception), as the one line that refuses FILE.
inline LoadError loadFailure(const std::string& file, const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e)) return LoadError(file + ": not enough memory to load it; it is refused");
    return LoadError(file + ": " + e.what());
}

}  // namespace eng
