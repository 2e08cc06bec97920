#pragma once
// Reading UTF-8 text one code point at a time, for the text renderer and the tools that check
// texts against a font.

#include <cstddef>
#include <string>

namespace eng {

// Decodes the UTF-8 sequence at `i` and moves `i` past it; a malformed sequence reads as U+FFFD.
char32_t nextCodepoint(const std::string& s, size_t& i);

}  // namespace eng
