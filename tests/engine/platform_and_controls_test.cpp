// Opening outside addresses, the settings file, the dropdown control, and the simulated ad network.

#include <gtest/gtest.h>

#include "engine/platform/countries.h"
#include "engine/platform/settings.h"
#include "engine/platform/simulated_ads.h"
#include <cmath>

#include "engine/ui/dropdown.h"
#include "support/test_world.h"

using testing_support::TestWorld;

namespace {

TEST(OpenUrl, OnlyWebAddressesAreOpenedOthersAreRefusedWithOneLine) {
    TestWorld t;
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/privacy", true}, {"http://example.org", true}, {"HTTPS://EXAMPLE.ORG", true},
        {"file:///etc/passwd", false},         {"javascript:alert(1)", false}, {"https://", false},
        {"https://example.org/a b", false},    {"xdg-open", false},            {"", false},
    };
    for (auto& [url, opens] : cases) {
        SCOPED_TRACE(url);
        t.app.opened.clear();
        t.log.clear();
        t.app.openUrl(url);
        EXPECT_EQ(t.app.opened.size(), opens ? 1u : 0u);
        EXPECT_EQ(t.log.lines().size(), opens ? 0u : 1u);
    }
}

TEST(SettingsFile, ReadsNamesAndStringsAndSaysWhereAnEntryIsWrong) {
    const std::vector<std::string> known = {"HintForumUrl", "TwitterPageUrl", "HintVideoUrl", "FacebookPageUrl", "A"};
    const eng::Settings s = eng::Settings::parse(R"({ // links
      "HintForumUrl": "https://example.org/hints", "TwitterPageUrl": "https://example.org/news"})", "settings.json", known);
    EXPECT_EQ(s.get("HintForumUrl"), "https://example.org/hints");
    EXPECT_EQ(s.missing({"TwitterPageUrl", "HintVideoUrl", "FacebookPageUrl"}), (std::vector<std::string>{"HintVideoUrl", "FacebookPageUrl"}));
    try {
        s.get("HintVideoUrl");
        ADD_FAILURE() << "no error for a missing setting";
    } catch (const eng::Error& e) {
        EXPECT_STREQ(e.what(), "setting 'HintVideoUrl' is not set");
    }
    const std::pair<std::string, std::string> bad[] = {
        {"{\n  \"HintForumUrl\": 3\n}", "settings.json:2:3: setting 'HintForumUrl' must be a string"},
        {"[\"https://example.org\"]", "settings.json: the settings must be one JSON object"},
        {"{\"A\": \"x\", \"A\": \"y\"}", "key \"A\" is given twice"},
        {"{\"A\": ", "settings.json:1:"},
        {"{\"A\": \"x\",\n \"HintForumURL\": \"https://example.org\"}", "settings.json:2:2: unknown setting 'HintForumURL'; the game reads no such setting"},
        {"{\"" + std::string(100, 'B') + "\": \"x\"}", "settings.json:1:2: unknown setting '" + std::string(64, 'B') + "...' (100 bytes)"},
        {"{\"HintForumUrl\": \"https://example.org/" + std::string(20 << 20, 'a') + "\"}",
         "settings.json:1:2: setting 'HintForumUrl' is 20971540 bytes long; a setting holds 4096 at most"},
    };
    for (auto& [text, expected] : bad) {
        SCOPED_TRACE(expected);
        try {
            eng::Settings::parse(text, "settings.json", known);
            ADD_FAILURE() << "no error for " << text.substr(0, 100);
        } catch (const eng::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

TEST(CountryTableFile, ReadsCodesNamesAndFlagPathsAndSaysWhereAnEntryIsWrong) {
    const eng::Countries c = eng::Countries::parse(R"({"countries": [{"code": "AD", "name": " Andorra"}, {"code": "ZW", "name": " Zimbabwe"}]})", "t.json", "/flags");
    ASSERT_EQ(c.size(), 2);
    EXPECT_EQ(c.at(1).name, " Zimbabwe");
    EXPECT_EQ(c.flagPicture(1), "/flags/zw.png");
    EXPECT_EQ(c.checkFlags(), "/flags: no flag pictures (install the Debian package iso-flags-png-320x240)");
    const std::pair<const char*, const char*> bad[] = {
        {"{\"countries\": [\n {\"code\": \"A\", \"name\": \" A\"}]}", "t.json:2:2: a country is"},
        {"{\"countries\": [\n {\"code\": \"AD\"}]}", "t.json:2:2: a country is"},
        {"[]", "t.json: a country table is"},
        {"{\"countries\": [\n {\"code\": \"AD\", \"name\": \" Andorra\"},\n {\"code\": \"FR\", \"name\": \" France\"},\n {\"code\": \"AD\", \"name\": \" Andorra\"}]}",
         "t.json:4:3: country 'AD' is given twice; the first is at t.json:2:3"},
    };
    for (const auto& [text, expected] : bad) {
        try {
            eng::Countries::parse(text, "t.json");
            ADD_FAILURE() << text;
        } catch (const eng::LoadError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(expected, 0), 0u) << e.what();
        }
    }
}

TEST(Dropdown, OpensAListPicksAnOptionAndTellsTheListener) {
    TestWorld t;
    t.load(R"({"objects":[
      {"name":"Caption","y":500,"w":600,"h":100,"components":[{"type":"Text"}]},
      {"name":"Country","y":600,"w":800,"h":110,"components":[{"type":"Dropdown","captionText":"Caption","visibleRows":4,"rowHeight":100,
        "options":[{"text":" Aland"},{"text":" Belgium"},{"text":" Chile"},{"text":" Denmark"},{"text":" Egypt"}]}]}]})");
    t.frames(1);
    auto* d = t.obj("Country").get<eng::Dropdown>();
    auto* caption = t.obj("Caption").get<eng::Text>();
    EXPECT_EQ(caption->text(), " Aland");
    std::vector<int> heard;
    d->setListener([&](int i) { heard.push_back(i); });

    const eng::Rect r = t.obj("Country").screenRect();
    t.tap(r.centreX(), r.centreY());
    ASSERT_TRUE(d->isOpen());
    // Five options in four rows: the first and last rows page; rows 1 and 2 show options 0 and 1.
    t.tap(r.centreX(), r.y + r.h + 100 * 2 + 50);
    EXPECT_FALSE(d->isOpen());
    EXPECT_EQ(d->value(), 1);
    EXPECT_EQ(caption->text(), " Belgium");

    t.tap(r.centreX(), r.centreY());
    t.tap(r.centreX(), r.y + r.h + 100 * 3 + 50);  // page down: options 2 and 3
    t.tap(r.centreX(), r.y + r.h + 100 * 3 + 50);  // and again: 3 and 4, the end
    t.tap(r.centreX(), r.y + r.h + 100 * 2 + 50);  // the last option
    EXPECT_EQ(d->value(), 4);
    t.tap(r.centreX(), r.centreY());
    t.tap(10, 10);  // outside the list: closes, nothing picked
    EXPECT_FALSE(d->isOpen());
    EXPECT_EQ(heard, (std::vector<int>{1, 4}));
    d->setValue(4);  // no change, no word
    EXPECT_EQ(heard.size(), 2u);
}

// A picker of `rows` options (" C0", " C1", ... with a picture each), ten rows 110 high, opened by a tap.
eng::Dropdown& openPicker(TestWorld& t, int rows) {
    std::string options;
    for (int i = 0; i < rows; ++i) options += std::string(i ? "," : "") + "{\"text\":\" C" + std::to_string(i) + "\",\"picture\":\"f" + std::to_string(i) + ".png\"}";
    t.load(R"({"objects":[{"name":"Caption","components":[{"type":"Text"}]},
      {"name":"Picker","y":700,"w":800,"h":110,"components":[{"type":"Dropdown","captionText":"Caption","visibleRows":10,"rowHeight":110,"options":[)" + options +
           "]}]}]}");
    t.frames(1);
    const eng::Rect r = t.obj("Picker").screenRect();
    t.tap(r.centreX(), r.centreY());
    return *t.obj("Picker").get<eng::Dropdown>();
}

// A long list: the rows follow the finger, a flick glides on, a tap that does not move picks, and
// only the rows on the list are drawn (so only their pictures are decoded).
TEST(Dropdown, ALongListScrollsUnderTheFingerAndATapPicks) {
    TestWorld t;
    eng::Dropdown& d = openPicker(t, 249);
    const eng::Rect r = t.obj("Picker").screenRect();
    ASSERT_TRUE(d.isOpen());
    auto pictures = [&] {
        int n = 0;
        for (auto& op : t.drawFrame().ops) n += op.kind == eng::RecordingCanvas::Op::Picture;
        return n;
    };
    EXPECT_EQ(pictures(), 8) << "ten rows, two of them the paging rows";

    const float listY = r.y + r.h + 110 * 5;
    t.world.press(r.centreX(), listY);  // press, drag up by three rows, let go
    for (int step = 1; step <= 6; ++step) {
        t.world.drag(r.centreX(), listY - 55.0f * static_cast<float>(step));
        t.frames(1);
    }
    EXPECT_NEAR(d.scroll(), 3, 0.01) << "the rows follow the finger";
    t.world.release();
    t.frames(30);
    EXPECT_GT(d.scroll(), 3.5) << "a flick glides on";
    EXPECT_TRUE(d.isOpen()) << "a drag picks nothing";
    EXPECT_EQ(d.value(), 0);

    const float at = d.scroll();
    t.frames(120);
    const float settled = d.scroll();
    EXPECT_GE(settled, at);
    // A tap on the third option row picks the option drawn there.
    const float firstTop = r.y + r.h + 110;
    const int under = static_cast<int>(std::floor(settled + (firstTop + 110 * 2 + 55 - firstTop) / 110));
    t.tap(r.centreX(), firstTop + 110 * 2 + 55);
    EXPECT_FALSE(d.isOpen());
    EXPECT_EQ(d.value(), under);
    EXPECT_EQ(t.obj("Caption").get<eng::Text>()->text(), " C" + std::to_string(under));
}

// Scrolled by a row and a half, the list has a row half out at each end: each is drawn, flag and
// name, and the paging row drawn after it covers what lies past the list's edge.
TEST(Dropdown, RowsHalfOutOfTheListAreDrawnAndTheirOverflowIsCovered) {
    TestWorld t;
    eng::Dropdown& d = openPicker(t, 40);
    const eng::Rect r = t.obj("Picker").screenRect();
    const float listY = r.y + r.h + 110 * 5;
    t.world.press(r.centreX(), listY);  // drag up by a row and a half, slowly, so it does not glide
    for (int step = 1; step <= 33; ++step) {
        t.world.drag(r.centreX(), listY - 5.0f * static_cast<float>(step));
        t.frames(1);
    }
    t.frames(5);
    t.world.release();
    t.frames(1);
    ASSERT_NEAR(d.scroll(), 1.5, 0.1) << "rows 1 and 9 each half in the list";

    const std::vector<eng::RecordingCanvas::Op> ops = t.drawFrame().ops;
    const float firstTop = r.y + r.h + 110, areaBottom = firstTop + 110 * 8;
    // Where an op of the kind and detail is, or ops.size() when the frame has none.
    auto at = [&](eng::RecordingCanvas::Op::Kind kind, const std::string& detail) {
        for (size_t i = 0; i < ops.size(); ++i)
            if (ops[i].kind == kind && ops[i].detail == detail) return i;
        return ops.size();
    };
    // The paging rows: the opaque fills over the list's first and last rows.
    size_t firstPager = ops.size();
    for (size_t i = 0; i < ops.size(); ++i)
        if (ops[i].kind == eng::RecordingCanvas::Op::FillRect && ops[i].rect.h == 110 &&
            (std::fabs(ops[i].rect.y - (firstTop - 110)) < 0.5f || std::fabs(ops[i].rect.y - areaBottom) < 0.5f)) {
            firstPager = i;
            break;
        }
    ASSERT_LT(firstPager, ops.size()) << "the paging rows are drawn";
    struct Case {
        const char* row;
        std::string flag, name;
    };
    const Case cases[] = {
        {.row = "the row half above the list", .flag = "f1.png", .name = " C1"},
        {.row = "the row half below the list", .flag = "f9.png", .name = " C9"},
        {.row = "a whole row", .flag = "f5.png", .name = " C5"},
    };
    for (const Case& c : cases) {
        const size_t flag = at(eng::RecordingCanvas::Op::Picture, c.flag), name = at(eng::RecordingCanvas::Op::Text, c.name);
        EXPECT_LT(flag, ops.size()) << c.row << ": its flag is drawn";
        EXPECT_LT(name, ops.size()) << c.row << ": its name is drawn";
        EXPECT_LT(flag, firstPager) << c.row << ": drawn before the paging rows, which cover its overflow";
        EXPECT_LT(name, firstPager) << c.row << ": drawn before the paging rows, which cover its overflow";
    }
    EXPECT_EQ(at(eng::RecordingCanvas::Op::Picture, "f0.png"), ops.size()) << "a row wholly above the list is not drawn";
    EXPECT_EQ(at(eng::RecordingCanvas::Op::Picture, "f10.png"), ops.size()) << "a row wholly below the list is not drawn";
}

}  // namespace

namespace {

// A game replaces its interstitial after each show: the network lets the destroyed one go, or a
// long play would keep (and pass by, every frame) each one ever made.
TEST(SimulatedAds, LetsADestroyedInterstitialGoOnceTheNextIsMade) {
    eng::SimulatedAds ads;
    const std::weak_ptr<eng::Interstitial> first = ads.createInterstitial("unit");
    first.lock()->destroy();
    const std::weak_ptr<eng::Interstitial> second = ads.createInterstitial("unit");
    EXPECT_TRUE(first.expired());
    EXPECT_FALSE(second.expired());
}

}  // namespace
