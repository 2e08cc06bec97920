#pragma once
// The bounds test shared by both flag arrays.

#include <string>

#include "engine/core/error.h"

namespace game {

inline void checkFlagIndex(const char* array, int index, int count) {
    if (index < 0 || index >= count)
        throw eng::Error(std::string(array) + " index " + std::to_string(index) + " is outside 0 ... " + std::to_string(count - 1));
}

}  // namespace game
