// The world's count of object changes moves with what a reader of the objects would see differ
// (which are active, where they lie, their pictures, objects made and removed) and not with a
// colour or a change to the value already there: a reader that skips its objects while the count
// stands (the level solver) would otherwise miss a change, or never skip.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "support/test_world.h"

namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "Lamp", "x": 10, "y": 20, "w": 200, "h": 200, "components": [{"type": "Image", "picture": "pictures/lamp.png"}]}]})";

struct Change {
    const char* what;
    std::function<void(testing_support::TestWorld&)> make;
    bool counted;
};

TEST(ObjectsVersion, MovesWithEveryChangeOfAnObjectAndNotWithAColour) {
    const Change changes[] = {
        {.what = "hidden", .make = [](auto& t) { t.obj("Lamp").setActive(false); }, .counted = true},
        {.what = "moved", .make = [](auto& t) { t.obj("Lamp").setLocalPosition({30, 20, 0}); }, .counted = true},
        {.what = "another picture", .make = [](auto& t) { t.obj("Lamp").template get<eng::Image>()->setPicture("pictures/lamp_on.png"); },
         .counted = true},
        {.what = "an object made", .make = [](auto& t) { t.world.createObject("Shade"); }, .counted = true},
        {.what = "the scene loaded again", .make = [](auto& t) { t.load(kScene); }, .counted = true},
        {.what = "shown as it was", .make = [](auto& t) { t.obj("Lamp").setActive(true); }, .counted = false},
        {.what = "put where it was", .make = [](auto& t) { t.obj("Lamp").setLocalPosition({10, 20, 0}); }, .counted = false},
        {.what = "the same picture", .make = [](auto& t) { t.obj("Lamp").template get<eng::Image>()->setPicture("pictures/lamp.png"); },
         .counted = false},
        {.what = "another colour", .make = [](auto& t) { t.obj("Lamp").template get<eng::Image>()->setColor({1, 0, 0, 1}); }, .counted = false},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        testing_support::TestWorld t;
        t.load(kScene);
        t.frames(1);
        const auto objects = t.world.objectsVersion();
        c.make(t);
        EXPECT_EQ(t.world.objectsVersion() != objects, c.counted);
    }
}

TEST(ObjectsVersion, APictureChangeIsCountedOnTheImageToo) {
    testing_support::TestWorld t;
    t.load(kScene);
    eng::Image& image = *t.obj("Lamp").get<eng::Image>();
    const auto loaded = image.pictureChanges();
    EXPECT_GT(loaded, 0u) << "the picture the scene file gives counts as a change";
    image.setPicture("pictures/lamp.png");
    EXPECT_EQ(image.pictureChanges(), loaded);
    image.setPicture("pictures/lamp_on.png");
    EXPECT_EQ(image.pictureChanges(), loaded + 1);
}

}  // namespace
