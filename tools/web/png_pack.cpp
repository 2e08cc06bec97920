/*
 * Turns RGBA pixels into the bytes of a PNG, in memory. A first pass gathers the distinct colours
 * and so decides the form: up to 256 become palette indices of 1, 2, 4 or 8 bits, more become RGB
 * or RGBA bytes with a filter tried out for each row. Either way the rows collect in one string,
 * each led by its filter byte, and are deflated together into a single IDAT chunk.
 */
#include "tools/web/png_pack.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>

namespace tools {

namespace {

constexpr std::size_t kMostPaletteEntries = 256;
constexpr std::uint8_t kColourPalette = 3, kColourRgb = 2, kColourRgba = 6;
// PNG's row filters: none, sub, up, average, Paeth.
constexpr int kFilters = 5;

// PNG stores its integers most significant byte first, whatever the machine's own order.
void put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

void chunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    // The length counts the data alone but the CRC covers type and data, so the two are joined
    // before the sum is taken.
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    put32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

// Picks the neighbour closest to a + b - c. Ties go to a, then b, and a decoder repeats the same
// choice, so the order of the tests is fixed. With a = 10, b = 20, c = 12 the distances are 8, 2
// and 6, giving b.
std::uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// Row `row` filtered by `filter` against the row above (`up`, zeros for the first); `bpp` bytes a pixel.
std::string filtered(const std::uint8_t* row, const std::uint8_t* up, std::size_t n, std::size_t bpp, int filter) {
    std::string out(n + 1, '\0');
    out[0] = static_cast<char>(filter);
    for (std::size_t i = 0; i < n; ++i) {
        // Left, above and upper left, all unfiltered; the first pixel of a row has zeros to its
        // left.
        const int a = i >= bpp ? row[i - bpp] : 0, b = up[i], c = i >= bpp ? up[i - bpp] : 0;
        int predicted = 0;
        switch (filter) {
            case 1: predicted = a; break;
            case 2: predicted = b; break;
            // The sum is taken in int, so it does not wrap at 256 before halving.
            case 3: predicted = (a + b) / 2; break;
            case 4: predicted = paeth(a, b, c); break;
            default: break;
        }
        // Wraps modulo 256: 5 predicted as 10 is stored as 251, and adding 10 back gives 5.
        out[i + 1] = static_cast<char>(row[i] - predicted);
    }
    return out;
}

// The usual choice for true colour: the filter whose bytes, read as signed, sum smallest.
std::string bestFiltered(const std::uint8_t* row, const std::uint8_t* up, std::size_t n, std::size_t bpp) {
    std::string best;
    // Negative means no candidate has been kept yet.
    long bestCost = -1;
    for (int f = 0; f < kFilters; ++f) {
        std::string candidate = filtered(row, up, n, bpp, f);
        long cost = 0;
        // Starts at 1 to leave the filter number out of the cost; a byte of 255 counts as -1, so
        // it costs 1.
        for (std::size_t i = 1; i < candidate.size(); ++i) cost += std::abs(static_cast<int>(static_cast<signed char>(candidate[i])));
        if (bestCost < 0 || cost < bestCost) bestCost = cost, best = std::move(candidate);
    }
    return best;
}

std::string deflated(const std::string& raw) {
    // The worst-case size goes in as the room available; compress2 replaces it with the length
    // written, which the resize below cuts to.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("zlib could not deflate the picture");
    out.resize(size);
    return out;
}

std::string header(const RgbaPicture& p, std::uint8_t depth, std::uint8_t colour) {
    std::string h;
    put32(h, static_cast<std::uint32_t>(p.w));
    put32(h, static_cast<std::uint32_t>(p.h));
    h += static_cast<char>(depth);
    h += static_cast<char>(colour);
    h += std::string(3, '\0');  // deflate, adaptive filtering, not interlaced
    return h;
}

}  // namespace

std::string packPng(const RgbaPicture& p) {
    const std::size_t pixels = static_cast<std::size_t>(p.w) * static_cast<std::size_t>(p.h);
    std::map<std::uint32_t, std::size_t> colours;  // RGBA, big-endian, to its palette index
    bool opaque = true;
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* px = &p.rgba[i * 4];
        opaque = opaque && px[3] == 0xFF;
        // The map may reach 257 entries, which is what marks the picture as having too many
        // colours; after that only the opacity test still matters.
        if (colours.size() <= kMostPaletteEntries)
            colours.emplace((std::uint32_t{px[0]} << 24) | (std::uint32_t{px[1]} << 16) | (std::uint32_t{px[2]} << 8) | px[3], 0);
    }

    std::string raw, ihdr, plte, trns;
    if (colours.size() <= kMostPaletteEntries) {
        // Translucent entries first, so the transparency chunk stops at the last of them.
        std::vector<std::uint32_t> order;
        for (const auto& [c, _] : colours) order.push_back(c);
        std::stable_partition(order.begin(), order.end(), [](std::uint32_t c) { return (c & 0xFF) != 0xFF; });
        for (std::size_t i = 0; i < order.size(); ++i) {
            // The map now gives each colour its palette place, which the packing loop below looks
            // up.
            colours[order[i]] = i;
            plte += static_cast<char>(order[i] >> 24);
            plte += static_cast<char>((order[i] >> 16) & 0xFF);
            plte += static_cast<char>((order[i] >> 8) & 0xFF);
            if ((order[i] & 0xFF) != 0xFF) trns += static_cast<char>(order[i] & 0xFF);
        }
        const std::uint8_t depth = order.size() <= 2 ? 1 : order.size() <= 4 ? 2 : order.size() <= 16 ? 4 : 8;
        ihdr = header(p, depth, kColourPalette);
        // Rounded up, since each row starts on a new byte: 5 pixels at 2 bits take 2 bytes.
        const std::size_t perByte = 8 / depth, rowBytes = (static_cast<std::size_t>(p.w) + perByte - 1) / perByte;
        for (int y = 0; y < p.h; ++y) {
            std::string row(rowBytes + 1, '\0');  // filter 0: palette indices do not predict
            for (int x = 0; x < p.w; ++x) {
                const std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * p.w + x) * 4];
                const std::size_t index =
                    colours[(std::uint32_t{px[0]} << 24) | (std::uint32_t{px[1]} << 16) | (std::uint32_t{px[2]} << 8) | px[3]];
                // The leftmost pixel takes the highest bits. At depth 2, x = 5 falls in data byte
                // 1 with shift 8 - 2 * 2 = 4.
                const std::size_t shift = 8 - depth * (x % perByte + 1);
                row[1 + x / perByte] = static_cast<char>(static_cast<std::uint8_t>(row[1 + x / perByte]) | (index << shift));
            }
            raw += row;
        }
    } else {
        // Alpha is dropped only when every pixel has 255 there, so nothing is lost.
        const std::size_t bpp = opaque ? 3 : 4, rowBytes = static_cast<std::size_t>(p.w) * bpp;
        ihdr = header(p, 8, opaque ? kColourRgb : kColourRgba);
        std::vector<std::uint8_t> rows(rowBytes * static_cast<std::size_t>(p.h)), zeros(rowBytes, 0);
        for (std::size_t i = 0; i < pixels; ++i)
            for (std::size_t k = 0; k < bpp; ++k) rows[i * bpp + k] = p.rgba[i * 4 + k];
        for (int y = 0; y < p.h; ++y)
            raw += bestFiltered(&rows[y * rowBytes], y ? &rows[(y - 1) * rowBytes] : zeros.data(), rowBytes, bpp);
    }

    std::string png = "\x89PNG\r\n\x1a\n";
    chunk(png, "IHDR", ihdr);
    // PNG wants the palette before its transparency, and both before the image data.
    if (!plte.empty()) chunk(png, "PLTE", plte);
    if (!trns.empty()) chunk(png, "tRNS", trns);
    chunk(png, "IDAT", deflated(raw));
    chunk(png, "IEND", "");
    return png;
}

}  // namespace tools
