#pragma once
// Error lines quote what files hold (names, texts, paths). Whatever bytes those are, a line stays
// one line and says all of itself: a line break or a tab becomes a space, any other control
// character (a NUL from "\u0000", an escape) is written "\xNN". Printable text, UTF-8 included,
// is kept as it is.

#include <string>

namespace eng {

std::string printableLine(const std::string& text);

}  // namespace eng
