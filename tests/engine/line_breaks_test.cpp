// Line breaking by language: each case is a text, a box as wide as some characters (every character,
// a space too, is one unit wide here), the lines it breaks into, and the lines left wider than the
// box. Beside each, where a break at the last character that fits (what the renderer did before)
// would have gone wrong.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/utf8.h"
#include "engine/ui/line_breaks.h"

namespace {

struct Case {
    const char* name;
    const char* text;
    float width;
    std::vector<std::string> lines;
    std::vector<std::string> tooWide = {};
};

float characters(const std::string& line) {
    float n = 0;
    for (size_t i = 0; i < line.size(); ++n) eng::nextCodepoint(line, i);
    return n;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class LineBreaks : public testing::TestWithParam<Case> {};

TEST_P(LineBreaks, BreakWhereTheLanguageAllows) {
    const Case& c = GetParam();
    const eng::BrokenText broken = eng::breakLines(c.text, c.width, characters);
    EXPECT_EQ(broken.lines, c.lines) << c.text;
    EXPECT_EQ(broken.tooWide, c.tooWide) << c.text;
}

std::string nameOf(const testing::TestParamInfo<Case>& i) { return i.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Japanese, LineBreaks,
    testing::Values(
        // At 10 the line would end before 。 and the next start with it.
        Case{.name = "NoLineStartsWithAFullStop", .text = "時計が止まっています。近くで見ましょう。", .width = 10,
             .lines = {"時計が", "止まっています。", "近くで見ましょう。"}},
        // "電池をタッ|プして": the small ッ may not start a line, and the katakana word stays whole.
        Case{.name = "NoLineStartsWithASmallKana", .text = "電池をタップして", .width = 5, .lines = {"電池を", "タップして"}},
        // "磁石を持ち（アイ|テム欄で...": the line would end on （ and split アイテム.
        Case{.name = "NoLineEndsWithAnOpeningBracket", .text = "磁石を持ち（アイテム欄でタップ）、机を", .width = 8,
             .lines = {"磁石を持ち", "（アイテム欄で", "タップ）、机を"}},
        Case{.name = "NoLineStartsWithAClosingBracketOrComma", .text = "くぼみ（丸い）、ふた", .width = 6, .lines = {"くぼみ", "（丸い）、", "ふた"}},
        // "小さな金属パネ|ルをタップ": a katakana word is split only where nothing else fits.
        Case{.name = "AKatakanaWordStaysWhole", .text = "小さな金属パネルをタップ", .width = 7, .lines = {"小さな", "金属パネルを", "タップ"}},
        // A katakana word wider than the box splits, but "オルゴ|ール" would start a line with ー.
        Case{.name = "NoLineStartsWithALongVowelMark", .text = "オルゴール", .width = 3, .lines = {"オル", "ゴール"}},
        // "中を見|る": a kanji keeps its okurigana.
        Case{.name = "AKanjiKeepsItsOkurigana", .text = "中を見る", .width = 3, .lines = {"中を", "見る"}},
        // "鉄の留め|金です": め is okurigana inside the word, not a particle before the next one.
        Case{.name = "AWordKeepsTheOkuriganaInsideIt", .text = "鉄の留め金です", .width = 5, .lines = {"鉄の", "留め金です"}},
        // A sentence to a line when that takes no more lines: not "大きな真鍮の鍵です。これが|合う鍵穴は？".
        Case{.name = "ASentenceToALine", .text = "大きな真鍮の鍵です。これが合う鍵穴は？", .width = 14, .lines = {"大きな真鍮の鍵です。", "これが合う鍵穴は？"}},
        // Ending the first line at はい。 would take three lines where two do.
        Case{.name = "NotASentenceEndThatCostsALine", .text = "はい。扉の前に立って鍵を回しましょう。", .width = 10,
             .lines = {"はい。扉の前に立って", "鍵を回しましょう。"}},
        // A quoted button label stays whole where the line can break outside it ("「中を|見る」で").
        Case{.name = "AQuotedLabelStaysWhole", .text = "「中を見る」でふたを開けます", .width = 7, .lines = {"「中を見る」で", "ふたを開けます"}},
        // A code between spaces: "ダイヤルを 4 1|7 に" would split it.
        Case{.name = "ACodeStaysOnOneLine", .text = "ダイヤルを 4 1 7 に合わせて", .width = 9, .lines = {"ダイヤルを", "4 1 7 に", "合わせて"}},
        // A code wider than the box is not split: it is a line of its own, wider than the box.
        Case{.name = "ACodeWiderThanTheBoxIsOneLine", .text = "箱を2958に", .width = 3, .lines = {"箱を", "2958", "に"}, .tooWide = {"2958"}},
        Case{.name = "WrittenLineBreaksStay", .text = "扉が閉まった。\n\n鍵はどこかにある。", .width = 20,
             .lines = {"扉が閉まった。", "", "鍵はどこかにある。"}}),
    nameOf);

INSTANTIATE_TEST_SUITE_P(
    Korean, LineBreaks,
    testing::Values(
        // At spaces only: "아이템 칸의 건전|지를" would split a word.
        Case{.name = "AtSpaces", .text = "아이템 칸의 건전지를 탭해서 들고", .width = 10, .lines = {"아이템 칸의", "건전지를 탭해서", "들고"}},
        Case{.name = "AWordWiderThanTheBoxStaysWhole", .text = "다이얼을 맞춘 뒤", .width = 3, .lines = {"다이얼을", "맞춘", "뒤"}, .tooWide = {"다이얼을"}},
        // "다이얼을 4 1|7에 맞춘 뒤" would split the code.
        Case{.name = "ACodeStaysOnOneLine", .text = "다이얼을 4 1 7에 맞춘 뒤", .width = 8, .lines = {"다이얼을", "4 1 7에", "맞춘 뒤"}},
        // A quoted button label stays whole where the line can break outside it: not "...뒤 ‘안쪽|보기’로".
        Case{.name = "AQuotedLabelStaysWhole", .text = "돋보기를 탭한 뒤 ‘안쪽 보기’로 여세요", .width = 14,
             .lines = {"돋보기를 탭한 뒤", "‘안쪽 보기’로 여세요"}},
        Case{.name = "PunctuationStaysWithItsWord", .text = "막혔나요? 모든 벽을", .width = 5, .lines = {"막혔나요?", "모든 벽을"}}),
    nameOf);

INSTANTIATE_TEST_SUITE_P(
    English, LineBreaks,
    testing::Values(
        Case{.name = "AtSpaces", .text = "Tap the little box on the floor", .width = 12, .lines = {"Tap the", "little box", "on the floor"}},
        // "turn its wheels to 4|1 7 and pull" would split the code.
        Case{.name = "ACodeStaysOnOneLine", .text = "turn its wheels to 4 1 7 and pull", .width = 20, .lines = {"turn its wheels to", "4 1 7 and pull"}},
        Case{.name = "ACodeWiderThanTheBoxIsOneLine", .text = "Chalked: 2 9 5 8", .width = 5, .lines = {"Chalked:", "2 9 5 8"},
             .tooWide = {"Chalked:", "2 9 5 8"}},
        // Two spaces between numbers are not one code.
        Case{.name = "NumbersApartAreNotACode", .text = "Rooms 1 2  3 4", .width = 9, .lines = {"Rooms 1 2", "3 4"}},
        Case{.name = "WrittenLineBreaksStay", .text = "One\n\nTwo three", .width = 4, .lines = {"One", "", "Two", "three"}, .tooWide = {"three"}},
        Case{.name = "NoWidthBreaksOnlyAtWrittenBreaks", .text = "a long line\nnext", .width = 0, .lines = {"a long line", "next"}}),
    nameOf);

}  // namespace
