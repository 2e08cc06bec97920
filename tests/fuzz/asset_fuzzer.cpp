// Picture and sound files as the desktop backend looks at them before decoding: whatever the bytes,
// the header readers say what the file is and what is wrong with it, and read nothing outside it;
// what they pass is within the sizes the game decodes.

#include <cstddef>
#include <cstdint>

#include "engine/sdl/asset_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const eng::MemoryBytes bytes(data, size);
    const eng::PictureCheck picture = eng::checkPicture(bytes);
    if (picture.problem.empty() && (picture.width > eng::kMaxPictureSide || picture.height > eng::kMaxPictureSide)) __builtin_trap();
    // An SVG passes only with a size to be drawn at: its decoder leaks what it read when it finds none.
    if (picture.problem.empty() && picture.kind == "SVG" && (picture.width <= 0 || picture.height <= 0)) __builtin_trap();
    (void)eng::checkSound(bytes);
    return 0;
}
