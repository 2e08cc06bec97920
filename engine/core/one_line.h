#pragma once
// Error lines quote what files hold (names, texts, paths). Whatever bytes those are, a line stays
// one line of UTF-8 and says all of itself: a line break or a tab becomes a space, any other control
// character (a NUL from "\u0000", an escape) is written "\xNN", and so is each byte that is not
// part of well-formed UTF-8 (a Latin-1 "\xe9", a sequence cut short). Printable text, UTF-8
// included (Japanese, Korean), is kept as it is.

#include <string>

namespace eng {

std::string printableLine(const std::string& text);

}  // namespace eng
