// Scene files: loading by name, survivors, references, templates, malformed files.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/probe_test.h"
#include "support/temp_folder.h"

using testing_support::Probe;
using testing_support::TestWorld;

namespace {

class SceneTest : public testing_support::ProbeTest {
protected:
    // The base SetUp goes first, and the folder is set before a test body runs, so that a load by
    // name in the body already finds what the test wrote.
    void SetUp() override {
        ProbeTest::SetUp();
        t.world.setContentDir(dir.str());
    }
    // The tests with a table of cases write "bad" again for each case, so a second write under one
    // name has to replace the first.
    void write(const std::string& name, const std::string& text) { dir.writeScene(name, text); }
    // A shared template file, scenes/templates/NAME.json.
    void writeTemplates(const std::string& name, const std::string& text) {
        // The subfolder has to exist before a file is put in it. The call also makes missing
        // parents, and does no harm when the folder is already there.
        std::filesystem::create_directories(dir.path() / "scenes" / "templates");
        dir.writeScene("templates/" + name, text);
    }

    testing_support::TempFolder dir{"kh-scenes"};
};

// A load asked for during play waits for the frame to finish: the old scene gets its last update,
// its objects are destroyed, and then the new ones awake. An object marked to be kept goes on
// without a second awake or start.
TEST_F(SceneTest, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsSurvivors) {
    write("one", R"({"objects":[{"name":"Keeper","components":[{"type":"Probe","label":"k"}]},
                                {"name":"Local","components":[{"type":"Probe","label":"l"}]}]})");
    write("two", R"({"objects":[{"name":"Fresh","components":[{"type":"Probe","label":"f"}]}]})");
    ASSERT_TRUE(t.world.loadSceneNow("one"));
    t.world.keepAcrossLoads(t.obj("Keeper"));
    // A Ref reads as empty once its object is destroyed, so it can be tested after the load, where
    // a plain pointer would dangle.
    eng::Ref<eng::Object> local = &t.obj("Local");
    // This frame takes the first scene's start calls out of the way, so the journal, once cleared,
    // holds just what the load causes.
    t.frames(1);
    journal.clear();

    t.world.loadScene("two");
    EXPECT_EQ(t.world.sceneName(), "one");  // not yet
    t.frames(1);
    EXPECT_EQ(t.world.sceneName(), "two");
    EXPECT_FALSE(local);
    EXPECT_NE(t.world.find("Keeper"), nullptr);
    // The old scene's updates come before the destroy, so the frame that asked for the load is
    // still played in full. Fresh is awake by now, but its start waits for the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"k.update", "l.update", "l.destroy", "f.awake"}));
    journal.clear();
    t.frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"f.start", "k.update", "f.update"}));
}

// The second scene has no object called Shared, so Q's target can only be the one kept from the
// first scene. P's target is a path, parent then child, inside the new scene.
TEST_F(SceneTest, ReferencesResolveToTheNewSceneFirstThenSurvivors) {
    t.load(R"({"objects":[{"name":"Shared"}]})", "first");
    t.world.keepAcrossLoads(t.obj("Shared"));
    t.load(R"({"objects":[
        {"name":"Strip","children":[{"name":"View","x":2500}]},
        {"name":"P","components":[{"type":"Probe","target":"Strip/View"}]},
        {"name":"Q","components":[{"type":"Probe","target":"Shared"}]}]})");
    EXPECT_EQ(t.obj("P").get<Probe>()->target.get(), &t.obj("View"));
    EXPECT_EQ(t.obj("Q").get<Probe>()->target.get(), &t.obj("Shared"));
    // Strip gives no x and so stays at 0, which leaves View's own 2500 as its world position.
    EXPECT_EQ(t.obj("View").worldPosition().x, 2500);
}

// Two requests are refused for different reasons: "nowhere" is a proper name without a file, while
// "../escape" is turned down as a name because it would lead out of the scenes folder. Both lines
// are logged, in the order of the calls.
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
    // expected is a piece of the error line, not the whole of it, so a case can pin the place, the
    // wording or both.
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
    // Both are built from the inside out. Seventy wraps give 71 nested objects, past the limit of
    // 64, and 20000 nested lists go far past the JSON limit of 256.
    std::string deepObjects = "{\"name\": \"L\"}", deepJson = "1";
    for (int i = 0; i < 70; ++i) deepObjects = "{\"name\": \"L\", \"children\": [" + deepObjects + "]}";
    for (int i = 0; i < 20000; ++i) deepJson = "[" + deepJson + "]";
    // The error must point at the first object over the limit. The list opens at column 13, the
    // first object stands at 14, and one object with its comma and space takes 15 characters, so
    // object 50001 is at 14 + 50000 * 15 = 750014.
    std::string manyObjects = "{\"name\": \"O\"}";
    for (int i = 1; i < 300000; ++i) manyObjects += ", {\"name\": \"O\"}";
    const std::string longText = "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Text\", \"text\": \"" + std::string(5000, 'a') + "\"}]}]}";
    const std::string generated[][2] = {
        {"{\"objects\": [" + deepObjects + "]}", "objects are nested deeper than 64 levels"},
        {"{\"objects\": " + deepJson + "}", "nested deeper than 256 levels"},
        {longText, "Text.text: is 5000 bytes long; a Text holds 4096 at most"},
        {"{\"objects\": [{\"name\": \"" + std::string(20 << 20, 'N') + "\"}]}", "bad.json:1:15: an object's name is 20971520 bytes long; a name holds 4096 at most"},
        {"{\"objects\": [" + manyObjects + "]}", "bad.json:1:750014: the scene has more than 50000 objects"},
    };
    // Case holds bare pointers, so generated must outlive this list. The loop below binds by
    // reference for the same reason: pointers into a copy would dangle after each turn.
    std::vector<Case> all(std::begin(cases), std::end(cases));
    for (auto& [text, expected] : generated) all.push_back({text.c_str(), expected.c_str()});
    // A scene must be in play first, or there would be nothing to show that a failed load leaves
    // the old one alone.
    write("good", R"({"objects":[{"name":"Good"}]})");
    ASSERT_TRUE(t.world.loadSceneNow("good"));
    for (const Case& c : all) {
        SCOPED_TRACE(c.text);
        // Cleared for each case, so that the count of one below speaks of this load alone.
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

// A binding may be a plain "Component.Operation" string or an object that also names the target.
// Both end up in onClick in file order, and the label is the call without the target's name.
TEST_F(SceneTest, CommentsAreAllowedAndBindingsCanPassValues) {
    t.load(R"({ // the test room
      "objects":[{"name":"A","components":[
        {"type":"Probe"}, /* a button */
        {"type":"Button","onClick":["Probe.Ping", {"call":"Probe.Ping","object":"A"}]}]}]})");
    auto* b = t.obj("A").get<eng::Button>();
    ASSERT_EQ(b->onClick.size(), 2u);
    EXPECT_EQ(b->onClick[1].label, "Probe.Ping");
}

// A shared button made of parameters, one made from it, and a scene's own template; each use one
// short line that gives the object's own keys, the parameters, and fields set by "set".
TEST_F(SceneTest, TemplatesBuildTheirObjectsWithTheUsesOverrides) {
    // A string that is just "{onClick}" or "{size}" stands for the value itself, be it a list or a
    // number, while "{text}!" is joined into a longer text. "{name}" and "{w}" take the object's
    // own keys, which need no entry in params.
    writeTemplates("parts", R"({"templates": {
      "LabelButton": {"params": {"onClick": null, "text": "OK", "size": 40}, "w": 300, "h": 100,
        "components": [{"type": "Image", "color": "#102030"}, {"type": "Button", "onClick": "{onClick}"}],
        "children": [{"name": "{name}Label", "w": "{w}", "components": [{"type": "Text", "text": "{text}!", "fontSize": "{size}"}]}]},
      "BackButton": {"use": "LabelButton", "y": -560, "text": "Back", "set": {"Image.color": "#00ff00"}}}})");
    // Marker carries its own name, so its use needs none. A "set" path walks through children by
    // name and ends in a component field, as in "GoLabel/Text.text", or in an object key, as in
    // "GoLabel/y".
    t.load(R"({"templates": {"Marker": {"name": "Marker", "components": [{"type": "Probe", "label": "m"}]}},
      "objects": [
        {"use": "Marker"},
        {"use": "BackButton", "name": "View6Back", "x": 5, "w": 360, "onClick": ["Probe.Ping"]},
        {"use": "LabelButton", "name": "Go", "size": 52, "onClick": [], "set": {"Image.color": "#ff0000", "GoLabel/Text.text": "Go", "GoLabel/y": 7},
         "components": [{"type": "Probe", "label": "extra"}], "children": [{"name": "Extra"}]}]})");

    eng::Object& back = t.obj("View6Back");
    // The nearest level that gives a key wins: x and w come from the use, y from BackButton, and h
    // from LabelButton, whose w of 300 is overridden.
    EXPECT_EQ(back.localPosition().x, 5);
    EXPECT_EQ(back.localPosition().y, -560);
    EXPECT_EQ(back.size().w, 360);
    EXPECT_EQ(back.size().h, 100);
    ASSERT_EQ(back.get<eng::Button>()->onClick.size(), 1u);
    EXPECT_EQ(back.get<eng::Button>()->onClick[0].label, "Probe.Ping");
    EXPECT_EQ(back.get<eng::Image>()->color.g, 1.0f);  // set by the template made from another
    eng::Object& backLabel = t.obj("View6Back/View6BackLabel");
    EXPECT_EQ(backLabel.size().w, 360);  // "{w}": the use's width
    EXPECT_EQ(backLabel.get<eng::Text>()->text(), "Back!");
    EXPECT_EQ(backLabel.get<eng::Text>()->fontSize(), 40);

    eng::Object& go = t.obj("Go");
    EXPECT_EQ(go.get<eng::Image>()->color.r, 1.0f);
    // The template's #102030 would leave some blue here, so 0 shows that the whole colour was
    // replaced.
    EXPECT_EQ(go.get<eng::Image>()->color.b, 0.0f);
    EXPECT_TRUE(go.get<eng::Button>()->onClick.empty());
    EXPECT_EQ(go.get<Probe>()->label, "extra");  // added after the template's components
    // Image and Button from the template, then the use's Probe. Children are added in the same
    // way: GoLabel first, then Extra.
    EXPECT_EQ(go.components().size(), 3u);
    ASSERT_EQ(go.children().size(), 2u);
    EXPECT_EQ(go.children()[1]->name(), "Extra");
    // "set" replaces the finished text, so neither the default "OK" nor the template's "!"
    // remains.
    EXPECT_EQ(t.obj("GoLabel").get<eng::Text>()->text(), "Go");
    EXPECT_EQ(t.obj("GoLabel").get<eng::Text>()->fontSize(), 52);
    EXPECT_EQ(t.obj("GoLabel").localPosition().y, 7);
    EXPECT_EQ(t.obj("Marker").get<Probe>()->label, "m");
}

// A fault at a use points at the use; a fault in a template at the use and at the template's line.
TEST_F(SceneTest, TemplateFaultsNameTheUseAndTheTemplatesLine) {
    writeTemplates("parts", "{\"templates\": {\n"
                            "  \"Box\": {\"params\": {\"size\": 40}, \"w\": 100,\n"
                            "    \"components\": [{\"type\": \"Text\", \"fontSize\": \"{size}\"}]},\n"
                            "  \"Bad\": {\"x\": \"left\"},\n"
                            "  \"Loop\": {\"children\": [{\"name\": \"In\", \"use\": \"Pool\"}]},\n"
                            "  \"Pool\": {\"use\": \"Loop\"}\n"
                            "}}");
    // A line that names both files is checked in two pieces, which leaves the text between them
    // open.
    struct Case {
        const char* objects;
        const char* expected;
        const char* alsoExpected = "";
    };
    const Case cases[] = {
        {R"({"use": "Crate", "name": "A"})", "bad.json:2:4: object 'A': unknown template 'Crate'"},
        {R"({"use": "Box", "name": "A", "colour": 1})", "bad.json:2:31: object 'A': template 'Box' has no parameter 'colour' (it takes size)"},
        {R"({"use": "Box", "name": "A", "size": "big"})", "bad.json:2:31: object 'A', Text.fontSize: must be a number"},
        {R"({"use": "Box", "name": "A", "size": 0})", "bad.json:2:31: object 'A', Text.fontSize: must be from 1 to"},
        {R"({"use": "Bad", "name": "A"})", "bad.json:2:3 (template 'Bad', ", "templates/parts.json:4:11): object 'A': \"x\" must be a number"},
        {R"({"use": "Loop", "name": "A"})", "object 'In': template 'Loop' uses itself (Loop -> Pool -> Loop)"},
        {R"({"use": "Box", "name": "A", "set": {"Label/Text.text": "x"}})", "bad.json:2:39: object 'A': \"set\" 'Label/Text.text': object 'A' has no child 'Label'"},
        {R"({"use": "Box", "name": "A", "set": {"Image.color": "#fff"}})", "object 'A' has no Image component"},
        {R"({"use": "Box", "name": "A", "set": {"Text.colour": "#fff"}})", "bad.json:2:39: object 'A', Text.colour: unknown field"},
        {R"({"use": "Box", "name": "A", "set": {"size": 3}})", "'size' is not an object key"},
        {R"({"use": 3, "name": "A"})", "object 'A': \"use\" must name a template"},
    };
    write("good", R"({"objects":[{"name":"Good"}]})");
    ASSERT_TRUE(t.world.loadSceneNow("good"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objects);
        t.log.clear();
        write("bad", std::string("{\"objects\": [\n  ") + c.objects + "\n]}");
        EXPECT_FALSE(t.world.loadSceneNow("bad"));
        ASSERT_EQ(t.log.lines().size(), 1u);
        EXPECT_NE(t.log.lines()[0].find(c.expected), std::string::npos) << t.log.lines()[0];
        EXPECT_NE(t.log.lines()[0].find(c.alsoExpected), std::string::npos) << t.log.lines()[0];
        EXPECT_EQ(t.world.sceneName(), "good");
    }
}

// Templates cannot get round the limits: nesting through them counts, and templates that use each
// other many times over stop at a bound instead of filling the memory.
TEST_F(SceneTest, TemplatesKeepTheLimits) {
    // One shared file holds a family of templates for each limit. Each family ends in a template
    // that uses no other, so what stops a load is the limit and not an unknown name.
    std::string chain = "{\"templates\": {";
    for (int i = 0; i < 70; ++i)
        chain += (i ? ", " : "") + std::string("\"T") + std::to_string(i) + "\": {\"children\": [{\"use\": \"T" + std::to_string(i + 1) + "\", \"name\": \"L\"}]}";
    chain += ", \"T70\": {}";
    // Ten of the next level in each level: ten million objects if nothing stopped them.
    for (int i = 0; i < 7; ++i) {
        // W0 to W6 have ten children each, so the tree is just eight levels deep and the nesting
        // limit cannot stop it; the count of objects has to.
        chain += ", \"W" + std::to_string(i) + "\": {\"children\": [";
        for (int k = 0; k < 10; ++k) chain += std::string(k ? ", " : "") + "{\"use\": \"W" + std::to_string(i + 1) + "\", \"name\": \"w\"}";
        chain += "]}";
    }
    chain += ", \"W7\": {}";
    // Each made from the next, deeper than any file needs.
    for (int i = 0; i < 300; ++i) chain += ", \"D" + std::to_string(i) + "\": {\"use\": \"D" + std::to_string(i + 1) + "\"}";
    // This chain makes a single object with no children, so it tests the limit on templates made
    // from one another, apart from the nesting of objects.
    chain += ", \"D300\": {}";
    // A parameter passed on twice at each of 40 levels: a text and a list of 2^40 times what the use
    // gives, if nothing stopped them before the memory was spent.
    chain += ", \"S0\": {\"params\": {\"v\": null}, \"components\": [{\"type\": \"Text\", \"text\": \"{v}\"}]}";
    chain += ", \"A0\": {\"params\": {\"v\": null}, \"components\": [{\"type\": \"Button\", \"onClick\": \"{v}\"}]}";
    // Each level hands the one below a doubled value. Starting from the two bytes "ab" at S40, S39
    // gets 4 and S38 gets 8, and S17 would be given 16 MiB, twice the limit.
    for (int i = 1; i <= 40; ++i) {
        const std::string level = std::to_string(i), below = std::to_string(i - 1);
        chain += ", \"S" + level + "\": {\"params\": {\"v\": null}, \"use\": \"S" + below + "\", \"v\": \"{v}{v}\"}";
        chain += ", \"A" + level + "\": {\"params\": {\"v\": null}, \"use\": \"A" + below + "\", \"v\": [\"{v}\", \"{v}\"]}";
    }
    chain += "}}";
    writeTemplates("deep", chain);
    write("good", R"({"objects":[{"name":"Good"}]})");
    ASSERT_TRUE(t.world.loadSceneNow("good"));
    struct Case {
        const char* text;
        const char* expected;
        const char* alsoExpected = "";
    };
    // Where the text breaks off after 'W, 'S or 'A, the level at which the bound is reached is
    // left open, so a change in how the work is counted need not break the test.
    const Case cases[] = {
        {R"({"objects": [{"use": "T0", "name": "Top"}]})", "objects are nested deeper than 64 levels"},
        {R"({"objects": [{"use": "W0", "name": "Top"}]})", "bad.json:1:14: object 'Top', template 'W", "': the templates here make more than 50000 JSON objects"},
        {R"({"objects": [{"use": "D0", "name": "Top"}]})", "object 'Top': templates go more than 256 deep in one another"},
        {R"({"objects": [{"use": "S40", "name": "Top", "v": "ab"}]})", "bad.json:1:14: object 'Top', template 'S", "': the templates here make more than 8 MiB of text"},
        {R"({"objects": [{"use": "A40", "name": "Top", "v": ["Probe.Ping"]}]})", "bad.json:1:14: object 'Top', template 'A",
         "': the templates here make more than 500000 values (list items and object members)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        t.log.clear();
        write("bad", c.text);
        EXPECT_FALSE(t.world.loadSceneNow("bad"));
        ASSERT_EQ(t.log.lines().size(), 1u);
        EXPECT_NE(t.log.lines()[0].find(c.expected), std::string::npos) << t.log.lines()[0];
        EXPECT_NE(t.log.lines()[0].find(c.alsoExpected), std::string::npos) << t.log.lines()[0];
        EXPECT_EQ(t.world.sceneName(), "good");
    }
}

}  // namespace
