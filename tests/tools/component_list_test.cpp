// content/COMPONENTS.md's writer: which names become one family line, the kind and line each
// field form keeps, and the line a stale file is caught at.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/ui/builtins.h"
#include "engine/ui/image.h"
#include "game/register_game.h"
#include "tools/components/component_list.h"

namespace {

// Keeps just the text of each run, in order, so a whole result can be compared with a plain list
// of strings.
std::vector<std::string> shown(const std::vector<tools::NameRun>& runs) {
    std::vector<std::string> out;
    for (const auto& r : runs) out.push_back(r.shown);
    return out;
}

// The names go in as listed; the expected lines are in the order the writer gives them, which need
// not be the same.
struct RunCase {
    const char* what;
    std::vector<std::string> names;
    std::vector<std::string> expected;
};

// A family needs at least three numbers in a row, so PushBotton1 and PushBotton2 stay apart, and
// STAGE003 to STAGE099 is a gap that starts a new one. Waku9 runs on into Waku10 because neither
// is padded, but T2 does not run on into T03, where the padding changes. In Item1get1no04 the 04
// is the same throughout, so the first number is the one that counts.
TEST(ComponentList, NumberedFamiliesBecomeOneLineWithTheirRange) {
    const RunCase cases[] = {
        {.what = "zero-padded, across a change of hundreds",
         .names = {"STAGE001", "STAGE002", "STAGE003", "STAGE099", "STAGE100", "STAGE101", "Save"},
         .expected = {"STAGE001 … STAGE003", "STAGE099 … STAGE101", "Save"}},
        {.what = "unpadded past ten, sorted by number", .names = {"Waku1", "Waku10", "Waku2", "Waku3", "Waku4", "Waku5", "Waku6", "Waku7", "Waku8", "Waku9"}, .expected = {"Waku1 … Waku10"}},
        {.what = "two in a row stay whole", .names = {"PushBotton1", "PushBotton2", "AnswerButton"}, .expected = {"AnswerButton", "PushBotton1", "PushBotton2"}},
        {.what = "a gap ends a family", .names = {"A1", "A2", "A3", "A5"}, .expected = {"A1 … A3", "A5"}},
        {.what = "a number before a suffix", .names = {"ITEM01waku", "ITEM02waku", "ITEM03waku", "ITEM_CLOSE"}, .expected = {"ITEM01waku … ITEM03waku", "ITEM_CLOSE"}},
        {.what = "an earlier number when the last is the same in all",
         .names = {"Item1get1no04", "Item2get1no04", "Item3get1no04", "Item1use1no04"},
         .expected = {"Item1get1no04 … Item3get1no04", "Item1use1no04"}},
        {.what = "padding runs on into numbers of the same width", .names = {"S08", "S09", "S10", "S11"}, .expected = {"S08 … S11"}},
        {.what = "widths that differ do not run on", .names = {"T1", "T2", "T03", "T04", "T05"}, .expected = {"T03 … T05", "T1", "T2"}},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(tools::nameRuns(c.names)), c.expected) << c.what;
}

TEST(ComponentList, FieldsOfAFamilyShareALineOnlyWhenTheirRowsAgree) {
    // The second argument tells whether two names' rows agree. Waku3 against Waku4 compares false
    // with true, so the family stops at 3 although the numbers run on.
    const auto runs = tools::nameRuns({"Waku1", "Waku2", "Waku3", "Waku4"}, [](const std::string& a, const std::string& b) { return (a == "Waku4") == (b == "Waku4"); });
    EXPECT_EQ(shown(runs), (std::vector<std::string>{"Waku1 … Waku3", "Waku4"}));
}

// Has a member for each field form the writer must describe: one reference, a list, a plain number
// and a numbered array. The operations do nothing, since only their registration is read.
class Lamp : public eng::Component {
public:
    eng::Ref<eng::Image> shade;
    std::vector<eng::Ref<eng::Object>> bulbs;
    float seconds = 0;
    // Registered as Part1 to Part3, one field for each element, which the writer then folds into a
    // single line.
    std::array<eng::Ref<eng::Object>, 3> Part;
    void light() {}
    void dim(float) {}
};

TEST(ComponentList, EveryFieldFormKeepsItsKindRequirementAndLine) {
    eng::Registry r;
    eng::Image::registerType(r);
    // A reading function says nothing about the kind of value it takes, so seconds names float and
    // is listed as a number, while bare names none and is listed as any.
    r.add<Lamp>("Lamp")
        .field("shade", &Lamp::shade, eng::Required, "the lampshade")
        .field("bulbs", &Lamp::bulbs, "what lights up")
        .numberedFields("Part", &Lamp::Part, "a part")
        .field<float>("seconds", std::function<void(Lamp&, const eng::Json&, eng::FieldContext&)>([](Lamp& l, const eng::Json& j, eng::FieldContext&) { l.seconds = j.get<float>(); }),
                      "how long it glows, in seconds | more")
        .field("bare", std::function<void(Lamp&, const eng::Json&, eng::FieldContext&)>([](Lamp&, const eng::Json&, eng::FieldContext&) {}))
        .op("Light", &Lamp::light)
        .opWithValue("Dim", &Lamp::dim);
    const std::string md = tools::componentsMarkdown(r);
    // The bar in the description of seconds must come out escaped, or it would end the table cell.
    // Dim is expected before Light although it is registered after it.
    const char* lines[] = {
        "| `shade` | object with Image | yes | the lampshade |",
        "| `bulbs` | list of object |  | what lights up |",
        "| `Part1 … Part3` | object |  | a part |",
        "| `seconds` | number |  | how long it glows, in seconds \\| more |",
        "| `bare` | any |  |  |",
        "Operations: `Dim` (takes the control's value), `Light`.",
    };
    // The added newline ties the match to the end of the line, so extra text after the last cell
    // fails.
    for (const char* line : lines) EXPECT_NE(md.find(std::string(line) + "\n"), std::string::npos) << line << "\nin\n" << md;
}

// A level maker reads every field's line in content/COMPONENTS.md: a field registered without
// one, or with its own reading rule and no kind, is named here.
TEST(ComponentList, EveryRegisteredFieldSaysWhatItIsAndWhatKind) {
    eng::Registry r;
    eng::registerBuiltins(r);
    game::registerGame(r);
    // Gathers each offender as Type.field instead of stopping at the first, so one failed run
    // names them all.
    std::vector<std::string> unsaid;
    for (const std::string& type : r.names())
        for (const auto& [field, doc] : r.find(type)->docs)
            if (doc.text.empty() || doc.kind == "any") unsaid.push_back(type + "." + field);
    EXPECT_EQ(unsaid, std::vector<std::string>{});
}

// Lines count from 1, and 0 means no difference. A file that ends early differs at the first line
// it lacks (3 here), and one that runs on differs at its first extra line (4).
TEST(ComponentList, AStaleFileIsCaughtAtItsFirstDifferingLine) {
    struct Case {
        const char* what;
        std::string committed;
        int line;
    };
    const std::string generated = "a\nb\nc\n";
    const Case cases[] = {
        {.what = "the same", .committed = "a\nb\nc\n", .line = 0},
        {.what = "a line changed", .committed = "a\nB\nc\n", .line = 2},
        {.what = "a line short", .committed = "a\nb\n", .line = 3},
        {.what = "a line more", .committed = "a\nb\nc\nd\n", .line = 4},
    };
    for (const auto& c : cases) EXPECT_EQ(tools::firstDifferingLine(c.committed, generated), c.line) << c.what;
}

}  // namespace
