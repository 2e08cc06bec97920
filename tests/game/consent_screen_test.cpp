// The consent screen's decision: which countries are asked, what is stored when, and the quit
// confirmation.

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "game/state/gd_manager.h"
#include "support/screen_fixture.h"

namespace {

using testing_support::ScreenTest;

const char* kConsent = R"({"objects":[
  {"name":"Caption","components":[{"type":"Text","text":" Andorra"}]},
  {"name":"Leaving","active":false},{"name":"QuitAsk","active":false},{"name":"Dialog","active":false},
  {"name":"Consent","components":[{"type":"gdprSystem","KUNI":"Caption","TANK":"Leaving","APPEND":"QuitAsk","GDAD":"Dialog"}]}]})";

class ConsentScreen : public ScreenTest {
protected:
    void pick(const std::string& name) {
        show(kConsent, "gdpr");
        g.frames(1);
        g.obj("Caption").get<eng::Text>()->setText(name);
        g.call("gdprSystem.Selectbutton");
    }
    bool shown(const char* name) { return g.obj(name).activeSelf(); }
    int stored(const char* key) { return g.prefs.getInt(key, -1); }
};

TEST_F(ConsentScreen, ACountryOffTheListFinishesTheStepAtOnce) {
    for (const char* name : {" Andorra", " Czechia", " france", "France", " Franc", " Germany ", ""}) {
        SCOPED_TRACE(std::string("'") + name + "'");
        g.prefs.setInt("gd000", 0);
        pick(name);
        EXPECT_TRUE(shown("Leaving"));
        EXPECT_FALSE(shown("Dialog"));
        EXPECT_EQ(stored("gd000"), 1);
        EXPECT_EQ(stored("gd001"), 0) << "both flags are stored together";
        g.frames(3 * 60 + 2);
        EXPECT_EQ(loadedScenes(), std::vector<std::string>{"title"});
    }
}

TEST_F(ConsentScreen, AListedCountryIsAskedAndAgreeingStoresBothFlags) {
    for (const char* name : {" United Kingdom of Great Britain", " Dominican Republic", " Czech Republic", " Iceland", " Luxembourg"}) {
        SCOPED_TRACE(name);
        g.prefs.setInt("gd000", 0);
        g.prefs.setInt("gd001", 0);
        game::setConsent(g.world, 0, false);
        game::setConsent(g.world, 1, false);
        pick(name);
        EXPECT_TRUE(shown("Dialog"));
        EXPECT_FALSE(shown("Leaving"));
        EXPECT_TRUE(game::consent(g.world, 0));
        EXPECT_EQ(stored("gd000"), 0) << "not stored until the player answers";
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
    g.call("gdprSystem.NoButton");
    g.call("gdprSystem.AppYes");
    EXPECT_TRUE(g.app.quitRequested);
    EXPECT_FALSE(g.prefs.hasKey("gd000")) << "the next launch asks again";
    EXPECT_FALSE(game::consent(g.world, 1));
}

}  // namespace
