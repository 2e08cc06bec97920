/*
 * Gathers the characters a program may draw into a map from each character to the label of the
 * place that first supplied it. JSON texts are parsed and their string values walked; C++ sources
 * are scanned by hand, without a real tokenizer, to find literals and decode their escapes to
 * UTF-8 bytes. Both paths end in the same step, which splits the bytes into codepoints and drops
 * the undrawn ones. Since the first label wins, the order in which files are visited decides what
 * is reported.
 */
#include "tools/web/drawn_characters.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/error.h"
#include "engine/core/json_reader.h"
#include "engine/core/utf8.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

constexpr char32_t kFirstPrintableAscii = 0x20, kLastPrintableAscii = 0x7E;
constexpr char32_t kDelete = 0x7F, kLastC1Control = 0x9F;

// Leaves out the controls below 0x20, 0x7F to 0x9F, and U+FFFD, the replacement character. The
// space passes, and so does 0xA0.
bool drawn(char32_t cp) { return cp >= kFirstPrintableAscii && cp != kDelete && !(cp > kDelete && cp <= kLastC1Control) && cp != 0xFFFD; }

// The loop has no step of its own: nextCodepoint moves `i` on. try_emplace leaves an existing
// entry alone, which keeps the first label.
void addUtf8(const std::string& bytes, const std::string& label, DrawnCharacters& out) {
    for (size_t i = 0; i < bytes.size();) {
        const char32_t cp = eng::nextCodepoint(bytes, i);
        if (drawn(cp)) out.try_emplace(cp, label);
    }
}

// Escapes turn into bytes so that they join the plain text around them. U+2192 takes the
// three-byte branch: 0xE0 | 2, 0x80 | 0x06, 0x80 | 0x12, giving E2 86 92.
void appendUtf8(char32_t cp, std::string& to) {
    if (cp < 0x80) {
        to += static_cast<char>(cp);
    } else if (cp < 0x800) {
        to += static_cast<char>(0xC0 | (cp >> 6));
        to += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        to += static_cast<char>(0xE0 | (cp >> 12));
        to += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        to += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        to += static_cast<char>(0xF0 | (cp >> 18));
        to += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        to += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        to += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Iterating a JSON object this way yields its values, which is how the keys stay out. Numbers,
// booleans and null add nothing.
void addStrings(const nlohmann::json& j, const std::string& label, DrawnCharacters& out) {
    if (j.is_string()) addUtf8(j.get_ref<const std::string&>(), label, out);
    else if (j.is_structured())
        for (const auto& v : j) addStrings(v, label, out);
}

// The -1 for any other character is what ends a run of digits in the escapes below.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The bytes of a quoted literal's body from `i` (just past the opening quote) to its closing
// `quote`, escapes decoded; `i` ends past the closing quote.
std::string literalBody(const std::string& s, size_t& i, char quote) {
    std::string bytes;
    // A line end also stops the body, so a stray quote spoils no more than its own line. A
    // backslash before the line end is taken as an escape below, so a continued literal goes on.
    while (i < s.size() && s[i] != quote && s[i] != '\n') {
        // A backslash that is the last byte of the text is kept as it is, since there is no s[i +
        // 1] to read.
        if (s[i] != '\\' || i + 1 >= s.size()) {
            bytes += s[i++];
            continue;
        }
        const char e = s[i + 1];
        i += 2;
        if (e == 'u' || e == 'U') {
            const size_t digits = e == 'u' ? 4 : 8;
            char32_t cp = 0;
            size_t n = 0;
            for (; n < digits && i < s.size() && hexValue(s[i]) >= 0; ++n, ++i) cp = cp * 16 + static_cast<char32_t>(hexValue(s[i]));
            // An escape with too few digits adds nothing, though the digits it had are used up.
            if (n == digits) appendUtf8(cp, bytes);
        } else if (e == 'x') {
            int v = 0;
            // \x takes as many hex digits as follow, and the mask keeps the low byte. Bytes are
            // split into characters only once the body is complete, so "\xE2\x86\x92" comes out as
            // one character.
            for (; i < s.size() && hexValue(s[i]) >= 0; ++i) v = (v * 16 + hexValue(s[i])) & 0xFF;
            bytes += static_cast<char>(v);
        } else if (e >= '0' && e <= '7') {
            int v = e - '0';
            // Three octal digits at most: \101 gives 65, 'A', and a further digit would be plain
            // text.
            for (int n = 1; n < 3 && i < s.size() && s[i] >= '0' && s[i] <= '7'; ++n, ++i) v = v * 8 + (s[i] - '0');
            bytes += static_cast<char>(v & 0xFF);
        } else {
            // \n, \t and the like are controls, not drawn; \\ \" \' \? stand for themselves.
            static const std::string self = "\\\"'?";
            if (self.find(e) != std::string::npos) bytes += e;
        }
    }
    if (i < s.size() && s[i] == quote) ++i;
    return bytes;
}

// The cast matters: bytes of UTF-8 text can be negative as char, which isalnum must not be given.
bool identifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Whether the quote at `i` opens a raw string: R, u8R, uR, UR or LR just before it, not the end of
// a longer name.
bool rawStringQuote(const std::string& s, size_t i) {
    if (i < 1 || s[i - 1] != 'R') return false;
    size_t start = i - 1;
    for (const char* prefix : {"u8", "u", "U", "L"}) {
        const size_t n = std::char_traits<char>::length(prefix);
        if (start >= n && s.compare(start - n, n, prefix) == 0) {
            start -= n;
            break;
        }
    }
    // With any prefix removed, the rest must not continue a name: uR" opens a raw string, but in
    // menuR" the u is stripped and the n before it gives the name away.
    return start == 0 || !identifierChar(s[start - 1]);
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw eng::LoadError(file.string() + ": cannot read it");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<fs::path> filesUnder(const fs::path& dir, const std::vector<std::string>& extensions) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw eng::LoadError(dir.string() + ": no such folder");
    std::vector<fs::path> files;
    // An error ends the walk and is thrown below, so a partial list never passes for a whole one.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && std::find(extensions.begin(), extensions.end(), it->path().extension().string()) != extensions.end())
            files.push_back(it->path());
    if (ec) throw eng::LoadError(dir.string() + ": cannot list it (" + ec.message() + ")");
    // Directory order is unspecified; sorting keeps the first-seen labels the same from run to
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

void addJsonStrings(const std::string& text, const std::string& label, DrawnCharacters& out) {
    const eng::JsonDocument doc = eng::readJson(text, label);
    addStrings(doc.root, label, out);
}

// At each position comments are tried before literals, so a quote inside a comment opens nothing.
// A literal is consumed whole, so a // inside one starts no comment.
void addSourceLiterals(const std::string& text, const std::string& label, DrawnCharacters& out) {
    const std::string& s = text;
    for (size_t i = 0; i < s.size();) {
        if (s.compare(i, 2, "//") == 0) {
            i = s.find('\n', i);
            if (i == std::string::npos) break;
        } else if (s.compare(i, 2, "/*") == 0) {
            i = s.find("*/", i + 2);
            if (i == std::string::npos) break;
            i += 2;
        } else if (s[i] == '"' && rawStringQuote(s, i)) {
            // R"delim( ... )delim": taken as it stands.
            const size_t open = s.find('(', i + 1);
            if (open == std::string::npos) break;
            // The delimiter is part of the end mark: for R"x(a)b)x" it is )x", so the inner ) does
            // not end the string.
            const std::string close = ")" + s.substr(i + 1, open - i - 1) + "\"";
            const size_t end = s.find(close, open + 1);
            if (end == std::string::npos) break;
            addUtf8(s.substr(open + 1, end - open - 1), label, out);
            i = end + close.size();
        } else if (s[i] == '"') {
            ++i;
            addUtf8(literalBody(s, i, '"'), label, out);
        } else if (s[i] == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(s[i - 1])) && !(i > 1 && s[i - 2] == 'u'))) {
            // A character literal; a quote after a digit is a digit separator (1'000).
            ++i;
            // The digit test covers hex digits, so 0xAB'CD is not taken for a literal, while the
            // check for a u two back lets u8'a' through.
            addUtf8(literalBody(s, i, '\''), label, out);
        } else {
            ++i;
        }
    }
}

DrawnCharacters collectDrawnCharacters(const std::string& contentDir, const std::vector<std::string>& sourceDirs) {
    DrawnCharacters out;
    // ASCII goes in first and JSON before sources, so a character found in several places carries
    // the earliest of these labels.
    for (char32_t cp = kFirstPrintableAscii; cp <= kLastPrintableAscii; ++cp) out.emplace(cp, "printable ASCII");
    for (const fs::path& f : filesUnder(contentDir, {".json"})) addJsonStrings(readFile(f), f.string(), out);
    for (const std::string& dir : sourceDirs)
        for (const fs::path& f : filesUnder(dir, {".cpp", ".h"})) addSourceLiterals(readFile(f), f.string(), out);
    return out;
}

}  // namespace tools
