/*
 * Converts between WAVE files and one vector of doubles per channel. Reading loads the whole file,
 * walks its chunks and only then unpacks the interleaved samples; writing builds the complete file
 * in a string before the output is opened. Gain is applied in place without a limit, so samples
 * beyond full scale survive until writeWav clamps them.
 */
#include "tools/sound/audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace sound {
namespace {

constexpr int kPcm = 1;
constexpr int kFloat = 3;
constexpr int kExtensible = 0xFFFE;
constexpr double kFullScale = 32768;  // one scale both ways, so a sample read back is the sample written

// The top byte is widened to unsigned before its shift, because a byte of 0x80 or more shifted by
// 24 as an int would reach the sign bit.
std::uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24; }
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

void put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i) & 0xFF);
}
void put16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}

}  // namespace

bool readWav(const std::string& path, Audio& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), {}};
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = path + ": not a WAVE file";
        return false;
    }
    int format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    const unsigned char* data = nullptr;
    size_t dataBytes = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = le32(&b[at + 4]);
        const unsigned char* body = &b[at + 8];
        // A chunk that claims more bytes than the file has left is cut to those present, so a
        // truncated data chunk still yields its samples. The loop's condition keeps the
        // subtraction from going below zero.
        const size_t avail = std::min<size_t>(size, b.size() - at - 8);
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && avail >= 16) {
            format = le16(body);
            channels = le16(body + 2);
            rate = le32(body + 4);
            bits = le16(body + 14);
            // An extensible header keeps the actual format code in the first two bytes of its
            // sub-format, 24 bytes into the body. A shorter one keeps 0xFFFE and is refused below.
            if (format == kExtensible && avail >= 26) format = le16(body + 24);
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            data = body;
            dataBytes = avail;
        }
        at += 8 + size + (size & 1);
    }
    const bool pcm16 = format == kPcm && bits == 16, float32 = format == kFloat && bits == 32;
    if (!data || channels < 1 || rate == 0 || !(pcm16 || float32)) {
        error = path + ": not 16-bit PCM or 32-bit float WAVE data";
        return false;
    }
    const size_t bytesPerFrame = static_cast<size_t>(channels) * (bits / 8);
    // The division drops an incomplete last frame: 10 bytes of 16-bit stereo make 2 frames.
    const size_t frames = dataBytes / bytesPerFrame;
    out.rate = static_cast<int>(rate);
    out.channels.assign(static_cast<size_t>(channels), std::vector<double>(frames));
    for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) {
            const unsigned char* p = data + f * bytesPerFrame + static_cast<size_t>(c) * (bits / 8);
            if (pcm16) {
                out.channels[static_cast<size_t>(c)][f] = static_cast<std::int16_t>(le16(p)) / kFullScale;
            } else {
                const std::uint32_t u = le32(p);
                float v;
                std::memcpy(&v, &u, sizeof v);
                out.channels[static_cast<size_t>(c)][f] = v;
            }
        }
    return true;
}

bool writeWav(const std::string& path, const Audio& audio, std::string& error) {
    const auto channels = static_cast<std::uint16_t>(audio.channels.size());
    const auto bytes = static_cast<std::uint32_t>(audio.frames() * channels * 2);
    std::string s;
    s.reserve(44 + bytes);
    s += "RIFF";
    // The RIFF size leaves out its own first 8 bytes, so the 44 header bytes count as 36.
    put32(s, 36 + bytes);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, kPcm);
    put16(s, channels);
    put32(s, static_cast<std::uint32_t>(audio.rate));
    put32(s, static_cast<std::uint32_t>(audio.rate) * channels * 2);
    put16(s, static_cast<std::uint16_t>(channels * 2));
    put16(s, 16);
    s += "data";
    put32(s, bytes);
    // The frame count comes from the first channel, so the others must be as long. With a full
    // scale of 32768, a sample of 1.0 comes to 32768 and is clamped to 32767, while -1.0 fits
    // exactly.
    for (size_t f = 0; f < audio.frames(); ++f)
        for (const auto& ch : audio.channels)
            put16(s, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(std::lround(ch[f] * kFullScale), -32768L, 32767L))));
    std::ofstream out(path, std::ios::binary);
    // The flush pushes out bytes still buffered, so a late write error is reported here and not
    // lost in the destructor.
    if (!out.write(s.data(), static_cast<std::streamsize>(s.size())) || !out.flush()) {
        error = path + ": cannot write";
        return false;
    }
    return true;
}

double peak(const Audio& audio) {
    double m = 0;
    for (const auto& ch : audio.channels)
        for (double v : ch) m = std::max(m, std::fabs(v));
    return m;
}

void applyGain(Audio& audio, double gain) {
    for (auto& ch : audio.channels)
        for (double& v : ch) v *= gain;
}

double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

}  // namespace sound
