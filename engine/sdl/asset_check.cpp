/*
 * Judges pictures and sounds by their headers and structure, without decoding them. checkPicture()
 * and checkSound() turn away empty and overlarge input, choose the format by its opening bytes and
 * pass the source on to the reader of that format. All of them read through ByteSource at explicit
 * offsets, so memory and files take the same path. The first problem found is put into words in
 * the result; an empty problem means that none was found. WEBP, TIFF and BMP with a short header
 * are only recognised, and their size stays 0 x 0.
 */
#include "engine/sdl/asset_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

namespace eng {

std::size_t MemoryBytes::read(std::uint64_t offset, void* into, std::size_t n) const {
    // Tested first, so that the subtraction below cannot wrap. A read across the end gives what
    // there is: of 10 bytes, 4 asked for at offset 8 give 2.
    if (offset >= size_) return 0;
    const std::size_t k = std::min<std::uint64_t>(n, size_ - offset);
    std::memcpy(into, data_ + offset, k);
    return k;
}

namespace {

// ---------------------------------------------------------------- reading

class FileBytes : public ByteSource {
public:
    // Takes over the descriptor and closes it at the end of its life, so the caller must not close
    // it.
    explicit FileBytes(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    ~FileBytes() override { ::close(fd_); }
    std::uint64_t size() const override { return size_; }
    std::size_t read(std::uint64_t offset, void* into, std::size_t n) const override {
        std::size_t got = 0;
        // pread may give fewer bytes than asked for, so the loop goes on until it has them all or
        // meets the end or an error. Callers see both as a short count, and so an error while
        // reading is reported as a file cut short.
        while (got < n) {
            const ssize_t k = ::pread(fd_, static_cast<char*>(into) + got, n - got, static_cast<off_t>(offset + got));
            // A signal interrupted the call before it read anything; this is no failure, so it is
            // tried again.
            if (k < 0 && errno == EINTR) continue;
            if (k <= 0) break;
            got += static_cast<std::size_t>(k);
        }
        return got;
    }

private:
    int fd_;
    std::uint64_t size_;
};

// Opens a plain file for reading, or says why not.
std::string openFile(const std::string& path, int& fd, std::uint64_t& size) {
    // Without O_NONBLOCK, opening a named pipe that nobody writes to would wait here. The test for
    // a plain file below then turns the pipe away.
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::strerror(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // The descriptor is closed by now; -1 keeps the caller from using its number.
        fd = -1;
        return "not a plain file";
    }
    size = static_cast<std::uint64_t>(st.st_size);
    return {};
}

// Each byte is widened to 32 bits before its shift, since a top byte of 0x80 or more would not fit
// a signed int.
std::uint32_t be32(const std::uint8_t* p) { return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3]; }
std::uint32_t le32(const std::uint8_t* p) { return std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0]; }
std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[1] << 8 | p[0]); }
std::uint16_t be16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }

std::string bytesAt(std::uint64_t offset) { return "at byte " + std::to_string(offset); }
std::string sizeText(std::uint64_t w, std::uint64_t h) { return std::to_string(w) + " x " + std::to_string(h); }

std::string tooLarge(std::uint64_t w, std::uint64_t h) {
    return "declares " + sizeText(w, h) + " pixels, more than the " + sizeText(kMaxPictureSide, kMaxPictureSide) + " a picture may have";
}

// The CRC-32 of zlib and PNG (reflected, 0xEDB88320).
std::uint32_t crc32(std::uint32_t crc, const std::uint8_t* p, std::size_t n) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            // Works out all eight bit steps for one byte value, so that the loop below needs a
            // single lookup for each byte.
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // The register is inverted on the way in and out. A caller starts with 0 and may pass an
    // earlier result to go on with more bytes.
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// The CRC of Ogg pages (not reflected, 0x04C11DB7, starting from 0).
std::uint32_t oggCrc(std::uint32_t crc, const std::uint8_t* p, std::size_t n) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            // This CRC takes the highest bit first, so the byte starts at the top of the register
            // and the shifts go left, the mirror image of crc32() above.
            std::uint32_t c = i << 24;
            for (int k = 0; k < 8; ++k) c = c & 0x80000000u ? (c << 1) ^ 0x04C11DB7u : c << 1;
            t[i] = c;
        }
        return t;
    }();
    for (std::size_t i = 0; i < n; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ p[i]) & 0xFF];
    return crc;
}

// ---------------------------------------------------------------- pictures

bool startsWith(const std::uint8_t* head, std::size_t n, std::string_view magic, std::size_t at = 0) {
    // `n` is how many bytes were really read. It is tested first, so a short file is never
    // compared beyond its end.
    return n >= at + magic.size() && std::memcmp(head + at, magic.data(), magic.size()) == 0;
}

PictureCheck checkPng(const ByteSource& b) {
    PictureCheck out{"PNG", 0, 0, {}};
    // The 8 bytes of the signature, then the IHDR chunk: 4 of length, 4 of type, 13 of data and 4
    // of CRC, together 33.
    std::uint8_t ihdr[33];
    if (b.read(0, ihdr, sizeof ihdr) != sizeof ihdr) {
        out.problem = "cut short: the file ends inside the PNG header";
        return out;
    }
    if (be32(ihdr + 8) != 13 || std::memcmp(ihdr + 12, "IHDR", 4) != 0) {
        out.problem = "not a well-formed PNG: it does not begin with its IHDR header";
        return out;
    }
    // The CRC covers the type and the data, 4 + 13 = 17 bytes from byte 12, and is stored right
    // behind them at byte 29.
    if (crc32(0, ihdr + 12, 17) != be32(ihdr + 29)) {
        out.problem = "damaged: the PNG header fails its CRC check";
        return out;
    }
    const std::uint32_t w = be32(ihdr + 16), h = be32(ihdr + 20);
    // PNG allows sides from 1 to 2^31 - 1, which also makes them fit an int.
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) {
        out.problem = "not a well-formed PNG: it declares " + sizeText(w, h) + " pixels";
        return out;
    }
    out.width = static_cast<int>(std::min<std::uint32_t>(w, 0x7FFFFFFF));
    out.height = static_cast<int>(std::min<std::uint32_t>(h, 0x7FFFFFFF));
    // The size is already set, so a picture that is too large still reports it beside the problem.
    if (w > static_cast<std::uint32_t>(kMaxPictureSide) || h > static_cast<std::uint32_t>(kMaxPictureSide)) {
        out.problem = tooLarge(w, h);
        return out;
    }
    // The chunks, by their lengths alone, up to IEND: a file cut short is found without inflating it.
    std::uint64_t at = 8;
    bool data = false;
    while (true) {
        std::uint8_t head[8];
        if (b.read(at, head, sizeof head) != sizeof head) {
            out.problem = "cut short: the file ends " + bytesAt(at) + ", before the PNG's IEND chunk";
            return out;
        }
        const std::uint32_t length = be32(head);
        const std::string type(reinterpret_cast<const char*>(head + 4), 4);
        // A type is four ASCII letters. A wrong length in an earlier chunk often leads to bytes
        // that fail this test.
        if (length > 0x7FFFFFFFu || !std::all_of(type.begin(), type.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); })) {
            out.problem = "damaged: no PNG chunk " + bytesAt(at);
            return out;
        }
        // The 12 are the length, type and CRC fields around the data. `at` has 64 bits, so the sum
        // does not wrap for a length near 2^31.
        if (at + 12 + length > b.size()) {
            out.problem = "cut short: its " + type + " chunk " + bytesAt(at) + " runs past the end of the file";
            return out;
        }
        if (type == "IDAT") data = true;
        if (type == "IEND") break;
        // Each round moves on by at least 12 bytes and the test above keeps it inside the file, so
        // the walk ends. The CRC of these chunks is not looked at.
        at += 12 + std::uint64_t{length};
    }
    if (!data) out.problem = "holds no image data (no IDAT chunk)";
    return out;
}

// ---------------------------------------------------------------- SVG
//
// SDL_image draws SVGs with nanosvg, which reads the text its own way: a tag runs from '<' to the
// next '>' (inside quotes or not) and its name to the first space; an attribute's name runs to a
// space or '=', its value is whatever lies between the next two quotes; the text ends at its first
// NUL; every <svg> element sets the picture's size again, and of an attribute given twice the last
// counts. The SVG is read here the same way, so that the sizes checked are the sizes it is drawn
// at and the shapes counted are the shapes it draws.

bool isSvgSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Where the number at `at` ends (a sign, digits with or without a point, an exponent), or `at`
// when there is none there.
std::size_t pastNumber(std::string_view s, std::size_t at) {
    std::size_t i = at;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t whole = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    // At least one digit is needed, before or after the point: "5." and ".5" are numbers, "." and
    // "-" are not.
    bool digits = i > whole;
    if (i < s.size() && s[i] == '.') {
        const std::size_t fraction = ++i;
        while (i < s.size() && isDigit(s[i])) ++i;
        digits = digits || i > fraction;
    }
    if (!digits) return at;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // The exponent counts only with a digit behind it. In "2em" the number ends after the 2
        // and the unit stays whole, while "12.5e3px" ends before the p.
        std::size_t e = i + 1;
        if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
        if (e < s.size() && isDigit(s[e])) {
            i = e;
            while (i < s.size() && isDigit(s[i])) ++i;
        }
    }
    return i;
}

// A number's value as nanosvg reads it, from its first 63 characters.
double numberValue(std::string_view s) {
    constexpr std::size_t kReadChars = 63;
    // Copied into a string because strtod needs a closing NUL, which a view does not promise.
    return std::strtod(std::string(s.substr(0, kReadChars)).c_str(), nullptr);
}

// nanosvg keeps sizes as floats: past the largest a size becomes infinite, below the smallest 0.
bool finiteAsFloat(double v) { return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max(); }
// A value such as 1e-40 is above zero as a double, but below the smallest normal float, and so is
// not taken as positive.
bool positiveAsFloat(double v) { return finiteAsFloat(v) && v >= std::numeric_limits<float>::min(); }

// Both are views into the SVG's text, which must stay alive and unchanged while they are used.
struct SvgAttribute {
    std::string_view name, value;
};

// Calls `element(name, attributes)` for each start tag, in order.
template <class F>
void forEachSvgElement(std::string_view text, F&& element) {
    // One list serves all tags and is cleared for each, so `element` must copy what it wants to
    // keep.
    std::vector<SvgAttribute> attributes;
    for (std::size_t open = text.find('<'); open != std::string_view::npos;) {
        const std::size_t close = text.find('>', open + 1);
        if (close == std::string_view::npos) return;  // a tag left open is not read
        const std::string_view tag = text.substr(open + 1, close - open - 1);
        // Found before the tag is judged, so that the skip below already stands at the next tag.
        open = text.find('<', close + 1);
        std::size_t i = 0;
        while (i < tag.size() && isSvgSpace(tag[i])) ++i;
        // End tags, declarations and comments are passed over. A comment counts as ended at its
        // first '>': in <!-- <rect> <path> --> the rect goes with it, but the path is read as an
        // element.
        if (i == tag.size() || tag[i] == '/' || tag[i] == '?' || tag[i] == '!') continue;
        const std::size_t nameStart = i;
        while (i < tag.size() && !isSvgSpace(tag[i])) ++i;
        // As only a space ends the name, <rect/> is called "rect/" here and does not count as a
        // shape, while <rect /> does.
        const std::string_view name = tag.substr(nameStart, i - nameStart);
        attributes.clear();
        while (i < tag.size()) {
            while (i < tag.size() && isSvgSpace(tag[i])) ++i;
            if (i == tag.size() || tag[i] == '/') break;
            const std::size_t a = i;
            while (i < tag.size() && !isSvgSpace(tag[i]) && tag[i] != '=') ++i;
            // The name gets the next quoted value, whatever stands between them. In <svg a
            // width="5"> the 5 goes to a, and width is not seen.
            const std::string_view attribute = tag.substr(a, i - a);
            while (i < tag.size() && tag[i] != '"' && tag[i] != '\'') ++i;
            // No quote follows, so this name has no value and the tag holds nothing more to read.
            if (i == tag.size()) break;
            // Either kind of quote opens a value, and the same kind must close it, so the other
            // kind may stand inside.
            const char quote = tag[i++];
            const std::size_t v = i;
            while (i < tag.size() && tag[i] != quote) ++i;
            attributes.push_back({attribute, tag.substr(v, i - v)});
            if (i < tag.size()) ++i;
        }
        element(name, attributes);
    }
}

bool isShape(std::string_view name) {
    for (const char* shape : {"path", "rect", "circle", "ellipse", "line", "polyline", "polygon"})
        if (name == shape) return true;
    return false;
}

// A dashed stroke: "stroke-dasharray" as an attribute or in a style, with any value but none.
bool dashed(std::string_view text) {
    constexpr std::string_view kDash = "stroke-dasharray";
    // The whole text is searched, not just the tags, so the word counts in a comment as well.
    for (std::size_t at = text.find(kDash); at != std::string_view::npos; at = text.find(kDash, at + 1)) {
        // Steps over what may stand between the name and its value, so that
        // stroke-dasharray="none" and stroke-dasharray: none both arrive at the word none.
        std::size_t i = at + kDash.size();
        while (i < text.size() && (isSvgSpace(text[i]) || text[i] == ':' || text[i] == '=' || text[i] == '"' || text[i] == '\'')) ++i;
        if (text.substr(i, 4) != "none") return true;
    }
    return false;
}

// A length of an <svg> element's width or height: its number, and what that comes to in pixels
// at 96 per inch. A percentage, or a size in em or ex (of a font the picture has not set yet), is 0:
// nanosvg takes it as no size.
struct SvgLength {
    // False when the text does not begin with a number; value and px are 0 then.
    bool number = false;
    double value = 0, px = 0;
};

SvgLength svgLength(std::string_view v) {
    const std::size_t end = pastNumber(v, 0);
    if (end == 0) return {};
    SvgLength out{true, numberValue(v.substr(0, end)), 0};
    const std::string_view unit = v.substr(end, 2);  // nanosvg knows a unit by its first two letters
    // Examples: 72pt comes to 72 * 96 / 72 = 96 pixels, and 25.4mm to 96 as well. A percentage
    // keeps its number in `value` while px becomes 0.
    const double perUnit = unit.starts_with('%') || unit == "em" || unit == "ex" ? 0
                           : unit == "pt" ? 96.0 / 72
                           : unit == "pc" ? 16
                           : unit == "in" ? 96
                           : unit == "cm" ? 96 / 2.54
                           : unit == "mm" ? 96 / 25.4
                                          : 1;  // px, and what nanosvg does not know
    out.px = out.value * perUnit;
    return out;
}

// A viewBox: four numbers apart by spaces, tabs or commas, with nothing before them (as every
// nanosvg reads them alike), the last two a positive width and height.
bool svgViewBox(std::string_view v, double box[4]) {
    auto apart = [](char c) { return c == ' ' || c == '\t' || c == ','; };
    std::size_t i = 0;
    for (int k = 0; k < 4; ++k) {
        if (k > 0) {
            // Later numbers need a separator before them, so "0 0 10-5" is refused although the
            // sign would mark where the next one starts.
            if (i == v.size() || !apart(v[i])) return false;
            while (i < v.size() && apart(v[i])) ++i;
        }
        const std::size_t end = pastNumber(v, i);
        if (end == i) return false;
        box[k] = numberValue(v.substr(i, end - i));
        if (!finiteAsFloat(box[k])) return false;
        i = end;
    }
    while (i < v.size() && apart(v[i])) ++i;
    // Separators at the end are allowed, other text is not. "0 0 24 24" passes; "0 0 24" has
    // already failed for want of a fourth number.
    return i == v.size() && positiveAsFloat(box[2]) && positiveAsFloat(box[3]);
}

std::string quotedValue(std::string_view v) {
    // Keeps a long value from filling the message.
    constexpr std::size_t kShown = 24;
    return "\"" + std::string(v.substr(0, kShown)) + (v.size() > kShown ? "...\"" : "\"");
}

// Where an <svg start tag begins in `text`, or npos.
std::size_t svgTag(std::string_view text) {
    // The character behind the name must be a space or '>', so that a longer name such as <svgfoo>
    // is not taken for it.
    for (std::size_t at = text.find("<svg"); at != std::string_view::npos; at = text.find("<svg", at + 1))
        if (at + 4 < text.size() && (std::isspace(static_cast<unsigned char>(text[at + 4])) || text[at + 4] == '>')) return at;
    return std::string_view::npos;
}

// The <svg> start tag must begin and end within this many bytes from the start of the file.
constexpr std::size_t kSvgHead = 64 * 1024;
// The closing tag is looked for in this many bytes at the end of the file.
constexpr std::size_t kSvgTail = 1024;

// `head` is the start of the same source and must hold an <svg start tag, which checkPicture() has
// found before it calls.
PictureCheck checkSvg(const ByteSource& b, std::string_view head) {
    PictureCheck out{"SVG", 0, 0, {}};
    const std::size_t open = svgTag(head);
    const std::size_t close = head.find('>', open);
    if (close == std::string_view::npos) {
        out.problem = "cut short: the <svg> element's start tag does not end";
        return out;
    }
    // Comes before the whole file is read, so the limit also bounds the memory taken below.
    if (b.size() > kMaxSvgBytes) {
        out.problem = "is " + std::to_string(b.size()) + " bytes, more than the " + std::to_string(kMaxSvgBytes) + " an SVG may be";
        return out;
    }
    std::string text(static_cast<std::size_t>(b.size()), '\0');
    // Shrinks the text to what was really read, in case the source gave fewer bytes than its size
    // says.
    text.resize(b.read(0, text.data(), text.size()));
    // The end of the file must close the element (a file cut short loses its last shapes).
    const bool selfClosing = head[close - 1] == '/';
    // A self-closing <svg ... /> has no end tag to look for. For a short text the search starts at
    // 0, as the subtraction would wrap.
    if (!selfClosing && text.find("</svg", text.size() > kSvgTail ? text.size() - kSvgTail : 0) == std::string::npos) {
        out.problem = "cut short: it does not end with </svg>";
        return out;
    }
    const std::string_view drawn = std::string_view(text).substr(0, text.find('\0'));  // all nanosvg reads

    const SvgComplexity holds = svgComplexity(drawn);
    if (holds.shapes > kMaxSvgShapes) {
        out.problem = "holds " + std::to_string(holds.shapes) + " shapes, more than the " + std::to_string(kMaxSvgShapes) + " an SVG may have";
        return out;
    }
    if (holds.numbers > kMaxSvgNumbers) {
        out.problem = "holds " + std::to_string(holds.numbers) + " numbers, more than the " + std::to_string(kMaxSvgNumbers) + " an SVG may have";
        return out;
    }
    if (holds.dashed) {
        out.problem = "draws dashed strokes (stroke-dasharray), which the game does not draw";
        return out;
    }

    // The size, from every <svg> element, each attribute as nanosvg last reads it.
    double width = 0, height = 0, box[4] = {};
    bool hasBox = false;
    forEachSvgElement(drawn, [&](std::string_view name, const std::vector<SvgAttribute>& attributes) {
        // The walk cannot be stopped from here, so after a problem the remaining elements are
        // passed over and the first problem is the one reported.
        if (name != "svg" || !out.problem.empty()) return;
        for (const SvgAttribute& a : attributes) {
            if (a.name == "width" || a.name == "height") {
                const SvgLength length = svgLength(a.value);
                // A number that is zero, negative or beyond a float is a problem. Text without a
                // number, such as "auto", is not: it gives 0, the same as a side not given. So
                // does 100%, whose value of 100 passes.
                if (length.number && !positiveAsFloat(length.value)) {
                    out.problem = "declares " + std::string(a.name) + "=" + quotedValue(a.value) + ", not a size a picture can have";
                    return;
                }
                (a.name == "width" ? width : height) = length.px;
            } else if (a.name == "viewBox") {
                if (!svgViewBox(a.value, box)) {
                    out.problem = "declares viewBox=" + quotedValue(a.value) + ", not four numbers ending in a positive width and height";
                    return;
                }
                hasBox = true;
            }
        }
    });
    if (!out.problem.empty()) return out;
    // Drawn at its own size, nanosvg takes a side not given from the viewBox as it stands.
    const double ownWidth = width > 0 ? width : hasBox ? box[2] : 0, ownHeight = height > 0 ? height : hasBox ? box[3] : 0;
    // Written as a negation so that NaN would be refused as well.
    if (!(ownWidth > 0 && ownHeight > 0)) {
        out.problem = "does not say its size (a width and a height in pixels, or a viewBox)";
        return out;
    }
    if (!(ownWidth <= kMaxPictureSide && ownHeight <= kMaxPictureSide)) {
        // Turning a double beyond the range of the integer into one is undefined, so the sides are
        // capped before they go into the message.
        out.problem = tooLarge(static_cast<std::uint64_t>(std::min(ownWidth, 1e18)), static_cast<std::uint64_t>(std::min(ownHeight, 1e18)));
        return out;
    }
    // With a width of 200 and a viewBox of 100 by 50 the height becomes 200 * 50 / 100 = 100.
    if ((width <= 0 || height <= 0) && hasBox) {
        // The size it declares: one side given, the other follows the viewBox's shape.
        if (width > 0) height = width * box[3] / box[2];
        else if (height > 0) width = height * box[2] / box[3];
        else width = box[2], height = box[3];
    }
    // The side worked out just now has not been tested yet. A width of 1000 with a viewBox 1 wide
    // and 100 high had a height of 100 in the test above, but comes to 100000 here.
    if (!(width <= kMaxPictureSide && height <= kMaxPictureSide)) {
        out.problem = tooLarge(static_cast<std::uint64_t>(std::min(width, 1e18)), static_cast<std::uint64_t>(std::min(height, 1e18)));
        return out;
    }
    // Adding a half rounds to the nearest pixel, and no side falls below 1: 23.5 becomes 24, and
    // 0.2 becomes 1.
    out.width = static_cast<int>(std::max(1.0, width + 0.5));
    out.height = static_cast<int>(std::max(1.0, height + 0.5));
    return out;
}

// The frame header of a JPEG (SOF0 ... SOF15, but not DHT, JPG or DAC), found by walking the markers.
PictureCheck checkJpeg(const ByteSource& b) {
    PictureCheck out{"JPEG", 0, 0, {}};
    // Starts behind the two bytes of the start marker.
    std::uint64_t at = 2;
    // Bounds the walk through a file made of endless markers. Each fill byte uses up a round too,
    // and running out of rounds ends in the same message as a file cut short.
    for (int markers = 0; markers < 1000; ++markers) {
        std::uint8_t m[9];
        if (b.read(at, m, 4) != 4) break;
        if (m[0] != 0xFF) {
            out.problem = "damaged: no JPEG marker " + bytesAt(at);
            return out;
        }
        if (m[1] == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const std::uint8_t kind = m[1];
        // Restart, start and end markers and TEM have no length field, so reading one would take
        // the next marker for it.
        if ((kind >= 0xD0 && kind <= 0xD9) || kind == 0x01) {  // markers without a segment
            at += 2;
            continue;
        }
        const std::uint16_t length = be16(m + 2);
        if (kind >= 0xC0 && kind <= 0xCF && kind != 0xC4 && kind != 0xC8 && kind != 0xCC) {
            // Marker, length, one byte of precision, then the height before the width, two bytes
            // each: 9 in all.
            if (b.read(at, m, sizeof m) != sizeof m) break;
            out.height = be16(m + 5);
            out.width = be16(m + 7);
            if (out.width > kMaxPictureSide || out.height > kMaxPictureSide) out.problem = tooLarge(out.width, out.height);
            return out;
        }
        // The length counts its own two bytes, so less than 2 is impossible.
        if (length < 2) {
            out.problem = "damaged: a JPEG segment " + bytesAt(at) + " is shorter than its own header";
            return out;
        }
        // The marker's two bytes are not part of the length: a segment of length 16 moves the walk
        // on by 18.
        at += 2 + std::uint64_t{length};
    }
    out.problem = "cut short: the file ends before the JPEG's frame header";
    return out;
}

// Shared by the formats whose size stands at a fixed place. The size is filled in only when it is
// acceptable; with a problem it stays 0 x 0.
PictureCheck withSize(const char* kind, std::uint64_t w, std::uint64_t h) {
    PictureCheck out{kind, 0, 0, {}};
    if (w == 0 || h == 0) {
        out.problem = std::string("not a well-formed ") + kind + ": it declares " + sizeText(w, h) + " pixels";
    } else if (w > static_cast<std::uint64_t>(kMaxPictureSide) || h > static_cast<std::uint64_t>(kMaxPictureSide)) {
        out.problem = tooLarge(w, h);
    } else {
        out.width = static_cast<int>(w);
        out.height = static_cast<int>(h);
    }
    return out;
}

// ---------------------------------------------------------------- sounds

// The WAVE formats SDL reads: PCM, IEEE float, MS and IMA ADPCM, A-law, mu-law, and the extensible
// header that wraps them.
bool waveFormatPlays(std::uint16_t tag) { return tag == 1 || tag == 2 || tag == 3 || tag == 6 || tag == 7 || tag == 0x11 || tag == 0xFFFE; }

SoundCheck checkWave(const ByteSource& b) {
    SoundCheck out{"WAVE", {}};
    // Behind "RIFF", the size and "WAVE", 4 bytes each.
    std::uint64_t at = 12;
    bool format = false;
    std::uint16_t blockAlign = 0;
    for (int chunks = 0; chunks < 10000; ++chunks) {
        std::uint8_t head[8];
        if (b.read(at, head, sizeof head) != sizeof head) break;
        const std::string id(reinterpret_cast<const char*>(head), 4);
        const std::uint32_t length = le32(head + 4);
        if (id == "fmt ") {
            std::uint8_t fmt[16];
            // The first 16 bytes are common to all the formats accepted here; what a longer chunk
            // adds is not read.
            if (length < sizeof fmt || b.read(at + 8, fmt, sizeof fmt) != sizeof fmt) {
                out.problem = "cut short: its fmt chunk is incomplete";
                return out;
            }
            const std::uint16_t tag = le16(fmt), channels = le16(fmt + 2), bits = le16(fmt + 14);
            const std::uint32_t rate = le32(fmt + 4);
            blockAlign = le16(fmt + 12);
            if (!waveFormatPlays(tag)) {
                out.problem = "its WAVE format " + std::to_string(tag) + " is not one SDL plays (PCM, float, ADPCM, A-law, mu-law)";
                return out;
            }
            if (channels == 0 || channels > 8 || rate == 0 || rate > 384000 || blockAlign == 0) {
                out.problem = "its fmt chunk says " + std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz, blocks of " +
                              std::to_string(blockAlign) + " bytes";
                return out;
            }
            // Sample sizes are tested for PCM and float only; the other formats pass with any
            // value.
            if ((tag == 1 && bits != 8 && bits != 16 && bits != 24 && bits != 32) || (tag == 3 && bits != 32 && bits != 64)) {
                out.problem = "its samples of " + std::to_string(bits) + " bits are not a size SDL plays";
                return out;
            }
            format = true;
        } else if (id == "data") {
            // The data can be judged only with the block size from the fmt chunk, so that one must
            // have come first.
            if (!format) {
                out.problem = "its data chunk comes before its fmt chunk";
                return out;
            }
            // The inner minimum keeps the subtraction from wrapping when the chunk's header ends
            // at or beyond the file's size.
            const std::uint64_t held = b.size() - std::min(b.size(), at + 8);
            if (length > held) {
                out.problem = "cut short: its data chunk says " + std::to_string(length) + " bytes, the file holds " + std::to_string(held);
                return out;
            }
            // Less than one block is not a playable sample. The check ends at this chunk, and what
            // follows it is not read.
            if (length < blockAlign) out.problem = "holds no samples";
            return out;
        }
        // Chunks are padded to an even length, and the pad byte is not counted in the length: 5
        // bytes of data take 8 + 5 + 1 = 14.
        at += 8 + std::uint64_t{length} + (length & 1);
    }
    out.problem = format ? "cut short: it has no data chunk" : "cut short: it has no fmt chunk";
    return out;
}

// Ogg: every page in turn, each checked against its CRC; the first holds the Vorbis identification
// header, the last ends the stream.
SoundCheck checkOgg(const ByteSource& b) {
    SoundCheck out{"Ogg Vorbis", {}};
    std::uint64_t at = 0;
    std::vector<std::uint8_t> page;
    bool first = true, ended = false;
    while (at < b.size()) {
        // Room for the fixed 27 bytes and the longest segment table, since a one-byte count allows
        // up to 255 entries.
        std::uint8_t head[27 + 255];
        if (b.read(at, head, 27) != 27) {
            out.problem = "cut short: the Ogg page " + bytesAt(at) + " is incomplete";
            return out;
        }
        if (std::memcmp(head, "OggS", 4) != 0 || head[4] != 0) {
            out.problem = "damaged: no Ogg page " + bytesAt(at);
            return out;
        }
        const std::size_t segments = head[26];
        if (b.read(at + 27, head + 27, segments) != segments) {
            out.problem = "cut short: the Ogg page " + bytesAt(at) + " is incomplete";
            return out;
        }
        std::size_t body = 0;
        // Each table entry is the length of one segment, so their sum is the size of the body. It
        // is at most 255 * 255 = 65025, which also bounds the page buffer.
        for (std::size_t i = 0; i < segments; ++i) body += head[27 + i];
        const std::size_t length = 27 + segments + body;
        page.resize(length);
        if (b.read(at, page.data(), length) != length) {
            out.problem = "cut short: the Ogg page " + bytesAt(at) + " is incomplete";
            return out;
        }
        const std::uint32_t stored = le32(page.data() + 22);
        // The CRC was computed with its own field set to zero, so the stored value is taken out
        // first and the field cleared.
        std::memset(page.data() + 22, 0, 4);
        if (oggCrc(0, page.data(), length) != stored) {
            out.problem = "damaged: the Ogg page " + bytesAt(at) + " fails its CRC check";
            return out;
        }
        const std::uint8_t* packet = page.data() + 27 + segments;
        // The first page must carry the flag for the start of a stream. The body's length is
        // tested before the packet is read, since the header's last byte is at offset 29.
        if (first) {
            // The identification header: type 1, "vorbis", version 0, channels, rate, block sizes, framing.
            if (!(head[5] & 0x02) || body < 30 || packet[0] != 1 || std::memcmp(packet + 1, "vorbis", 6) != 0) {
                out.kind = "Ogg";
                out.problem = "an Ogg stream, but not Ogg Vorbis";
                return out;
            }
            const std::uint8_t blocks = packet[28];
            // Both are exponents of two: 0xB8 gives 8 and 11, blocks of 256 and 2048 samples. They
            // must lie from 6 to 13, the small one no larger than the other.
            const int small = blocks & 0x0F, large = blocks >> 4;
            if (le32(packet + 7) != 0 || packet[11] == 0 || le32(packet + 12) == 0 || small < 6 || large > 13 || small > large ||
                !(packet[29] & 1)) {
                out.problem = "damaged: its Vorbis identification header is not valid";
                return out;
            }
            first = false;
        }
        // Set anew for each page, so after the loop it speaks of the last one.
        ended = head[5] & 0x04;
        at += length;
    }
    if (first) out.problem = "holds no Ogg pages";
    else if (!ended) out.problem = "cut short: its last Ogg page does not end the stream";
    return out;
}

// MPEG audio: a frame header's length in bytes, or 0 when the four bytes are not a valid header.
std::size_t mp3FrameBytes(const std::uint8_t* h) {
    // A header begins with eleven set bits.
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return 0;
    const int version = (h[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layer = (h[1] >> 1) & 3;    // 1: III, 2: II, 3: I
    const int bitrateIndex = h[2] >> 4, rateIndex = (h[2] >> 2) & 3, padding = (h[2] >> 1) & 1;
    // Refuses the reserved version, layer and sample rate, the forbidden bitrate 15, and bitrate
    // 0, which leaves the rate open so that no length can be worked out.
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return 0;
    // In kbit/s, by version (MPEG 1, then 2 and 2.5 together), by layer (I, II, III) and by the
    // index in the header.
    static const int kbps[2][3][15] = {
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static const int hz[3] = {44100, 48000, 32000};
    const int v1 = version == 3 ? 0 : 1;
    // MPEG 2 halves the rates of MPEG 1 and 2.5 quarters them: 44100 becomes 22050 and 11025.
    const int rate = hz[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    const int bitrate = kbps[v1][3 - layer][bitrateIndex] * 1000;
    if (layer == 3) return static_cast<std::size_t>((12 * bitrate / rate + padding) * 4);
    // A Layer III frame of MPEG 2 or 2.5 holds half as many samples as one of MPEG 1, and so half
    // the bytes at the same rates.
    const int perFrame = layer == 1 && v1 ? 72 : 144;
    // Layer III of MPEG 1 at 128 kbit/s and 44100 Hz gives 144 * 128000 / 44100 = 417 bytes, or
    // 418 with padding.
    return static_cast<std::size_t>(perFrame * bitrate / rate + padding);
}

// `at` is where the first frame must start: 0, or the first byte behind an ID3 tag.
SoundCheck checkMp3(const ByteSource& b, std::uint64_t at) {
    SoundCheck out{"MP3", {}};
    std::uint8_t h[4];
    if (b.read(at, h, 4) != 4) {
        out.problem = "cut short: no MPEG audio frame after its ID3 tag";
        return out;
    }
    const std::size_t frame = mp3FrameBytes(h);
    if (!frame) {
        out.problem = "damaged: no MPEG audio frame " + bytesAt(at);
        return out;
    }
    if (at + frame > b.size()) {
        out.problem = "cut short: its first MPEG audio frame runs past the end of the file";
        return out;
    }
    // A plausible first frame is followed by another (or by the end, or a trailing ID3v1 tag).
    std::uint8_t next[4];
    const std::size_t k = b.read(at + frame, next, 4);
    // Fewer than four bytes left count as the end of the file. Frames after the second header are
    // not looked at.
    if (k == 4 && !mp3FrameBytes(next) && std::memcmp(next, "TAG", 3) != 0)
        out.problem = "damaged: its first MPEG audio frame is not followed by another";
    return out;
}

}  // namespace

SvgComplexity svgComplexity(std::string_view text) {
    SvgComplexity out;
    for (std::size_t i = 0; i < text.size();) {
        // Counts over the whole text, so digits in names and colours count too: x1 holds one
        // number and #10ab20 two.
        if (isDigit(text[i]) || (text[i] == '.' && i + 1 < text.size() && isDigit(text[i + 1]))) {
            ++out.numbers;
            // A digit is certain to be found from here, so pastNumber() moves on by at least one
            // character and the loop ends.
            i = pastNumber(text, i);
        } else {
            ++i;
        }
    }
    forEachSvgElement(text, [&](std::string_view name, const std::vector<SvgAttribute>&) { out.shapes += isShape(name); });
    out.dashed = dashed(text);
    return out;
}

PictureCheck checkPicture(const ByteSource& b) {
    if (b.size() == 0) return {"", 0, 0, "empty file (0 bytes)"};
    if (b.size() > kMaxAssetBytes) return {"", 0, 0, "larger than " + std::to_string(kMaxAssetBytes >> 20) + " MiB"};
    std::uint8_t h[32] = {};
    // Short files leave the rest of `h` zero; `n` tells the tests below how much of it is real.
    const std::size_t n = b.read(0, h, sizeof h);
    if (startsWith(h, n, "\x89PNG\r\n\x1a\n")) return checkPng(b);
    if (startsWith(h, n, "\xFF\xD8\xFF")) return checkJpeg(b);
    if (startsWith(h, n, "GIF87a") || startsWith(h, n, "GIF89a")) {
        if (n < 10) return {"GIF", 0, 0, "cut short: the file ends inside the GIF header"};
        return withSize("GIF", le16(h + 6), le16(h + 8));
    }
    // A header shorter than 40 bytes may lay out its size differently, so the file is recognised
    // and its size is not read.
    if (startsWith(h, n, "BM") && n >= 26 && le32(h + 14) < 40) return {"BMP", 0, 0, {}};
    if (startsWith(h, n, "BM") && n >= 26) {
        const std::int32_t height = static_cast<std::int32_t>(le32(h + 22));
        // A negative height means that the rows run from the top down. It is widened before the
        // sign is turned, as the lowest 32-bit value has no positive partner.
        return withSize("BMP", le32(h + 18), static_cast<std::uint64_t>(height < 0 ? -static_cast<std::int64_t>(height) : height));
    }
    if (startsWith(h, n, "qoif")) {
        if (n < 14) return {"QOI", 0, 0, "cut short: the file ends inside the QOI header"};
        return withSize("QOI", be32(h + 4), be32(h + 8));
    }
    if (startsWith(h, n, "RIFF") && startsWith(h, n, "WEBP", 8)) return {"WEBP", 0, 0, {}};
    if (startsWith(h, n, "II*\0") || startsWith(h, n, "MM\0*")) return {"TIFF", 0, 0, {}};
    // SVG has no fixed opening bytes, so it is tried last, by searching the start of the file for
    // its tag.
    std::string head(static_cast<std::size_t>(std::min<std::uint64_t>(b.size(), kSvgHead)), '\0');
    head.resize(b.read(0, head.data(), head.size()));
    if (svgTag(head) != std::string::npos) return checkSvg(b, head);
    return {"", 0, 0, "not a picture (PNG, SVG, JPEG, GIF, BMP, WEBP, TIFF or QOI)"};
}

SoundCheck checkSound(const ByteSource& b) {
    if (b.size() == 0) return {"", "empty file (0 bytes)"};
    if (b.size() > kMaxAssetBytes) return {"", "larger than " + std::to_string(kMaxAssetBytes >> 20) + " MiB"};
    std::uint8_t h[12] = {};
    const std::size_t n = b.read(0, h, sizeof h);
    if (startsWith(h, n, "RIFF") && startsWith(h, n, "WAVE", 8)) return checkWave(b);
    if (startsWith(h, n, "OggS")) return checkOgg(b);
    if (startsWith(h, n, "ID3")) {
        std::uint8_t tag[10];
        // The four size bytes carry 7 bits each, so a set top bit shows that the tag is not valid.
        if (b.read(0, tag, sizeof tag) != sizeof tag || ((tag[6] | tag[7] | tag[8] | tag[9]) & 0x80))
            return {"MP3", "damaged: its ID3 tag is not valid"};
        // Put together 7 bits at a time: the bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257.
        const std::uint64_t size = std::uint64_t{tag[6]} << 21 | std::uint64_t{tag[7]} << 14 | std::uint64_t{tag[8]} << 7 | tag[9];
        // The size leaves out the tag's own 10-byte header, and the 10-byte footer when the flag
        // says there is one.
        return checkMp3(b, 10 + size + (tag[5] & 0x10 ? 10 : 0));
    }
    // A file without a tag is known only by a valid frame header, which is a weak sign, so it is
    // tried after the formats with a name in their first bytes. The header takes four bytes, hence
    // the test of `n`.
    if (n >= 4 && mp3FrameBytes(h)) return checkMp3(b, 0);
    return {"", "not a sound the game plays (WAVE, Ogg Vorbis or MP3)"};
}

PictureCheck checkPictureFile(const std::string& path) {
    int fd = -1;
    std::uint64_t size = 0;
    if (std::string why = openFile(path, fd, size); !why.empty()) return {"", 0, 0, why};
    // The temporary owns the descriptor and lives until checkPicture() has returned, so the file
    // is closed on every way out.
    return checkPicture(FileBytes(fd, size));
}

SoundCheck checkSoundFile(const std::string& path) {
    int fd = -1;
    std::uint64_t size = 0;
    if (std::string why = openFile(path, fd, size); !why.empty()) return {"", why};
    return checkSound(FileBytes(fd, size));
}

}  // namespace eng
