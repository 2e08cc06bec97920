#include "engine/sdl/asset_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace eng {

std::size_t MemoryBytes::read(std::uint64_t offset, void* into, std::size_t n) const {
    if (offset >= size_) return 0;
    const std::size_t k = std::min<std::uint64_t>(n, size_ - offset);
    std::memcpy(into, data_ + offset, k);
    return k;
}

namespace {

// ---------------------------------------------------------------- reading

class FileBytes : public ByteSource {
public:
    explicit FileBytes(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    ~FileBytes() override { ::close(fd_); }
    std::uint64_t size() const override { return size_; }
    std::size_t read(std::uint64_t offset, void* into, std::size_t n) const override {
        std::size_t got = 0;
        while (got < n) {
            const ssize_t k = ::pread(fd_, static_cast<char*>(into) + got, n - got, static_cast<off_t>(offset + got));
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
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::strerror(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        fd = -1;
        return "not a plain file";
    }
    size = static_cast<std::uint64_t>(st.st_size);
    return {};
}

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
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// The CRC of Ogg pages (not reflected, 0x04C11DB7, starting from 0).
std::uint32_t oggCrc(std::uint32_t crc, const std::uint8_t* p, std::size_t n) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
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
    return n >= at + magic.size() && std::memcmp(head + at, magic.data(), magic.size()) == 0;
}

PictureCheck checkPng(const ByteSource& b) {
    PictureCheck out{"PNG", 0, 0, {}};
    std::uint8_t ihdr[33];
    if (b.read(0, ihdr, sizeof ihdr) != sizeof ihdr) {
        out.problem = "cut short: the file ends inside the PNG header";
        return out;
    }
    if (be32(ihdr + 8) != 13 || std::memcmp(ihdr + 12, "IHDR", 4) != 0) {
        out.problem = "not a well-formed PNG: it does not begin with its IHDR header";
        return out;
    }
    if (crc32(0, ihdr + 12, 17) != be32(ihdr + 29)) {
        out.problem = "damaged: the PNG header fails its CRC check";
        return out;
    }
    const std::uint32_t w = be32(ihdr + 16), h = be32(ihdr + 20);
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) {
        out.problem = "not a well-formed PNG: it declares " + sizeText(w, h) + " pixels";
        return out;
    }
    out.width = static_cast<int>(std::min<std::uint32_t>(w, 0x7FFFFFFF));
    out.height = static_cast<int>(std::min<std::uint32_t>(h, 0x7FFFFFFF));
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
        if (length > 0x7FFFFFFFu || !std::all_of(type.begin(), type.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); })) {
            out.problem = "damaged: no PNG chunk " + bytesAt(at);
            return out;
        }
        if (at + 12 + length > b.size()) {
            out.problem = "cut short: its " + type + " chunk " + bytesAt(at) + " runs past the end of the file";
            return out;
        }
        if (type == "IDAT") data = true;
        if (type == "IEND") break;
        at += 12 + std::uint64_t{length};
    }
    if (!data) out.problem = "holds no image data (no IDAT chunk)";
    return out;
}

// The number at the start of an SVG length, in pixels at 96 per inch; 0 for none or a percentage.
double svgLength(std::string_view v) {
    const std::string s(v);
    char* end = nullptr;
    const double n = std::strtod(s.c_str(), &end);
    if (end == s.c_str() || !(n > 0)) return 0;
    const std::string unit(end);
    if (unit.empty() || unit == "px") return n;
    if (unit == "pt") return n * 96 / 72;
    if (unit == "pc") return n * 16;
    if (unit == "in") return n * 96;
    if (unit == "cm") return n * 96 / 2.54;
    if (unit == "mm") return n * 96 / 25.4;
    if (unit == "em") return n * 16;
    if (unit == "ex") return n * 8;
    return 0;
}

// The value of attribute `name` in the text of one start tag, if it is there.
bool attribute(std::string_view tag, std::string_view name, std::string_view& value) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
        std::size_t i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const char quote = tag[i];
        const std::size_t close = tag.find(quote, i + 1);
        if (close == std::string_view::npos) return false;
        value = tag.substr(i + 1, close - i - 1);
        return true;
    }
    return false;
}

// Where an <svg start tag begins in `text`, or npos.
std::size_t svgTag(std::string_view text) {
    for (std::size_t at = text.find("<svg"); at != std::string_view::npos; at = text.find("<svg", at + 1))
        if (at + 4 < text.size() && (std::isspace(static_cast<unsigned char>(text[at + 4])) || text[at + 4] == '>')) return at;
    return std::string_view::npos;
}

// SVG: the declared size is read from the <svg> element: width and height, else the viewBox.
constexpr std::size_t kSvgHead = 64 * 1024;
constexpr std::size_t kSvgTail = 1024;

PictureCheck checkSvg(const ByteSource& b, std::string_view head) {
    PictureCheck out{"SVG", 0, 0, {}};
    const std::size_t open = svgTag(head);
    const std::size_t close = head.find('>', open);
    if (close == std::string_view::npos) {
        out.problem = "cut short: the <svg> element's start tag does not end";
        return out;
    }
    const std::string_view tag = head.substr(open, close - open);
    std::string_view w, h, box;
    double width = attribute(tag, "width", w) ? svgLength(w) : 0;
    double height = attribute(tag, "height", h) ? svgLength(h) : 0;
    if ((width <= 0 || height <= 0) && attribute(tag, "viewBox", box)) {
        std::string s(box);
        std::replace(s.begin(), s.end(), ',', ' ');
        double v[4] = {};
        const char* p = s.c_str();
        int got = 0;
        for (; got < 4; ++got) {
            char* end = nullptr;
            v[got] = std::strtod(p, &end);
            if (end == p) break;
            p = end;
        }
        if (got == 4 && v[2] > 0 && v[3] > 0) {
            // One side given: the other follows the viewBox's shape.
            if (width > 0) height = width * v[3] / v[2];
            else if (height > 0) width = height * v[2] / v[3];
            else width = v[2], height = v[3];
        }
    }
    if (width > 0 && height > 0) {
        if (!(width <= kMaxPictureSide && height <= kMaxPictureSide)) {
            out.problem = tooLarge(static_cast<std::uint64_t>(std::min(width, 1e18)), static_cast<std::uint64_t>(std::min(height, 1e18)));
            return out;
        }
        out.width = static_cast<int>(std::max(1.0, width + 0.5));
        out.height = static_cast<int>(std::max(1.0, height + 0.5));
    }
    // The end of the file must close the element (a file cut short loses its last shapes).
    const std::uint64_t size = b.size();
    const std::uint64_t from = size > kSvgTail ? size - kSvgTail : 0;
    std::string tail(static_cast<std::size_t>(size - from), '\0');
    tail.resize(b.read(from, tail.data(), tail.size()));
    const bool selfClosing = head[close - 1] == '/';
    if (!selfClosing && tail.find("</svg") == std::string::npos)
        out.problem = "cut short: it does not end with </svg>";
    return out;
}

// The frame header of a JPEG (SOF0 ... SOF15, but not DHT, JPG or DAC), found by walking the markers.
PictureCheck checkJpeg(const ByteSource& b) {
    PictureCheck out{"JPEG", 0, 0, {}};
    std::uint64_t at = 2;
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
        if ((kind >= 0xD0 && kind <= 0xD9) || kind == 0x01) {  // markers without a segment
            at += 2;
            continue;
        }
        const std::uint16_t length = be16(m + 2);
        if (kind >= 0xC0 && kind <= 0xCF && kind != 0xC4 && kind != 0xC8 && kind != 0xCC) {
            if (b.read(at, m, sizeof m) != sizeof m) break;
            out.height = be16(m + 5);
            out.width = be16(m + 7);
            if (out.width > kMaxPictureSide || out.height > kMaxPictureSide) out.problem = tooLarge(out.width, out.height);
            return out;
        }
        if (length < 2) {
            out.problem = "damaged: a JPEG segment " + bytesAt(at) + " is shorter than its own header";
            return out;
        }
        at += 2 + std::uint64_t{length};
    }
    out.problem = "cut short: the file ends before the JPEG's frame header";
    return out;
}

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
            if ((tag == 1 && bits != 8 && bits != 16 && bits != 24 && bits != 32) || (tag == 3 && bits != 32 && bits != 64)) {
                out.problem = "its samples of " + std::to_string(bits) + " bits are not a size SDL plays";
                return out;
            }
            format = true;
        } else if (id == "data") {
            if (!format) {
                out.problem = "its data chunk comes before its fmt chunk";
                return out;
            }
            const std::uint64_t held = b.size() - std::min(b.size(), at + 8);
            if (length > held) {
                out.problem = "cut short: its data chunk says " + std::to_string(length) + " bytes, the file holds " + std::to_string(held);
                return out;
            }
            if (length < blockAlign) out.problem = "holds no samples";
            return out;
        }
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
        for (std::size_t i = 0; i < segments; ++i) body += head[27 + i];
        const std::size_t length = 27 + segments + body;
        page.resize(length);
        if (b.read(at, page.data(), length) != length) {
            out.problem = "cut short: the Ogg page " + bytesAt(at) + " is incomplete";
            return out;
        }
        const std::uint32_t stored = le32(page.data() + 22);
        std::memset(page.data() + 22, 0, 4);
        if (oggCrc(0, page.data(), length) != stored) {
            out.problem = "damaged: the Ogg page " + bytesAt(at) + " fails its CRC check";
            return out;
        }
        const std::uint8_t* packet = page.data() + 27 + segments;
        if (first) {
            // The identification header: type 1, "vorbis", version 0, channels, rate, block sizes, framing.
            if (!(head[5] & 0x02) || body < 30 || packet[0] != 1 || std::memcmp(packet + 1, "vorbis", 6) != 0) {
                out.kind = "Ogg";
                out.problem = "an Ogg stream, but not Ogg Vorbis";
                return out;
            }
            const std::uint8_t blocks = packet[28];
            const int small = blocks & 0x0F, large = blocks >> 4;
            if (le32(packet + 7) != 0 || packet[11] == 0 || le32(packet + 12) == 0 || small < 6 || large > 13 || small > large ||
                !(packet[29] & 1)) {
                out.problem = "damaged: its Vorbis identification header is not valid";
                return out;
            }
            first = false;
        }
        ended = head[5] & 0x04;
        at += length;
    }
    if (first) out.problem = "holds no Ogg pages";
    else if (!ended) out.problem = "cut short: its last Ogg page does not end the stream";
    return out;
}

// MPEG audio: a frame header's length in bytes, or 0 when the four bytes are not a valid header.
std::size_t mp3FrameBytes(const std::uint8_t* h) {
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return 0;
    const int version = (h[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layer = (h[1] >> 1) & 3;    // 1: III, 2: II, 3: I
    const int bitrateIndex = h[2] >> 4, rateIndex = (h[2] >> 2) & 3, padding = (h[2] >> 1) & 1;
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return 0;
    static const int kbps[2][3][15] = {
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    static const int hz[3] = {44100, 48000, 32000};
    const int v1 = version == 3 ? 0 : 1;
    const int rate = hz[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    const int bitrate = kbps[v1][3 - layer][bitrateIndex] * 1000;
    if (layer == 3) return static_cast<std::size_t>((12 * bitrate / rate + padding) * 4);
    const int perFrame = layer == 1 && v1 ? 72 : 144;
    return static_cast<std::size_t>(perFrame * bitrate / rate + padding);
}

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
    if (k == 4 && !mp3FrameBytes(next) && std::memcmp(next, "TAG", 3) != 0)
        out.problem = "damaged: its first MPEG audio frame is not followed by another";
    return out;
}

}  // namespace

PictureCheck checkPicture(const ByteSource& b) {
    if (b.size() == 0) return {"", 0, 0, "empty file (0 bytes)"};
    if (b.size() > kMaxAssetBytes) return {"", 0, 0, "larger than " + std::to_string(kMaxAssetBytes >> 20) + " MiB"};
    std::uint8_t h[32] = {};
    const std::size_t n = b.read(0, h, sizeof h);
    if (startsWith(h, n, "\x89PNG\r\n\x1a\n")) return checkPng(b);
    if (startsWith(h, n, "\xFF\xD8\xFF")) return checkJpeg(b);
    if (startsWith(h, n, "GIF87a") || startsWith(h, n, "GIF89a")) {
        if (n < 10) return {"GIF", 0, 0, "cut short: the file ends inside the GIF header"};
        return withSize("GIF", le16(h + 6), le16(h + 8));
    }
    if (startsWith(h, n, "BM") && n >= 26 && le32(h + 14) < 40) return {"BMP", 0, 0, {}};
    if (startsWith(h, n, "BM") && n >= 26) {
        const std::int32_t height = static_cast<std::int32_t>(le32(h + 22));
        return withSize("BMP", le32(h + 18), static_cast<std::uint64_t>(height < 0 ? -static_cast<std::int64_t>(height) : height));
    }
    if (startsWith(h, n, "qoif")) {
        if (n < 14) return {"QOI", 0, 0, "cut short: the file ends inside the QOI header"};
        return withSize("QOI", be32(h + 4), be32(h + 8));
    }
    if (startsWith(h, n, "RIFF") && startsWith(h, n, "WEBP", 8)) return {"WEBP", 0, 0, {}};
    if (startsWith(h, n, "II*\0") || startsWith(h, n, "MM\0*")) return {"TIFF", 0, 0, {}};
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
        if (b.read(0, tag, sizeof tag) != sizeof tag || ((tag[6] | tag[7] | tag[8] | tag[9]) & 0x80))
            return {"MP3", "damaged: its ID3 tag is not valid"};
        const std::uint64_t size = std::uint64_t{tag[6]} << 21 | std::uint64_t{tag[7]} << 14 | std::uint64_t{tag[8]} << 7 | tag[9];
        return checkMp3(b, 10 + size + (tag[5] & 0x10 ? 10 : 0));
    }
    if (n >= 4 && mp3FrameBytes(h)) return checkMp3(b, 0);
    return {"", "not a sound the game plays (WAVE, Ogg Vorbis or MP3)"};
}

PictureCheck checkPictureFile(const std::string& path) {
    int fd = -1;
    std::uint64_t size = 0;
    if (std::string why = openFile(path, fd, size); !why.empty()) return {"", 0, 0, why};
    return checkPicture(FileBytes(fd, size));
}

SoundCheck checkSoundFile(const std::string& path) {
    int fd = -1;
    std::uint64_t size = 0;
    if (std::string why = openFile(path, fd, size); !why.empty()) return {"", why};
    return checkSound(FileBytes(fd, size));
}

}  // namespace eng
