// Memory that runs out while a scene loads: a request too large for what is left is refused with
// std::bad_alloc. Whether it comes while the file is read, while its templates are expanded or
// while its objects are built, the scene is refused with one line naming the file, the scene in play
// stays, and no other exception leaves the load: not through the world, and not through the
// scene file that the content check and the room walk read.

#include <gtest/gtest.h>

#include "engine/core/error.h"
#include "engine/core/scene_builder.h"
#include "engine/core/scene_file.h"
#include "memory/failing_allocations.h"
#include "support/probe.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

namespace {

// Each scene below needs one allocation larger than this, and none of them more than a few.
constexpr std::size_t kRefusedOver = 1 << 20;

std::string templateDoublingATextTo(int levels) {
    std::string t = R"({"templates": {"D0": {"params": {"v": null}, "components": [{"type": "Text", "text": "{v}"}]})";
    for (int i = 1; i <= levels; ++i)
        t += ", \"D" + std::to_string(i) + "\": {\"params\": {\"v\": null}, \"use\": \"D" + std::to_string(i - 1) + "\", \"v\": \"{v}{v}\"}";
    return t + "}, \"objects\": [{\"use\": \"D" + std::to_string(levels) + "\", \"name\": \"A\", \"v\": \"ab\"}]}";
}

std::string buttonWithBindings(int count) {
    std::string calls;
    for (int i = 0; i < count; ++i) calls += std::string(i ? ", " : "") + "\"Probe.Ping\"";
    return R"({"objects": [{"name": "A", "components": [{"type": "Probe"}, {"type": "Button", "onClick": [)" + calls + "]}]}]}";
}

struct Case {
    const char* what;
    std::string text;
};

const Case kCases[] = {
    {.what = "reading: a text of 2 MiB in the file",
     .text = R"({"objects": [{"name": "A", "components": [{"type": "Text", "text": ")" + std::string(2 << 20, 'a') + "\"}]}]}"},
    {.what = "expanding: templates that double a text to 2 MiB, within what templates may make", .text = templateDoublingATextTo(20)},
    {.what = "building: 20,000 bindings on one button", .text = buttonWithBindings(20000)},
};

class SceneOutOfMemory : public ::testing::Test {
protected:
    void SetUp() override {
        dir.writeScene("good", R"({"objects": [{"name": "Good"}]})");
        t.world.setContentDir(dir.str());
        ASSERT_TRUE(t.world.loadSceneNow("good"));
    }
    void TearDown() override { testing_support::stopRefusing(); }

    testing_support::TempFolder dir{"kh-oom"};
    testing_support::TestWorld t{testing_support::Probe::registerType};
};

TEST_F(SceneOutOfMemory, TheSceneIsRefusedInOneLineAndTheOneInPlayStays) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        t.log.clear();
        testing_support::refuseAllocationsOver(kRefusedOver);
        const bool loaded = t.world.loadSceneText(c.text, "oom");
        const long refused = testing_support::allocationsRefused();
        testing_support::stopRefusing();
        EXPECT_GT(refused, 0);
        EXPECT_FALSE(loaded);
        ASSERT_EQ(t.log.lines().size(), 1u);
        EXPECT_EQ(t.log.lines()[0], dir.str() + "/scenes/oom.json: not enough memory to load it; it is refused");
        EXPECT_EQ(t.world.sceneName(), "good");
        EXPECT_NE(t.world.find("Good"), nullptr);
    }
}

// As the content check and the room walk read scenes: the file with its templates expanded, then built.
TEST_F(SceneOutOfMemory, ReadingAndBuildingThrowOnlyTheLoadErrorThatNamesTheFile) {
    const std::string file = dir.str() + "/scenes/oom.json", templates = eng::SceneFile::templatesDirFor(file);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::string refusedWith, escaped;
        testing_support::refuseAllocationsOver(kRefusedOver);
        try {
            const eng::SceneFile scene(c.text, file, templates);
            eng::SceneBuilder(t.world, scene, file).build();
        } catch (const eng::LoadError& e) {
            refusedWith = e.what();
        } catch (const std::exception& e) {
            escaped = e.what();
        }
        testing_support::stopRefusing();
        EXPECT_EQ(escaped, "");
        EXPECT_EQ(refusedWith, file + ": not enough memory to load it; it is refused");
    }
}

}  // namespace
