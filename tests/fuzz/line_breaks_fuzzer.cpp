// Breaking a text into lines, as the renderer does for every text it draws: the first byte is the
// box's width in characters (0 to 63), the rest the text (at most what a Text holds). Whatever the
// bytes, the lines keep every character that is not a space, in order; each line fits the box or
// is listed as too wide; and the too-wide lines are lines.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/utf8.h"
#include "engine/ui/line_breaks.h"
#include "engine/ui/text.h"

namespace {

float characters(const std::string& line) {
    float n = 0;
    for (size_t i = 0; i < line.size(); ++n) eng::nextCodepoint(line, i);
    return n;
}

std::string withoutSpaces(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n') out += c;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size - 1 > eng::Text::kMaxBytes) return 0;
    const float width = static_cast<float>(data[0] & 63);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const eng::BrokenText broken = eng::breakLines(text, width, characters);
    if (withoutSpaces(broken.joined()) != withoutSpaces(text)) std::abort();  // a character lost or added
    size_t wide = 0;
    for (const std::string& line : broken.lines) {
        const bool listed = wide < broken.tooWide.size() && broken.tooWide[wide] == line;
        if (listed) ++wide;
        else if (width > 0 && characters(line) > width) std::abort();  // wider than the box, and not said to be
    }
    if (wide != broken.tooWide.size()) std::abort();  // a too-wide line that is not a line
    return 0;
}
