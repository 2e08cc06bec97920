// The content check finds each kind of mistake in a scene made to hold it, at its file, line and
// object, and nothing in a scene without one.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/check/content_check.h"
#include "tools/check/contrast_rule.h"
#include "tools/check/frame_fit_rule.h"
#include "tools/pictures/drawn_pictures.h"

namespace {

struct Case {
    const char* scene;
    const char* kind;
    const char* object;
    int line;
    const char* says;
};

std::vector<tools::Finding> check(const std::string& scene) {
    tools::CheckOptions o;
    o.contentDir = KH_CHECK_FIXTURES;
    o.scenes = {scene};
    return tools::checkContent(o);
}

std::string all(const std::vector<tools::Finding>& fs) {
    std::string s;
    for (const auto& f : fs) s += "\n  " + f.line();
    return s;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.scene; }

class ContentCheckFinds : public testing::TestWithParam<Case> {};

TEST_P(ContentCheckFinds, TheMistakeAtItsFileLineAndObject) {
    const Case& c = GetParam();
    const auto found = check(c.scene);
    ASSERT_FALSE(found.empty()) << c.scene;
    const std::string file = std::string(KH_CHECK_FIXTURES) + "/scenes/" + c.scene + ".json:" + std::to_string(c.line) + ":";
    bool hit = false;
    for (const auto& f : found) {
        EXPECT_EQ(f.kind, c.kind) << "a finding of another kind: " << f.line();
        if (f.object == c.object && f.where.rfind(file, 0) == 0 && f.message.find(c.says) != std::string::npos) hit = true;
    }
    EXPECT_TRUE(hit) << "expected '" << c.says << "' for '" << c.object << "' at " << file << "; found:" << all(found);
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, ContentCheckFinds,
    testing::Values(
        Case{"unknown_type", "type", "Post", 3, "unknown component type 'Sprite'"},
        Case{"unknown_field", "field", "Sign", 2, "Image has no field 'colour'"},
        Case{"unknown_operation", "operation", "Play", 2, "AudioSource has no operation 'Plya'"},
        Case{"reference", "reference", "Play", 2, "bound to object 'Speaker', which is not in the scene"},
        Case{"missing_picture", "picture", "Photo", 2, "no such picture"},
        Case{"undecodable_picture", "picture", "Photo", 2, "cut_short.png: cut short: its IDAT chunk"},
        Case{"missing_sound", "sound", "Sound", 2, "no such sound"},
        Case{"undecodable_sound", "sound", "Sound", 2, "not_a_wave.wav: not a sound the game plays"},
        Case{"picture_outside", "picture", "Photo", 2, "pictures/quads.png: outside the content folder"},
        Case{"sound_outside", "sound", "Sound", 2, "sounds/tone.ogg: outside the content folder"},
        Case{"view_without_place", "view", "PanelRooms", 3, "view 3 is shown by 'ToView3' (Moves.STAGE003), but no child sits at x = 5000"},
        Case{"closed_place_taken", "view", "Stray", 5, "sits at x = 2500 of PanelItems, the place shown while no close-up is open"},
        Case{"small_button", "button", "Tiny", 2, "is 80 x 140, smaller than 100 x 100"},
        Case{"off_canvas", "button", "Edge", 2, "lies off the canvas"},
        Case{"covered_button", "button", "Under", 2, "is covered at its centre by 'Over'"},
        Case{"small_target", "target", "Latch", 3, "takes taps on 200 x 110, where there is room for 144 x 144"},
        Case{"crowded_targets", "target", "Left", 3, "takes taps 20 units from 'Right'"},
        Case{"faint_text", "readable", "Notice", 4, "reads at 1.8 : 1 against what is drawn behind it, under 4.5 : 1"},
        Case{"small_text", "readable", "Fine", 3, "is written 36 units high, under the 44"},
        Case{"untranslated", "language", "Farewell", 3, "'Goodbye' has no Korean version"},
        Case{"moved_number", "numbers", "Clue", 3, "Korean text '판자에 분필로: 2 9 8 5' has the numbers 2 9 8 5, the English 'Chalked on the boards: 2 9 5 8' has 2 9 5 8"},
        Case{"gdpr", "written", "Caption", 3, "carries a TextLocalizer, but the code writes this text (the picked country's name"},
        Case{"missing_glyph", "glyph", "Sign", 2, "no glyph for U+E000 in the English text"},
        Case{"overflow", "overflow", "Story", 2, "its box is 400 x 100"},
        Case{"frame_button_label", "overflow", "RainOffLabel", 6, "'Close window' at size 44 runs into the frame of 'RainOff' (pictures/framed_button.png): 29 past its right"},
        Case{"banner_strip", "banner", "Sign", 4, "a text in the bottom banner's strip (y 1750 to 1920), 60 units into it"},
        Case{"frame_dialog_text", "overflow", "QuitAskText", 4, "runs into the frame of 'QuitAskPanel' (pictures/framed_dialog.png): 17 past its left, 22 past its right"},
        Case{"unbreakable_code", "breaks", "Clue", 3, "'2 9 5 8 4 1 7 3 6' is 3"}),
    [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.scene); });

// The guidelines' own figures: mid grey #777 on white just misses 4.5 : 1, #767676 just makes it.
TEST(ContentCheck, MeasuresContrastAsTheAccessibilityGuidelinesDo) {
    struct Case {
        const char* a;
        const char* b;
        float ratio;
    };
    for (const Case& c : {Case{.a = "#000000", .b = "#ffffff", .ratio = 21.0f}, Case{.a = "#777777", .b = "#ffffff", .ratio = 4.48f},
                          Case{.a = "#ffffff", .b = "#767676", .ratio = 4.54f}, Case{.a = "#6e6a64", .b = "#6e6a64", .ratio = 1.0f}}) {
        eng::Color a, b;
        ASSERT_TRUE(eng::parseColor(c.a, a) && eng::parseColor(c.b, b));
        EXPECT_NEAR(tools::contrastRatio(a, b), c.ratio, 0.01f) << c.a << " on " << c.b;
    }
}

TEST(ContentCheck, FindsNothingInASceneWithoutMistakes) {
    const auto found = check("clean");
    EXPECT_TRUE(found.empty()) << all(found);
}

// Both window buttons' labels are found, each at its own line; laid out with room inside their
// frames (the dialog's question broken where it reads well), the same texts are not.
TEST(ContentCheck, TextsIntoTheirFramesAreEachFoundAndTextsInsideThemAreNot) {
    const auto found = check("frame_button_label");
    ASSERT_EQ(found.size(), 2u) << all(found);
    EXPECT_EQ(found[0].object, "RainOnLabel");
    EXPECT_NE(found[0].message.find("'Open window' at size 44 runs into the frame of 'RainOn'"), std::string::npos) << found[0].message;
    EXPECT_EQ(found[1].object, "RainOffLabel");
    const auto fits = check("frame_fits");
    EXPECT_TRUE(fits.empty()) << all(fits);
}

// The frame a picture's SVG marks is the inner edge of the marked rect's stroke; an SVG that marks
// none, or marks one with no size, has none.
TEST(FrameFitRule, ReadsTheInnerEdgeOfTheMarkedFrame) {
    struct Case {
        const char* svg;
        bool found;
        eng::Rect inside = {};
        const char* what;
    };
    const Case cases[] = {
        {.svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="340" height="110"><rect x="3" y="3" width="329" height="99"/><rect id="inner-frame" x="15" y="15" width="305" height="75" stroke-width="4"/></svg>)",
         .found = true, .inside = {17, 17, 301, 71}, .what = "a stroked frame: its stroke's inner edge"},
        {.svg = R"(<svg width="100" height="50"><rect id="inner-frame" x="10" y="5" width="80" height="40"/></svg>)",
         .found = true, .inside = {10, 5, 80, 40}, .what = "no stroke: the rect itself"},
        {.svg = R"(<svg width="100" height="50"><rect x="10" y="5" width="80" height="40"/></svg>)", .found = false, .what = "no frame marked"},
        {.svg = R"(<svg width="100" height="50"><rect id="inner-frame" x="10" y="5" width="4" height="40" stroke-width="6"/></svg>)",
         .found = false, .what = "a frame with nothing inside its stroke"},
        {.svg = R"(<rect id="inner-frame" x="10" y="5" width="80" height="40"/>)", .found = false, .what = "no svg element to size it by"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto frame = tools::readInnerFrame(c.svg);
        ASSERT_EQ(frame.has_value(), c.found);
        if (!frame) continue;
        EXPECT_EQ(frame->inside.x, c.inside.x);
        EXPECT_EQ(frame->inside.y, c.inside.y);
        EXPECT_EQ(frame->inside.w, c.inside.w);
        EXPECT_EQ(frame->inside.h, c.inside.h);
    }
}

TEST(ContentCheck, ReportsEveryUnknownNameOfAFileNotOnlyTheFirst) {
    const auto found = check("unknown_type");
    ASSERT_EQ(found.size(), 2u) << all(found);
    EXPECT_EQ(found[0].object, "Sign");
    EXPECT_EQ(found[1].object, "Post");
}

TEST(ContentCheck, JudgesAStripButtonWithItsOwnViewInFront) {
    // ToView3 sits in view 1 and is tappable there; the views and close-ups the game's rows show
    // are missing from this small strip, and are all the check reports.
    for (const auto& f : check("view_without_place")) {
        EXPECT_EQ(f.kind, "view") << f.line();
        EXPECT_TRUE(f.object == "PanelRooms" || f.object == "PanelItems") << f.line();
    }
}

}  // namespace

// The scenes show PNGs drawn from SVGs: a PNG that is missing, or that an edited SVG has left
// behind, is a finding; one drawn from the SVG as it stands is not.
TEST(ContentCheck, FindsADrawingBehindItsSource) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("kh_drawn_" + std::to_string(::getpid()));
    fs::create_directories(dir / "pictures");
    auto write = [&](const char* file, const std::string& text) { std::ofstream(dir / file, std::ios::binary) << text; };
    auto stale = [&] { return tools::staleDrawings(dir.string()); };
    write("pictures/a.svg", "<svg width='4' height='4'/>");
    ASSERT_EQ(stale().size(), 1u);
    EXPECT_EQ(stale()[0].second, "is not drawn from pictures/a.svg yet");
    write("pictures/a.png", "drawn");
    write(tools::kDrawnList, tools::contentHash((dir / "pictures/a.svg").string()) + " pictures/a.svg\n");
    EXPECT_TRUE(stale().empty());
    write("pictures/a.svg", "<svg width='4' height='4'><rect width='2' height='2'/></svg>");
    ASSERT_EQ(stale().size(), 1u);
    EXPECT_EQ(stale()[0].first, "pictures/a.png");
    EXPECT_EQ(stale()[0].second, "was drawn from an older pictures/a.svg");
    fs::remove_all(dir);
}

// The hint window's page holds every hint of the table in its turn, codes filled in: each must
// break into its lines there. Here lock 2's code is wider than the page, in every language.
TEST(ContentCheck, BreaksEveryHintInTheHintWindowsPage) {
    const auto found = check("hint_page");
    ASSERT_EQ(found.size(), 3u) << all(found);
    for (const auto& f : found) {
        EXPECT_EQ(f.kind, "breaks") << f.line();
        EXPECT_EQ(f.object, "Page") << f.line();
        EXPECT_EQ(f.where, std::string(KH_CHECK_FIXTURES) + "/hints.json:3:3") << f.line();
        EXPECT_NE(f.message.find("'2 9 5 8"), std::string::npos) << f.line();
    }
    EXPECT_NE(found[1].message.find("the Japanese hint 1 (step 'the case')"), std::string::npos) << found[1].line();
}

// The hints file is content too: a flag name that no flag has is found, with its place.
TEST(ContentCheck, FindsAHintsFileTheWindowCannotRead) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("kh_hints_" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "hints.json") << R"({"steps": [{"step": "x", "needs": ["Item9Taken"], "hints": [{"en": "a", "ja": "a", "ko": "a"}]}]})";
    tools::CheckOptions o;
    o.contentDir = dir.string();
    const auto found = tools::checkContent(o);
    ASSERT_EQ(found.size(), 1u) << all(found);
    EXPECT_EQ(found[0].kind, "hints");
    EXPECT_EQ(found[0].where, (dir / "hints.json").string() + ":1:26");
    EXPECT_EQ(found[0].message, "no flag is named 'Item9Taken'");
    fs::remove_all(dir);
}
