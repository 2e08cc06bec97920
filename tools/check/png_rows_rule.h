#pragma once
// The content check's rule on how the shipped PNGs store their rows. Each row of a PNG may carry a
// filter (Sub, Up, Average, Paeth) that the decoder undoes byte by byte; on the room's pictures that
// was most of the first frame's decoding. render-pictures writes every row unfiltered, and this
// rule fails a PNG under pictures/ that is not, so a picture saved by hand from an editor cannot
// slip back in. An interlaced PNG is a finding too: it is decoded in seven passes.

#include <string>
#include <vector>

#include "tools/check/content_check.h"

namespace tools {

// What is wrong with how the PNG at `path` stores its rows, or empty when every row is plain. A
// file that is not a readable PNG is left to the picture rule, which decodes every picture shown:
// empty too.
std::string pngRowsProblem(const std::string& path);

// A finding ("rows") for each PNG under CONTENT/pictures with a problem above.
void checkPngRows(const std::string& contentDir, std::vector<Finding>& out);

}  // namespace tools
