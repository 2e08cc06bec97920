// The world's list of changed objects holds every object a reader of the objects would see differ
// (which are active, where they lie, their pictures) and says it cannot tell once objects were made
// or removed, and it leaves out a colour or a change to the value already there: a reader that
// reads again only the objects on it (the level solver) would otherwise miss a change, or read
// again what did not change.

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
    enum { Listed, NotListed, CannotTell } listed;
};

TEST(ObjectsChanged, ListsEveryObjectThatChangedAndNotAColour) {
    const Change changes[] = {
        {.what = "hidden", .make = [](auto& t) { t.obj("Lamp").setActive(false); }, .listed = Change::Listed},
        {.what = "moved", .make = [](auto& t) { t.obj("Lamp").setLocalPosition({30, 20, 0}); }, .listed = Change::Listed},
        {.what = "another picture", .make = [](auto& t) { t.obj("Lamp").template get<eng::Image>()->setPicture("pictures/lamp_on.png"); },
         .listed = Change::Listed},
        {.what = "an object made", .make = [](auto& t) { t.world.createObject("Shade"); }, .listed = Change::CannotTell},
        {.what = "the scene loaded again", .make = [](auto& t) { t.load(kScene); }, .listed = Change::CannotTell},
        {.what = "removed", .make = [](auto& t) { t.world.destroy(t.obj("Lamp")), t.frames(1); }, .listed = Change::CannotTell},
        {.what = "moved and hidden, listed once", .make = [](auto& t) { t.obj("Lamp").setLocalPosition({30, 20, 0}), t.obj("Lamp").setActive(false); },
         .listed = Change::Listed},
        {.what = "shown as it was", .make = [](auto& t) { t.obj("Lamp").setActive(true); }, .listed = Change::NotListed},
        {.what = "put where it was", .make = [](auto& t) { t.obj("Lamp").setLocalPosition({10, 20, 0}); }, .listed = Change::NotListed},
        {.what = "the same picture", .make = [](auto& t) { t.obj("Lamp").template get<eng::Image>()->setPicture("pictures/lamp.png"); },
         .listed = Change::NotListed},
        {.what = "another colour", .make = [](auto& t) { t.obj("Lamp").template get<eng::Image>()->setColor({1, 0, 0, 1}); }, .listed = Change::NotListed},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        testing_support::TestWorld t;
        t.load(kScene);
        t.frames(1);
        eng::Object& lamp = t.obj("Lamp");
        t.world.noteObjectChanges();
        c.make(t);
        const std::vector<eng::Object*>* changed = t.world.objectsChanged();
        if (c.listed == Change::CannotTell) {
            EXPECT_EQ(changed, nullptr);
            continue;
        }
        ASSERT_NE(changed, nullptr);
        EXPECT_EQ(*changed, c.listed == Change::Listed ? std::vector<eng::Object*>{&lamp} : std::vector<eng::Object*>{});
    }
}

TEST(ObjectsChanged, APictureChangeIsCountedOnTheImageToo) {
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
