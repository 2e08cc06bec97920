// The consent screen's decision: which countries are asked, what is stored when, and the quit
// confirmation.

#include <algorithm>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/platform/countries.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "game/consent/gdpr_system.h"
#include "game/state/gd_manager.h"
#include "support/screen_fixture.h"

namespace {

using testing_support::ScreenTest;

// Drives gdprSystem through the caption text it checks when Selectbutton is called. A name that is
// not exactly on the list stores its flags and leaves for the title; a listed one opens the
// dialog, and nothing is stored until Yes. No leads to a quit question that can be taken back. The
// later tests tie the check to its data: the shipped country table must hold each asked name once,
// and the picker must write the caption that the check reads.
const char* kConsent = R"({"objects":[
  {"name":"Caption","components":[{"type":"Text","text":" Andorra"}]},
  {"name":"Leaving","active":false},{"name":"QuitAsk","active":false},{"name":"Dialog","active":false},
  {"name":"Consent","components":[{"type":"gdprSystem","KUNI":"Caption","TANK":"Leaving","APPEND":"QuitAsk","GDAD":"Dialog"}]}]})";

class ConsentScreen : public ScreenTest {
protected:
    // Loads the scene anew each time, so panels shown for an earlier name start hidden again. The
    // caption is overwritten after the first frame, just before the check reads it.
    void pick(const std::string& name) {
        show(kConsent, "gdpr");
        g.frames(1);
        g.obj("Caption").get<eng::Text>()->setText(name);
        g.call("gdprSystem.Selectbutton");
    }
    bool shown(const char* name) { return g.obj(name).activeSelf(); }
    // The default of -1 tells a key that was never stored from a stored 0.
    int stored(const char* key) { return g.prefs.getInt(key, -1); }
};

TEST_F(ConsentScreen, ACountryOffTheListFinishesTheStepAtOnce) {
    // Near misses show that the whole string is compared: wrong case, no leading space, a cut-off
    // name, a trailing space and an empty caption all count as off the list.
    for (const char* name : {" Andorra", " Czechia", " france", "France", " Franc", " Germany ", ""}) {
        SCOPED_TRACE(std::string("'") + name + "'");
        // Starts from 0 so that the 1 expected below must come from this round and not from the
        // name before.
        g.prefs.setInt("gd000", 0);
        pick(name);
        EXPECT_TRUE(shown("Leaving"));
        EXPECT_FALSE(shown("Dialog"));
        EXPECT_EQ(stored("gd000"), 1);
        EXPECT_EQ(stored("gd001"), 0) << "both flags are stored together";
        // 182 frames are just over three seconds at 60 a second, enough for the title to load.
        g.frames(3 * 60 + 2);
        EXPECT_EQ(loadedScenes(), std::vector<std::string>{"title"});
    }
}

TEST_F(ConsentScreen, AListedCountryIsAskedAndAgreeingStoresBothFlags) {
    for (const char* name : {" United Kingdom of Great Britain", " Dominican Republic", " Czech Republic", " Iceland", " Luxembourg"}) {
        SCOPED_TRACE(name);
        g.prefs.setInt("gd000", 0);
        g.prefs.setInt("gd001", 0);
        // The consent held by the world is separate from the stored keys. Without this reset the
        // Yes given for the previous country would still be in force.
        game::setConsent(g.world, 0, false);
        game::setConsent(g.world, 1, false);
        pick(name);
        EXPECT_TRUE(shown("Dialog"));
        EXPECT_FALSE(shown("Leaving"));
        // Picking a listed country already changes consent 0 in the world, while the stored gd000
        // keeps its 0.
        EXPECT_TRUE(game::consent(g.world, 0));
        EXPECT_EQ(stored("gd000"), 0) << "not stored until the player answers";
        // The same wait that brings the title for an unlisted country must load nothing while the
        // dialog is unanswered.
        g.frames(3 * 60 + 2);
        EXPECT_TRUE(loads.empty());

        g.call("gdprSystem.YesButton");
        EXPECT_TRUE(shown("Leaving"));
        EXPECT_EQ(stored("gd000"), 1);
        EXPECT_EQ(stored("gd001"), 1);
        g.frames(3 * 60 + 2);
        EXPECT_EQ(loadedScenes(), std::vector<std::string>{"title"});
    }
}

TEST_F(ConsentScreen, DecliningAsksWhetherToQuitAndNoGoesBackToTheDialog) {
    pick(" Germany");
    g.call("gdprSystem.NoButton");
    EXPECT_TRUE(shown("QuitAsk"));
    g.call("gdprSystem.AppNo");
    EXPECT_FALSE(shown("QuitAsk"));
    EXPECT_TRUE(shown("Dialog"));
    g.device.lang = eng::Language::Japanese;
    g.call("gdprSystem.PrivacyPolicyPUSH");
    EXPECT_EQ(g.app.opened.back(), urlOf("PrivacyPolicyUrlJa"));
    // AppNo closed the quit question, so No has to be pressed again to bring it back before
    // AppYes.
    g.call("gdprSystem.NoButton");
    g.call("gdprSystem.AppYes");
    EXPECT_TRUE(g.app.quitRequested);
    EXPECT_FALSE(g.prefs.hasKey("gd000")) << "the next launch asks again";
    EXPECT_FALSE(game::consent(g.world, 1));
}

// The shipped table: the same 249 codes as ISO 3166-1 in Debian's iso-codes, in order; names with
// one leading space; the countries that are asked under exactly the names the check compares.
TEST(CountryTable, HoldsEveryIsoCodeInOrderWithItsNameAndFlag) {
    const eng::Countries table = eng::Countries::read(std::string(KH_CONTENT_DIR) + "/countries.json");
    std::ifstream iso("/usr/share/iso-codes/json/iso_3166-1.json");
    // Stops here when the file cannot be opened, since the parse below needs its contents.
    ASSERT_TRUE(iso) << "Debian's iso-codes is not installed";
    std::vector<std::string> isoCodes, ours;
    const nlohmann::json isoTable = nlohmann::json::parse(iso);
    for (const auto& e : isoTable["3166-1"]) isoCodes.push_back(e["alpha_2"].get<std::string>());
    // Only the ISO list is sorted. Ours keeps the order of the table, so the comparison also fails
    // when the right codes stand in the wrong order.
    std::sort(isoCodes.begin(), isoCodes.end());
    for (int i = 0; i < table.size(); ++i) ours.push_back(table.at(i).code);
    EXPECT_EQ(ours, isoCodes);
    // Must hold before the fixed index 248 below is used.
    ASSERT_EQ(table.size(), 249);
    EXPECT_EQ(table.at(0).code, "AD");
    EXPECT_EQ(table.at(248).code, "ZW");

    std::map<std::string, std::string> names;
    for (int i = 0; i < table.size(); ++i) {
        const std::string& name = table.at(i).name;
        EXPECT_TRUE(name.size() > 1 && name[0] == ' ' && name[1] != ' ') << table.at(i).code << ": '" << name << "'";
        names[table.at(i).code] = name;
    }
    // Two codes share this name, so a name does not always identify one country.
    EXPECT_EQ(names["CD"], " Congo");
    EXPECT_EQ(names["CG"], " Congo");
    EXPECT_EQ(names["GB"], " United Kingdom of Great Britain");
    EXPECT_EQ(names["CZ"], " Czech Republic");
    for (std::string_view asked : game::kConsentCountries) {
        // Zero matches would mean an asked name that no table entry can trigger; two would mean
        // that one name asks in two countries.
        int found = 0;
        for (auto& [code, name] : names) found += name == asked;
        EXPECT_EQ(found, 1) << "'" << asked << "'";
    }
    EXPECT_EQ(table.checkFlags(), "");
}

// The Dropdown and gdprSystem both name the Caption object: the first writes its text and the
// second reads it.
const char* kPicker = R"({"objects":[
  {"name":"Flag","components":[{"type":"Image"}]},{"name":"Name","components":[{"type":"Text"}]},
  {"name":"Caption","components":[{"type":"Text"}]},
  {"name":"Picker","w":600,"h":100,"components":[{"type":"Dropdown","captionText":"Caption"}]},
  {"name":"Leaving","active":false},{"name":"QuitAsk","active":false},{"name":"Dialog","active":false},
  {"name":"Consent","components":[{"type":"Example","Flag":"Flag","CountryName":"Name","CountryList":"Picker"},
     {"type":"gdprSystem","KUNI":"Caption","TANK":"Leaving","APPEND":"QuitAsk","GDAD":"Dialog"}]}]})";

TEST_F(ConsentScreen, ThePickerShowsTheFlagAndNameOfTheCountryPickedAndTheCaptionIsWhatIsChecked) {
    // Set before the scene is shown, so the picker is filled from this table. Flag pictures are
    // this folder plus the code in lower case: AD gives /flags/ad.png.
    g.countries = eng::Countries::read(std::string(KH_CONTENT_DIR) + "/countries.json", "/flags");
    g.device.lang = eng::Language::Japanese;
    show(kPicker, "gdpr");
    g.frames(1);
    auto& picker = *g.obj("Picker").get<eng::Dropdown>();
    EXPECT_EQ(picker.options.size(), 249u);
    EXPECT_EQ(g.obj("Caption").get<eng::Text>()->text(), " Andorra");
    EXPECT_EQ(g.obj("Name").get<eng::Text>()->text(), " Andorra, AD");
    EXPECT_EQ(g.obj("Flag").get<eng::Image>()->picture(), "/flags/ad.png");

    // Found by code, so the test does not depend on where GB stands. The picker lists the
    // countries in table order, so the table index is also its value.
    int gb = 0;
    while (g.countries.at(gb).code != "GB") ++gb;
    picker.setValue(gb);
    EXPECT_EQ(g.obj("Caption").get<eng::Text>()->text(), " United Kingdom of Great Britain");
    EXPECT_EQ(g.obj("Name").get<eng::Text>()->text(), " United Kingdom of Great Britain, GB");
    EXPECT_EQ(g.obj("Flag").get<eng::Image>()->picture(), "/flags/gb.png");
    g.call("gdprSystem.Selectbutton");
    EXPECT_TRUE(shown("Dialog")) << "the language of the device changes nothing of the check";
}

}  // namespace
