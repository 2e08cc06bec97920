// The flag and sound lists against the maps beside them (game/state/flag_map.md,
// game/sound/sound_numbers.md): every number in use has a row, every row is a number in use, and
// the examples in the text name the number the code gives.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/sound/sound_names.h"
#include "game/sound/sounds.h"
#include "game/state/flag_names.h"
#include "game/state/flags.h"

namespace {

const std::string kGameDir = KH_CONTENT_DIR "/../game";

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The numbers in the first column of a map's table: "| 83 |" is one, "| 78 … 86 |" a run.
std::set<int> numbersOfTable(const std::string& text) {
    std::set<int> numbers;
    const std::regex row(R"(^\| (\d+)(?: … (\d+))? \|)");
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, row)) continue;
        const int first = std::stoi(m[1]), last = m[2].matched ? std::stoi(m[2]) : first;
        for (int n = first; n <= last; ++n) numbers.insert(n);
    }
    return numbers;
}

// The numbers of `a` that `b` lacks, as "113 114", so a failure says which rows are wrong.
std::string lacking(const std::set<int>& a, const std::set<int>& b) {
    std::string out;
    for (int n : a)
        if (!b.count(n)) out += (out.empty() ? "" : " ") + std::to_string(n);
    return out;
}

void expectSameNumbers(const std::set<int>& inTable, const std::set<int>& inUse) {
    EXPECT_EQ(lacking(inUse, inTable), "") << "in use, without a row";
    EXPECT_EQ(lacking(inTable, inUse), "") << "a row, not in use";
}

// The examples of the text, "`Flag::Item5Taken` is 83", as (name, number).
std::vector<std::pair<std::string, int>> examples(const std::string& text, const std::string& space) {
    std::vector<std::pair<std::string, int>> found;
    const std::regex example("`" + space + R"(::(\w+)` is (\d+))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), example); it != std::sregex_iterator(); ++it)
        found.emplace_back((*it)[1], std::stoi((*it)[2]));
    return found;
}

TEST(NameTables, TheFlagMapHasARowForEveryFlagInUseAndNoOther) {
    const std::string map = readFile(kGameDir + "/state/flag_map.md");
    std::set<int> inUse;
    for (const game::FlagName& f : game::flagNames()) inUse.insert(f.index);
    expectSameNumbers(numbersOfTable(map), inUse);

    const auto named = examples(map, "Flag");
    ASSERT_FALSE(named.empty()) << "the map's text gives no example";
    for (const auto& [name, index] : named) EXPECT_EQ(game::flagByName(name), index) << name;
}

TEST(NameTables, TheSoundMapHasARowForEveryEffectAndEffectsAreNumberedInOrder) {
    const std::string map = readFile(kGameDir + "/sound/sound_numbers.md");
    std::set<int> inUse;
    for (size_t i = 0; i < std::size(game::Sound::kNamed); ++i) {
        EXPECT_EQ(game::Sound::kNamed[i].number, static_cast<int>(i)) << "the clip table is indexed by number";
        inUse.insert(game::Sound::kNamed[i].number);
    }
    expectSameNumbers(numbersOfTable(map), inUse);

    const auto named = examples(map, "Sound");
    ASSERT_FALSE(named.empty()) << "the map's text gives no example";
    for (const auto& [name, number] : named) EXPECT_EQ(game::nameOfSound(number), name) << number;
}

TEST(NameTables, EachSoundNameIsTheConstantItNames) {
    std::set<std::string> names;
    for (const game::Sound::NamedSound& s : game::Sound::kNamed) EXPECT_TRUE(names.insert(s.name).second) << s.name;
    EXPECT_EQ(game::nameOfSound(game::Sound::Click), "Click");
    EXPECT_EQ(game::nameOfSound(game::Sound::Item5Used), "Item5Used");
    EXPECT_EQ(game::nameOfSound(16), "");
}

}  // namespace
