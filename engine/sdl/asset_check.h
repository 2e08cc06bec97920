#pragma once
// Looks at a picture or sound file's bytes without decoding it, to say what is wrong with it before
// any decoder is given the chance to misbehave: an empty file, a file cut short, a file of another
// kind, a picture that declares more pixels than the game will ever decode.
//
// Pictures: PNG (the signature, the header chunk and its CRC, the chunk list to IEND), SVG (its
// size, from the width, height and viewBox of its <svg> elements, which must be positive and
// finite; its closing tag; how much drawing it holds, see kMaxSvgBytes), and the headers of JPEG,
// GIF, BMP and QOI; WEBP and TIFF are recognised by their signatures. Sounds: WAVE (the fmt chunk's
// format is one SDL plays, the data chunk is there and as long as it says), Ogg Vorbis (every
// page's structure and CRC, the Vorbis identification header, the stream's end) and MP3 (frame
// sync and a plausible first frame, after any ID3v2 tag).
//
// `problem` is empty when nothing is wrong, else a short reason for the one error line that names
// the file ("cut short: ...").

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// The most pixels on either side of a picture the game decodes: a 1080 x 1920 screen, and room
// for pictures drawn larger than it. A 30000 x 30000 PNG would take 3.6 GB decoded.
inline constexpr int kMaxPictureSide = 8192;
// A picture or sound file longer than this is not looked into (the largest shipped is a few MB).
inline constexpr std::uint64_t kMaxAssetBytes = std::uint64_t{256} << 20;

// An SVG is drawn from its shapes each time it is decoded, and the time that takes grows with its
// shapes and the points of its paths: one path of a million segments, or a million paths, held
// the game for tens of seconds. The game's own pictures are PNGs drawn from SVGs when it is built
// (tools/pictures/render_pictures.cpp), so these bounds only meet pictures a scene brings along.
// Each is about three times the most any shipped SVG has (38,572 bytes, 335 shapes, 3,517 numbers).
// They stop the floods, not a picture made to be slow within them: its time also grows with how much
// of the picture each shape and each edge covers, which only drawing it tells (1,000 shapes that
// each cover a whole screen still take about 15 s).
inline constexpr std::uint64_t kMaxSvgBytes = std::uint64_t{128} << 10;
// Elements that are drawn: path, rect, circle, ellipse, line, polyline, polygon.
inline constexpr int kMaxSvgShapes = 1000;
// Numbers anywhere in the file: every point of a path is two, whatever attribute it hides in.
inline constexpr int kMaxSvgNumbers = 10000;

// What an SVG holds, counted by a look over its text (its tags read as nanosvg reads them, its
// numbers wherever they are, so a number in a colour counts too). `dashed`: it draws a dashed
// stroke (stroke-dasharray), whose cost grows with the stroke's length over the dash's, which no
// look at the text can tell: the game does not draw them.
struct SvgComplexity {
    int shapes = 0;
    int numbers = 0;
    bool dashed = false;
};
SvgComplexity svgComplexity(std::string_view text);

// Where the bytes come from: a file read piece by piece (only headers are read for most kinds),
// or bytes in memory.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t size() const = 0;
    // Reads up to `n` bytes at `offset`; returns how many it read.
    virtual std::size_t read(std::uint64_t offset, void* into, std::size_t n) const = 0;
};

class MemoryBytes : public ByteSource {
public:
    MemoryBytes(const void* data, std::size_t size) : data_(static_cast<const std::uint8_t*>(data)), size_(size) {}
    std::uint64_t size() const override { return size_; }
    std::size_t read(std::uint64_t offset, void* into, std::size_t n) const override;

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

struct PictureCheck {
    std::string kind;  // "PNG", "SVG", ...; empty when not a picture
    int width = 0, height = 0;  // as declared; 0 when the file does not say
    std::string problem;
};

struct SoundCheck {
    std::string kind;  // "WAVE", "Ogg Vorbis", "MP3"; empty when not a sound
    std::string problem;
};

PictureCheck checkPicture(const ByteSource& bytes);
SoundCheck checkSound(const ByteSource& bytes);

// The same for a file; one that cannot be opened, or that is a folder or a device, is a problem.
PictureCheck checkPictureFile(const std::string& path);
SoundCheck checkSoundFile(const std::string& path);

}  // namespace eng
