// Scene files: loading by name, survivors, references, malformed files.

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "support/probe_test.h"
#include "support/temp_folder.h"

using testing_support::Probe;
using testing_support::TestWorld;

namespace {

class SceneTest : public testing_support::ProbeTest {
protected:
    void SetUp() override {
        ProbeTest::SetUp();
        t.world.setContentDir(dir.str());
    }
    void write(const std::string& name, const std::string& text) { dir.writeScene(name, text); }

    testing_support::TempFolder dir{"kh-scenes"};
};

TEST_F(SceneTest, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsSurvivors) {
    write("one", R"({"objects":[{"name":"Keeper","components":[{"type":"Probe","label":"k"}]},
                                {"name":"Local","components":[{"type":"Probe","label":"l"}]}]})");
    write("two", R"({"objects":[{"name":"Fresh","components":[{"type":"Probe","label":"f"}]}]})");
    ASSERT_TRUE(t.world.loadSceneNow("one"));
    t.world.keepAcrossLoads(t.obj("Keeper"));
    eng::Ref<eng::Object> local = &t.obj("Local");
    t.frames(1);
    journal.clear();

    t.world.loadScene("two");
    EXPECT_EQ(t.world.sceneName(), "one");  // not yet
    t.frames(1);
    EXPECT_EQ(t.world.sceneName(), "two");
    EXPECT_FALSE(local);
    EXPECT_NE(t.world.find("Keeper"), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"k.update", "l.update", "l.destroy", "f.awake"}));
    journal.clear();
    t.frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"f.start", "k.update", "f.update"}));
}

TEST_F(SceneTest, ReferencesResolveToTheNewSceneFirstThenSurvivors) {
    t.load(R"({"objects":[{"name":"Shared"}]})", "first");
    t.world.keepAcrossLoads(t.obj("Shared"));
    t.load(R"({"objects":[
        {"name":"Strip","children":[{"name":"View","x":2500}]},
        {"name":"P","components":[{"type":"Probe","target":"Strip/View"}]},
        {"name":"Q","components":[{"type":"Probe","target":"Shared"}]}]})");
    EXPECT_EQ(t.obj("P").get<Probe>()->target.get(), &t.obj("View"));
    EXPECT_EQ(t.obj("Q").get<Probe>()->target.get(), &t.obj("Shared"));
    EXPECT_EQ(t.obj("View").worldPosition().x, 2500);
}

TEST_F(SceneTest, AMissingSceneKeepsTheCurrentOne) {
    t.load(R"({"objects":[{"name":"Here"}]})", "here");
    t.world.loadScene("nowhere");
    t.world.loadScene("../escape");
    t.frames(1);
    EXPECT_EQ(t.world.sceneName(), "here");
    ASSERT_EQ(t.log.lines().size(), 2u);
    EXPECT_NE(t.log.lines()[0].find("scenes/nowhere.json: no such scene file"), std::string::npos);
    EXPECT_NE(t.log.lines()[1].find("not a scene name"), std::string::npos);
}

// Each malformed file gives one error line that names the file and the place, and the scene in
// play stays as it was.
TEST_F(SceneTest, MalformedFilesGiveOneLineNamingFileAndPlace) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"{\"objects\": [\n  {\"name\": \"A\",}\n]}", "bad.json:2:"},
        {"{\"objects\": [\n  {\"name\": \"A\", \"x\": 1, \"x\": 2}\n]}", "bad.json:2:25: key \"x\" is given twice"},
        {"{\"objects\": [\n  {\"name\": \"A\", \"x\": \"left\"}\n]}", "bad.json:2:17: object 'A': \"x\" must be a number"},
        {"{\"objects\": [{\"name\": \"A\",\n  \"components\": [{\"type\": \"Nope\"}]}]}", "bad.json:2:19: object 'A': unknown component type 'Nope'"},
        {"{\"objects\": [{\"name\": \"A\",\n  \"components\": [{\"type\": \"Probe\", \"colour\": 1}]}]}", "bad.json:2:36: object 'A', Probe.colour: unknown field"},
        {"{\"objects\": [{\"name\": \"A\",\n  \"components\": [{\"type\": \"Probe\", \"label\": 3}]}]}", "object 'A', Probe.label: must be a string"},
        {"{\"objects\": [{\"name\": \"A\", \"components\": [\n {\"type\": \"Button\", \"onClick\": [\"Probe.Jump\"]}]}]}", "object 'A', Button.onClick: Probe has no operation 'Jump'"},
        {"{\"objects\": [{\"name\": \"A\", \"components\": [\n {\"type\": \"Button\", \"onClick\": [\"Probe.Ping\"]}]}]}", "no Probe component in the scene for 'Probe.Ping'"},
        {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Probe\", \"target\": \"Ghost\"}]}]}", "Probe.target: names no object: 'Ghost'"},
        {"{\"objects\": [{\"name\": \"A\", \"size\": 3}]}", "object 'A': unknown key \"size\""},
        {"[1, 2]", "bad.json: a scene file must be a JSON object"},
        {"", "bad.json:1:1:"},
        // Limits: nothing wraps, overflows or recurses without bound.
        {"{\"objects\": [{\"name\": \"A\", \"x\": 1e39}]}", "object 'A': \"x\" is too large a number"},
        {"{\"objects\": [{\"name\": \"A\", \"x\": 1e999}]}", "bad.json:1:"},
        {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Text\", \"fontSize\": 4294967344}]}]}",
         "Text.fontSize: must be a whole number from -2147483648 to 2147483647"},
        {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Text\", \"fontSize\": 100000}]}]}", "Text.fontSize: must be from 1 to 400"},
    };
    std::string deepObjects = "{\"name\": \"L\"}", deepJson = "1";
    for (int i = 0; i < 70; ++i) deepObjects = "{\"name\": \"L\", \"children\": [" + deepObjects + "]}";
    for (int i = 0; i < 20000; ++i) deepJson = "[" + deepJson + "]";
    const std::string longText = "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Text\", \"text\": \"" + std::string(5000, 'a') + "\"}]}]}";
    const std::string generated[][2] = {
        {"{\"objects\": [" + deepObjects + "]}", "objects are nested deeper than 64 levels"},
        {"{\"objects\": " + deepJson + "}", "nested deeper than 256 levels"},
        {longText, "Text.text: is 5000 bytes long; a Text holds 4096 at most"},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    for (auto& [text, expected] : generated) all.push_back({text.c_str(), expected.c_str()});
    write("good", R"({"objects":[{"name":"Good"}]})");
    ASSERT_TRUE(t.world.loadSceneNow("good"));
    for (const Case& c : all) {
        SCOPED_TRACE(c.text);
        t.log.clear();
        write("bad", c.text);
        EXPECT_FALSE(t.world.loadSceneNow("bad"));
        ASSERT_EQ(t.log.lines().size(), 1u);
        EXPECT_NE(t.log.lines()[0].find(c.expected), std::string::npos) << t.log.lines()[0];
        EXPECT_NE(t.log.lines()[0].find("scenes/bad.json"), std::string::npos);
        EXPECT_EQ(t.world.sceneName(), "good");
        EXPECT_NE(t.world.find("Good"), nullptr);
    }
}

TEST_F(SceneTest, CommentsAreAllowedAndBindingsCanPassValues) {
    t.load(R"({ // the test room
      "objects":[{"name":"A","components":[
        {"type":"Probe"}, /* a button */
        {"type":"Button","onClick":["Probe.Ping", {"call":"Probe.Ping","object":"A"}]}]}]})");
    auto* b = t.obj("A").get<eng::Button>();
    ASSERT_EQ(b->onClick.size(), 2u);
    EXPECT_EQ(b->onClick[1].label, "Probe.Ping");
}

}  // namespace
