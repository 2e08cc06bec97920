#pragma once
// The content check: loads every scene of a content folder through the real scene loader and the
// game's registry, and reports what would go wrong in play, one finding per line, each naming the
// file, the line and the object:
//   - unknown component types, fields and operations; references that name no object;
//   - pictures and sounds that are missing, do not decode (every one is decoded here), or lie
//     outside the content folder (as the game refuses them: engine/sdl/asset_path.h);
//   - drawn pictures (PNGs) that are missing or behind the SVG they are drawn from;
//   - PNGs under pictures/ whose rows carry a filter, or that are interlaced (png_rows_rule.h);
//   - a hints file (hints.json) that the hint window could not read;
//   - views and close-ups that the game's operations and rows can bring to the front but that no
//     child of the strip occupies, and anything at the close-up strip's empty place (+2500);
//   - buttons smaller than 100 x 100, off the canvas, or covered at their centre by another
//     control that takes the tap, each judged with its own view or close-up in front (a window
//     that rests off the canvas is judged where windows open, at x = 0);
//   - player-facing texts without a Japanese or a Korean version, translations that lose, add or
//     move a number of the English text, glyphs the font lacks, and texts (in every language)
//     that do not fit their box, broken into lines as the game breaks them (engine/ui/line_breaks.h),
//     or that hold a unit the line rules may not split (a word, a code) wider than the box; every
//     hint of hints.json, codes filled in, on the hint window's page; texts the code writes (the
//     consent screen's country) that carry a translation, or that are gone from their scene.
// Findings listed in the intended list (intended.h) are reported apart and do not fail the check.

#include <string>
#include <vector>

namespace tools {

struct Finding {
    std::string kind;     // a short word for the rule: "type", "picture", "view", "button", ...
    std::string where;    // "scenes/room1.json:12:7"
    std::string object;   // the object's name, or empty for the scene as a whole
    std::string message;

    // "scenes/room1.json:12:7: object 'Door': message"
    std::string line() const;
};

struct CheckOptions {
    std::string contentDir = "content";
    std::vector<std::string> scenes;  // names; empty: every scenes/*.json
    std::string fontFile;             // empty: Noto Sans CJK where Debian's fonts-noto-cjk puts it
};

std::vector<Finding> checkContent(const CheckOptions& options);

// Where the font for texts is, the same one the desktop backend draws with; empty if none.
std::string findCjkFont();

}  // namespace tools
