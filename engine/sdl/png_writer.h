#pragma once
// Writes a surface as an 8-bit RGBA PNG whose rows carry no filter. libpng undoes a row filter
// (Paeth above all) byte by byte when it reads, and on a full-screen picture that is most of the
// decoding; a picture written plainly decodes in about a third of the time for a file of much the
// same size. The zlib level is the writer's choice: the shipped pictures are written once and read
// at every start, a screenshot is written once and mostly never read.

#include <string>

struct SDL_Surface;

namespace eng {

struct PngWriting {
    int zlibLevel;  // 1 (fastest) to 9 (smallest)
};

// The pictures under content/: as small as zlib makes them.
inline constexpr PngWriting kShippedPicture{.zlibLevel = 9};
// Screenshots and contact sheets: a replay may take dozens, and the size hardly matters.
inline constexpr PngWriting kScreenshot{.zlibLevel = 1};

// Appends the PNG of `surface` (any pixel format, written as 8-bit RGBA: for every surface without
// a palette, as SDL_image's saver wrote it, so the pixels read back are the same) to `png`. False,
// with `error` saying why, when it cannot.
bool encodePng(SDL_Surface* surface, PngWriting how, std::string& png, std::string& error);

// The same, written to `file` (a regular file, as writeRegularFile takes it). False with `error`
// saying why: the PNG could not be made, or not written.
bool writePngFile(SDL_Surface* surface, PngWriting how, const std::string& file, std::string& error);

}  // namespace eng
