#pragma once
// Looks at a picture or sound file's bytes without decoding it, to say what is wrong with it before
// any decoder is given the chance to misbehave: an empty file, a file cut short, a file of another
// kind, a picture that declares more pixels than the game will ever decode.
//
// Pictures: PNG (the signature, the header chunk and its CRC, the chunk list to IEND), SVG (the
// <svg> element's width, height and viewBox, and its closing tag), and the headers of JPEG, GIF,
// BMP and QOI; WEBP and TIFF are recognised by their signatures. Sounds: WAVE (the fmt chunk's
// format is one SDL plays, the data chunk is there and as long as it says), Ogg Vorbis (every
// page's structure and CRC, the Vorbis identification header, the stream's end) and MP3 (frame
// sync and a plausible first frame, after any ID3v2 tag).
//
// `problem` is empty when nothing is wrong, else a short reason for the one error line that names
// the file ("cut short: ...").

#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {

// The most pixels on either side of a picture the game decodes: a 1080 x 1920 screen, and room
// for pictures drawn larger than it. A 30000 x 30000 PNG would take 3.6 GB decoded.
inline constexpr int kMaxPictureSide = 8192;
// A picture or sound file longer than this is not looked into (the largest shipped is a few MB).
inline constexpr std::uint64_t kMaxAssetBytes = std::uint64_t{256} << 20;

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
