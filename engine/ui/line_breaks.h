#pragma once
// Where a text breaks into lines to fit a box. The rules follow the characters, so a text needs no
// language tag and a Japanese hint may hold a code in ASCII digits:
//   - Latin and Hangul words break only at spaces (Korean is written with spaces between words);
//   - Japanese (kana, kanji and their punctuation) may break between characters, by kinsoku: no line
//     starts with closing punctuation (。、？！）」・ー ...) or a small kana (っゃァッ ...), and no
//     line ends with an opening bracket (（「『 ...). Among the breaks kinsoku allows it takes one
//     between phrases where the line has one, and splits a katakana word or a kanji from its
//     okurigana only where nothing else fits; it ends a line at a sentence (。) or clause (、) end
//     where that takes no more lines (the levels are in line_breaks.cpp);
//   - a code, ASCII digits possibly separated by single spaces ("4 1 7", "2958"), is one unit;
//   - a quoted label (「中を見る」, ‘안쪽 보기’) breaks only where the line cannot break outside it;
//   - a line break written in the text always breaks, and an empty line stays.
// Lines are filled greedily, each as long as the box allows at the best level of break that fits.
// A unit wider than the box on its own (a long word, a code, a run that kinsoku keeps together)
// gets a line of its own, wider than the box, and is listed in `tooWide`.

#include <functional>
#include <string>
#include <vector>

namespace eng {

// The width a line takes when drawn, in the box's units.
using MeasureLine = std::function<float(const std::string& line)>;

struct BrokenText {
    std::vector<std::string> lines;
    std::vector<std::string> tooWide;  // lines wider than the box that no rule lets break

    std::string joined() const;  // the lines with '\n' between them
};

// `width` <= 0 breaks only where the text has line breaks.
BrokenText breakLines(const std::string& text, float width, const MeasureLine& measure);

}  // namespace eng
