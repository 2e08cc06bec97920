/*
 * Lets a test follow screen changes without the real content: each screen name leads to a
 * one-object scene in a temporary folder, and each "scene" event is logged with the game clock.
 */
#include "support/screen_fixture.h"

#include "game/game_settings.h"
#include "game/screens/links.h"

namespace testing_support {

// The member g has loaded its own screen before this body runs; the folder and listener count from
// here on.
ScreenTest::ScreenTest() {
    for (const char* name : {"boot", "gdpr", "title", "opening", "room1", "ending1"})
        content.writeScene(name, R"({"objects":[{"name":"StandIn"}]})");
    g.world.setContentDir(content.str());
    g.world.addEventListener([this](const std::string& kind, const std::string& detail) {
        if (kind == "scene") loads.push_back({detail, g.world.time()});
    });
    for (const std::string& name : game::requiredSettings()) g.settings.set(name, urlOf(name));
}

void ScreenTest::show(const std::string& json, const std::string& name) {
    // Clearing comes after the load, so what is recorded next is the test's own doing.
    g.load(json, name);
    loads.clear();
    g.takeSounds();
}

std::vector<std::string> ScreenTest::loadedScenes() const {
    std::vector<std::string> out;
    for (const Load& l : loads) out.push_back(l.scene);
    return out;
}

std::string ScreenTest::urlOf(const std::string& setting) { return "https://example.org/" + setting; }

}  // namespace testing_support
