/*
 * Copies text piece by piece, replacing whatever would break a log line or its encoding.
 */
#include "engine/core/one_line.h"

#include <cstdio>

#include "engine/core/utf8.h"

namespace eng {

std::string printableLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n' || c == '\r' || c == '\t') {
            out += ' ';
            // The length is zero where no well-formed sequence starts; one byte is then escaped
            // and reading resumes at the next, so the loop always advances.
            ++i;
        } else if (const std::size_t length = wellFormedLength(text, i); c < 0x20 || c == 0x7F || length == 0) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02x", c);
            out += esc;
            ++i;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    return out;
}

}  // namespace eng
