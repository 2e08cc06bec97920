#pragma once
// Reading UTF-8 text one code point at a time, for the text renderer and the tools that check
// texts against a font, and telling well-formed UTF-8 from other bytes, for error lines.

#include <cstddef>
#include <string>

namespace eng {

// Decodes the UTF-8 sequence at `i` and moves `i` past it; a malformed sequence reads as U+FFFD.
char32_t nextCodepoint(const std::string& s, size_t& i);

// The length of the well-formed UTF-8 sequence that starts at `i` (1 to 4 bytes), or 0 when the
// bytes there are not one: a stray continuation byte, a sequence cut short, an overlong form, a
// surrogate (U+D800 to U+DFFF) or a code point past U+10FFFF.
size_t wellFormedLength(const std::string& s, size_t i);

}  // namespace eng
