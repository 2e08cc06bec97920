/*
 * Finds PNGs whose rows need more than a plain copy to decode. checkPngRows() lists the files
 * under the content's pictures folder and hands each to pngRowsProblem(), which has readChunks()
 * gather the header and the compressed data, then readRowFilters() inflate that data and count the
 * filter bytes. A file that fails at any of these steps gives no problem text, and so no finding.
 */
#include "tools/check/png_rows_rule.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/core/regular_file.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

// Larger than any picture the game shows (engine/sdl/asset_check.h bounds those); the rule only
// needs the file's rows, which zlib streams.
constexpr std::size_t kMostBytesRead = 256u << 20;
constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
constexpr std::size_t kChunkFrame = 12;  // length, type and CRC around each chunk's data
constexpr std::size_t kHeaderLength = 13;
constexpr int kInterlaceAdam7 = 1;
constexpr std::array<const char*, 5> kFilterNames{"none", "Sub", "Up", "Average", "Paeth"};

// Needs four bytes from `at`; the callers check that first. The cast to unsigned char keeps a byte
// of 0x80 or more from spreading its sign over the higher bits.
std::uint32_t bigEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// Samples per pixel, by colour type (0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA).
int channels(int colourType) {
    switch (colourType) {
        case 0: case 3: return 1;
        case 2: return 3;
        case 4: return 2;
        case 6: return 4;
        // Zero marks an unknown colour type, which readChunks() refuses.
        default: return 0;
    }
}

struct Header {
    std::uint32_t width = 0, height = 0;
    int bitDepth = 0, colourType = 0, interlace = 0;
};

// The header and the joined IDAT data of a PNG; false when it is not one that parses.
bool readChunks(std::string_view file, Header& header, std::string& idat) {
    if (file.substr(0, kSignature.size()) != kSignature) return false;
    bool sawHeader = false;
    for (std::size_t at = kSignature.size(); at + kChunkFrame <= file.size();) {
        const std::size_t length = bigEndian(file, at);
        const std::string_view type = file.substr(at + 4, 4);
        // The loop's condition keeps this subtraction from wrapping below zero, and comparing this
        // way avoids adding an untested length to `at`.
        if (length > file.size() - at - kChunkFrame) return false;
        const std::string_view data = file.substr(at + 8, length);
        // An IHDR of another length is passed over, so sawHeader stays false and the file is
        // refused.
        if (type == "IHDR" && length == kHeaderLength) {
            header = {bigEndian(data, 0), bigEndian(data, 4), static_cast<unsigned char>(data[8]), static_cast<unsigned char>(data[9]),
                      static_cast<unsigned char>(data[12])};
            sawHeader = true;
        } else if (type == "IDAT") {
            // The IDAT chunks are pieces of one zlib stream, cut at any byte, so they are joined
            // before inflating.
            idat.append(data);
        } else if (type == "IEND") {
            break;
        }
        // The CRC is stepped over, not compared.
        at += kChunkFrame + length;
    }
    return sawHeader && !idat.empty() && channels(header.colourType) > 0;
}

struct RowFilters {
    std::uint32_t rowsRead = 0, filtered = 0;
    std::array<std::uint32_t, kFilterNames.size()> byFilter{};
};

// Inflates the image data and reads the filter byte that starts each row; false when zlib fails
// before every row is read.
bool readRowFilters(const std::string& idat, const Header& header, RowFilters& rows) {
    // One filter byte, then the row's bits rounded up to whole bytes: 10 RGB pixels of 8 bits take
    // 1 + 30 = 31 bytes, 10 palette pixels of 1 bit take 1 + 2 = 3.
    const std::uint64_t rowBytes = 1 + (std::uint64_t{header.width} * channels(header.colourType) * header.bitDepth + 7) / 8;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    // zlib only reads through next_in, though its type may lack the const.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(idat.data()));
    z.avail_in = static_cast<uInt>(idat.size());
    std::array<unsigned char, 1 << 16> out;
    std::uint64_t offset = 0;  // of out[0] in the inflated data
    int status = Z_OK;
    // The data is inflated in windows of 64 KiB, so the whole picture is never held at once. Any
    // status but Z_OK, the stream's end included, makes this the last window.
    while (rows.rowsRead < header.height && status == Z_OK) {
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        status = inflate(&z, Z_NO_FLUSH);
        const std::uint64_t got = out.size() - z.avail_out;
        // The first row start at or after offset.
        for (std::uint64_t start = (offset + rowBytes - 1) / rowBytes * rowBytes; start < offset + got && rows.rowsRead < header.height;
             start += rowBytes, ++rows.rowsRead) {
            // With rows of 31 bytes and a second window at offset 65536, the next row starts at
            // 65565, which is out[29].
            const unsigned filter = out[start - offset];
            if (filter == 0) continue;
            ++rows.filtered;
            // A value above 4 counts in `filtered` alone; pngRowsProblem() gets the unknown ones
            // from the difference.
            if (filter < kFilterNames.size()) ++rows.byFilter[filter];
        }
        offset += got;
        if (got == 0 && status == Z_BUF_ERROR) break;
    }
    inflateEnd(&z);
    // Data that ends early leaves rowsRead short of the height.
    return rows.rowsRead == header.height;
}

}  // namespace

std::string pngRowsProblem(const std::string& path) {
    std::string file, why, idat;
    Header header;
    if (!eng::readRegularFile(path, kMostBytesRead, file, why) || !readChunks(file, header, idat)) return {};
    // This comes before the rows are read because each pass of an interlaced picture has its own
    // row length, which rowBytes does not describe.
    if (header.interlace == kInterlaceAdam7)
        return "is interlaced, so it is decoded in seven passes; write it plainly, with no row filter (render-pictures does)";
    RowFilters rows;
    if (!readRowFilters(idat, header, rows) || rows.filtered == 0) return {};
    std::string used;
    // Starts at 1, as filter 0 is a plain row and is not counted.
    for (std::size_t f = 1; f < kFilterNames.size(); ++f)
        if (rows.byFilter[f]) used += std::string(used.empty() ? "" : ", ") + kFilterNames[f] + " " + std::to_string(rows.byFilter[f]);
    if (const std::uint32_t unknown = rows.filtered - (rows.byFilter[1] + rows.byFilter[2] + rows.byFilter[3] + rows.byFilter[4]))
        used += std::string(used.empty() ? "" : ", ") + "unknown " + std::to_string(unknown);
    return std::to_string(rows.filtered) + " of its " + std::to_string(header.height) + " rows carry a row filter (" + used +
           "), which every decode must undo; write it with no row filter (render-pictures does)";
}

void checkPngRows(const std::string& contentDir, std::vector<Finding>& out) {
    std::vector<std::string> pngs;
    std::error_code ec;
    // With `ec` given, a missing pictures folder ends the walk at once instead of throwing, and an
    // error midway keeps the files found so far.
    for (auto it = fs::recursive_directory_iterator(fs::path(contentDir) / "pictures", ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".png") pngs.push_back(fs::relative(it->path(), contentDir).generic_string());
    // A directory is walked in no set order; sorting keeps the report the same from run to run.
    std::sort(pngs.begin(), pngs.end());
    for (const std::string& png : pngs)
        if (std::string problem = pngRowsProblem((fs::path(contentDir) / png).string()); !problem.empty())
            out.push_back({"rows", contentDir + "/" + png, "", problem});
}

}  // namespace tools
