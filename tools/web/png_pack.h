#pragma once
// Writing a picture as small a PNG as it goes without losing a pixel: a palette (of 2, 4, 16 or
// 256 entries, with transparency where needed) when the picture has few enough colours, which
// flags mostly have; otherwise RGB or RGBA with each row's filter chosen for it; deflated at
// zlib's best.

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct RgbaPicture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;  // w * h * 4 bytes, rows top to bottom
};

// The PNG file's bytes.
std::string packPng(const RgbaPicture& picture);

}  // namespace tools
