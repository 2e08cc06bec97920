// Every word a player reads on a shipped screen has a Japanese and a Korean version, and no
// translation loses or moves a number: the locks' clues are digits, and they must read the same in
// every language.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Texts the game's code writes while it runs; a translation there would be overwritten, or worse,
// change what the code reads back.
struct CodeSetText {
    const char* scene;
    const char* object;
    const char* why;
};
constexpr CodeSetText kCodeSetTexts[] = {
    {"gdpr.json", "Caption", "the picked country's name, which the consent check compares with the country list"},
    {"gdpr.json", "CountryName", "the country picker writes the picked country's name and code"},
};

const CodeSetText* codeSet(const std::string& scene, const std::string& object) {
    for (const CodeSetText& c : kCodeSetTexts)
        if (scene == c.scene && object == c.object) return &c;
    return nullptr;
}

// Decodes UTF-8 (the scene files are UTF-8; a broken sequence reads as one letter-free byte).
std::u32string codePoints(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || s.size() - i <= static_cast<size_t>(extra)) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// A letter of any script. Digits, spaces, punctuation and the symbols the screens use as pictures
// (◀ ▶ ▼ ♪ × — ・) are not: a text made of those alone reads the same in every language.
bool isLetter(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (c == U'×' || c == U'÷') return false;
    if (c >= 0xC0 && c < 0x2000) return true;  // Latin with accents, Greek, Cyrillic, ...
    // 0x2000-0x303F: punctuation, arrows, shapes, music signs, CJK punctuation. From 0x3040 on:
    // kana, CJK ideographs, Hangul; but not the katakana middle dot or full-width punctuation.
    return c >= 0x3040 && c != U'・' && !(c >= 0xFF00 && c <= 0xFF20);
}

bool hasLetter(const std::string& text) {
    const std::u32string cps = codePoints(text);
    return std::any_of(cps.begin(), cps.end(), isLetter);
}

// The runs of ASCII digits, in order: "Chalked on the boards: 2 9 5 8" gives 2, 9, 5, 8.
std::vector<std::string> digitRuns(const std::string& text) {
    std::vector<std::string> runs;
    std::string run;
    for (char ch : text + ' ') {
        if (ch >= '0' && ch <= '9') {
            run += ch;
        } else if (!run.empty()) {
            runs.push_back(run);
            run.clear();
        }
    }
    return runs;
}

struct TextObject {
    std::string scene, path;
    std::string text;
    const json* localizer = nullptr;
};

void collect(const std::string& scene, const json& objects, const std::string& parent, std::vector<TextObject>& out) {
    for (const json& o : objects) {
        const std::string path = parent + "/" + o.value("name", std::string("?"));
        const json* text = nullptr;
        const json* localizer = nullptr;
        static const json kNoComponents = json::array();
        for (const json& c : o.contains("components") ? o.at("components") : kNoComponents) {
            if (c.value("type", "") == "Text") text = &c;
            if (c.value("type", "") == "TextLocalizer") localizer = &c;
        }
        if (text) out.push_back({scene, path, text->value("text", ""), localizer});
        if (o.contains("children")) collect(scene, o["children"], path, out);
    }
}

std::string nameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

class ShippedTexts : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path dir = fs::path(KH_CONTENT_DIR) / "scenes";
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        ASSERT_FALSE(files.empty()) << "no scene files in " << dir;
        for (const fs::path& file : files) {
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            json& scene = scenes.emplace_back(json::parse(text.str(), nullptr, true, true));
            collect(file.filename().string(), scene.at("objects"), "", texts);
        }
    }

    std::vector<json> scenes;  // owns what texts points into
    std::vector<TextObject> texts;
};

TEST_F(ShippedTexts, EveryWordedTextHasAJapaneseAndAKoreanVersion) {
    for (const TextObject& t : texts) {
        if (!hasLetter(t.text) || codeSet(t.scene, nameOf(t.path))) continue;
        const std::string where = t.scene + ": " + t.path + " (\"" + t.text + "\")";
        if (!t.localizer) {
            ADD_FAILURE() << where << " has no TextLocalizer";
            continue;
        }
        EXPECT_NE(t.localizer->value("JapaneseText", ""), "") << where << " has no JapaneseText";
        EXPECT_NE(t.localizer->value("koreanText", ""), "") << where << " has no koreanText";
    }
}

TEST_F(ShippedTexts, TranslationsKeepEveryNumberInItsPlace) {
    for (const TextObject& t : texts) {
        if (!t.localizer) continue;
        const std::vector<std::string> english = digitRuns(t.text);
        for (const char* field : {"JapaneseText", "koreanText"}) {
            const std::string translation = t.localizer->value(field, "");
            EXPECT_EQ(digitRuns(translation), english) << t.scene << ": " << t.path << " " << field << " \""
                                                       << translation << "\" for \"" << t.text << "\"";
        }
    }
}

TEST_F(ShippedTexts, TextsTheCodeWritesAreNeverTranslated) {
    std::set<std::string> seen;
    for (const TextObject& t : texts) {
        const CodeSetText* c = codeSet(t.scene, nameOf(t.path));
        if (!c) continue;
        seen.insert(t.scene + ":" + c->object);
        EXPECT_TRUE(t.localizer == nullptr) << t.scene << ": " << t.path
                                            << " carries a TextLocalizer, but its text is " << c->why;
    }
    // The consent screen's caption must be there for the check above to mean anything.
    EXPECT_EQ(seen.count("gdpr.json:Caption"), 1u) << "gdpr.json has no Caption with a Text";
}

}  // namespace
