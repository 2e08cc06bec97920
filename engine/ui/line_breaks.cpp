#include "engine/ui/line_breaks.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "engine/core/utf8.h"

namespace eng {

namespace {

// What a character is, for breaking.
enum class Kind : std::uint8_t {
    Space,     // a space or a tab: a break between words, dropped where the line breaks
    Letter,    // Latin, digits, Hangul, ASCII punctuation: written in words, broken only at spaces
    Hiragana,  // particles and okurigana, and words written in kana
    Katakana,  // with the long-vowel mark and the half-width forms
    Kanji,     // with 々, 〆, 〇, the other CJK signs and the full-width forms
    Opening,   // a full-width opening bracket
    Closing,   // a full-width closing bracket: a particle after one belongs to it
    Stop,      // 。、？！・ and the like: the end of a phrase
};

// How good a place to break is. A line ends at the furthest place that fits of the levels from
// Phrase up (a Sentence or Clause end counts as a phrase end); only where none fits does it go down
// to Weak, and then to LastResort.
//   Phrase:     between phrases: at a space; after ・ or a closing bracket; before an opening
//               bracket; where kana gives way to a kanji, katakana or Latin word (as in 扉の|そばの|
//               時計が|止まっています, a phrase being a word and the particles and okurigana after it).
//   Clause:     after 、，.
//   Sentence:   after 。？！.
//   Weak:       inside a phrase: between kanji, between hiragana, where a kanji word meets a
//               katakana one (金属|パネル), after one okurigana kana inside a word (留め|金, 踏み|出す,
//               取っ|手: a single kana between kanji that is not a particle).
//   LastResort: inside a katakana word (ケー|ス), between a word and its okurigana or particle
//               (ろうそく|を, 手|に), before a particle after a closing bracket or a code.
// A Japanese text reads best a sentence, or a clause, to a line: a line ends at the last sentence
// end that fits instead (or else the last clause end) when the text still takes no more lines.
// Inside full-width brackets and quotation marks (‘ ’ “ ”) every break is a level lower: a quoted
// label such as 「中を見る」 or ‘안쪽 보기’ (a button's name), or a note in （）, stays whole where
// the line can break outside it.
enum Level : std::uint8_t { LastResort, Weak, Phrase, Clause, Sentence, kLevels };

Level lower(Level l) { return l >= Phrase ? Weak : LastResort; }

constexpr std::u32string_view kOpening = U"（「『【〔〈《〘〖［｛｟";
constexpr std::u32string_view kClosing = U"）」』】〕〉》〙〗］｝｠";
constexpr std::u32string_view kStops = U"。、，．？！：；…‥・･｡､";
constexpr std::u32string_view kSentenceEnds = U"。？！｡";
constexpr std::u32string_view kClauseEnds = U"、，､";
// The one-kana particles: between kanji, any other single kana is okurigana inside a word.
constexpr std::u32string_view kParticles = U"のをにでがはもへとやか";
// Kinsoku. Besides the closing brackets and stops, no line starts with a small kana, the long-vowel
// mark, an iteration mark, a wave dash, a voicing mark, or ASCII punctuation that closes.
constexpr std::u32string_view kNeverFirst =
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿｧｨｩｪｫｬｭｮｯーｰゝゞヽヾ々〻〜～゛゜\u3099\u309A"
    U".,!?:;%)]}”’»";
// No line ends with an opening bracket.
constexpr std::u32string_view kNeverLast = U"([{“‘«";
constexpr std::u32string_view kQuotesOpen = U"‘“";
constexpr std::u32string_view kQuotesClose = U"’”";

bool in(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }
bool neverFirst(char32_t c) { return in(c, kClosing) || in(c, kStops) || in(c, kNeverFirst); }
bool neverLast(char32_t c) { return in(c, kOpening) || in(c, kNeverLast); }
bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }

Kind kindOf(char32_t c) {
    if (c == ' ' || c == '\t') return Kind::Space;
    if (in(c, kOpening)) return Kind::Opening;
    if (in(c, kClosing)) return Kind::Closing;
    if (in(c, kStops)) return Kind::Stop;
    if (c >= 0x3041 && c <= 0x309F) return Kind::Hiragana;
    if ((c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F)) return Kind::Katakana;
    if ((c >= 0x3000 && c <= 0x303F) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0xFF01 && c <= 0xFF60) || (c >= 0x20000 && c <= 0x3FFFF))
        return Kind::Kanji;
    return Kind::Letter;
}

// A break between two characters that touch (`a` after `beforeA`, which is 0 after a space), or none.
std::optional<Level> between(char32_t beforeA, char32_t a, Kind ka, char32_t b, Kind kb) {
    if (ka == Kind::Letter && kb == Kind::Letter) return {};  // inside a word or a code
    if (neverFirst(b) || neverLast(a)) return {};
    if (ka == Kind::Stop) return in(a, kSentenceEnds) ? Sentence : in(a, kClauseEnds) ? Clause : Phrase;
    if (ka == Kind::Closing) return kb == Kind::Hiragana ? LastResort : Phrase;
    if (kb == Kind::Opening) return Phrase;
    if (ka == Kind::Hiragana && kb == Kind::Kanji && beforeA != 0 && kindOf(beforeA) == Kind::Kanji && !in(a, kParticles)) return Weak;
    if (ka == Kind::Hiragana) return kb == Kind::Hiragana ? Weak : Phrase;
    if (ka == Kind::Katakana && kb == Kind::Katakana) return LastResort;
    if (kb == Kind::Hiragana) return LastResort;
    return Weak;
}

// A break at spaces between two characters, or none.
std::optional<Level> acrossSpaces(char32_t a, char32_t b, size_t spaces) {
    if (spaces == 1 && isDigit(a) && isDigit(b)) return {};  // inside a code: "4 1 7"
    if (neverFirst(b) || neverLast(a)) return {};
    return kindOf(b) == Kind::Hiragana ? LastResort : Phrase;  // a particle after a code belongs to it
}

struct Break {
    size_t end;   // where the line ends (before any spaces)
    size_t next;  // where the next line starts (after them)
    Level level;
};

// Every place the paragraph may break, in order.
std::vector<Break> breaksIn(const std::string& p) {
    std::vector<Break> breaks;
    char32_t before = 0;     // the last character that is not a space; 0 at the start
    char32_t twoBefore = 0;  // the one before it, when no space is between them
    size_t spacesFrom = 0, spaces = 0;
    int brackets = 0;  // how deep inside full-width brackets and quotation marks `before` is
    for (size_t i = 0; i < p.size();) {
        const size_t at = i;
        const char32_t c = nextCodepoint(p, i);
        const Kind k = kindOf(c);
        if (k == Kind::Space) {
            if (spaces++ == 0) spacesFrom = at;
            continue;
        }
        if (before != 0) {
            const std::optional<Level> level = spaces > 0 ? acrossSpaces(before, c, spaces) : between(twoBefore, before, kindOf(before), c, k);
            if (level) breaks.push_back({spaces > 0 ? spacesFrom : at, at, brackets > 0 ? lower(*level) : *level});
        }
        if (k == Kind::Opening || in(c, kQuotesOpen)) ++brackets;
        else if ((k == Kind::Closing || in(c, kQuotesClose)) && brackets > 0) --brackets;
        twoBefore = spaces > 0 ? 0 : before;
        before = c;
        spaces = 0;
    }
    return breaks;
}

// One paragraph (no line breaks in it) and the places it may break.
class Paragraph {
public:
    Paragraph(const std::string& text, float width, const MeasureLine& measure) : text_(text), width_(width), measure_(measure), breaks_(breaksIn(text)) {}

    void breakInto(BrokenText& out) const {
        for (size_t start = 0;;) {
            const Line line = lineFrom(start, true);
            std::string shown = text_.substr(start, line.end - start);
            if (line.tooWide) out.tooWide.push_back(shown);
            out.lines.push_back(std::move(shown));
            if (!line.at) return;
            start = line.at->next;
        }
    }

private:
    struct Line {
        size_t end;            // where it ends
        const Break* at;       // the break it ends at; null for the paragraph's last line
        bool tooWide = false;  // wider than the box: nothing fits before its first break
    };

    float width(size_t start, size_t end) const { return measure_(text_.substr(start, end - start)); }

    // The line from `start`, preferring a sentence or clause end when `prefer`. Only the breaks up
    // to the first that does not fit are measured, so a line costs about its own length.
    Line lineFrom(size_t start, bool prefer) const {
        const auto first = std::partition_point(breaks_.begin(), breaks_.end(), [&](const Break& b) { return b.end <= start; });
        // Widths grow along the line: the furthest break that still fits, of each level, and of the
        // levels from Phrase up.
        const Break* furthest[kLevels] = {};
        const Break* phrase = nullptr;
        auto b = first;
        for (; b != breaks_.end() && width(start, b->end) <= width_; ++b) {
            furthest[b->level] = &*b;
            if (b->level >= Phrase) phrase = &*b;
        }
        if (b == breaks_.end() && width(start, text_.size()) <= width_) return {text_.size(), nullptr};
        if (first == breaks_.end()) return {text_.size(), nullptr, true};
        const Break* take = phrase ? phrase : furthest[Weak] ? furthest[Weak] : furthest[LastResort];
        if (!take) return {first->end, &*first, true};
        if (!prefer) return {take->end, take};
        size_t lines = 0;  // from the furthest break on, counted only when there is an end to weigh
        for (Level end : {Sentence, Clause}) {
            const Break* at = furthest[end];
            if (!at) continue;
            if (at == take) break;
            if (lines == 0) lines = linesFrom(take->next);
            if (linesFrom(at->next) <= lines) return {at->end, at};
        }
        return {take->end, take};
    }

    // How many lines the text from `start` takes, each as long as it can be. Counted once per start
    // (the lines from a start are always the same), so weighing every line's ends costs no more
    // than breaking the paragraph once more.
    size_t linesFrom(size_t start) const {
        std::vector<size_t> starts;
        size_t n = 0;
        for (size_t s = start;;) {
            if (auto known = counted_.find(s); known != counted_.end()) {
                n = known->second;
                break;
            }
            starts.push_back(s);
            const Line line = lineFrom(s, false);
            if (!line.at) {
                n = 0;
                break;
            }
            s = line.at->next;
        }
        for (auto s = starts.rbegin(); s != starts.rend(); ++s) counted_[*s] = ++n;
        return n;
    }

    const std::string& text_;
    float width_;
    const MeasureLine& measure_;
    std::vector<Break> breaks_;
    mutable std::unordered_map<size_t, size_t> counted_;  // start -> lines from it
};

}  // namespace

std::string BrokenText::joined() const {
    std::string s;
    for (size_t i = 0; i < lines.size(); ++i) s += (i ? "\n" : "") + lines[i];
    return s;
}

BrokenText breakLines(const std::string& text, float width, const MeasureLine& measure) {
    BrokenText out;
    for (size_t from = 0;;) {
        const size_t nl = text.find('\n', from);
        const std::string paragraph = text.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
        if (width <= 0 || paragraph.empty()) out.lines.push_back(paragraph);
        else Paragraph(paragraph, width, measure).breakInto(out);
        if (nl == std::string::npos) return out;
        from = nl + 1;
    }
}

}  // namespace eng
