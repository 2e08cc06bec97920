/*
 * Turns test steps into world calls: tapObject looks the object up through obj() and taps its
 * centre, and tap() ends with a frame so the effects can be checked.
 */
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace testing_support {

void TestWorld::load(const std::string& json, const std::string& name) {
    ASSERT_TRUE(world.loadSceneText(json, name)) << (log.lines().empty() ? "" : log.lines().back());
}

void TestWorld::tap(float x, float y) {
    world.press(x, y);
    world.release();
    frames(1);
}

void TestWorld::tapObject(const std::string& path) {
    const eng::Rect r = obj(path).screenRect();
    tap(r.centreX(), r.centreY());
}

eng::Object& TestWorld::obj(const std::string& path) {
    eng::Object* o = world.find(path);
    // Throws because ASSERT macros work only in functions returning void, and this one returns a
    // reference.
    if (!o) throw std::runtime_error("test scene has no object " + path);
    return *o;
}

eng::RecordingCanvas TestWorld::drawFrame() {
    eng::RecordingCanvas canvas(world.canvasSize());
    world.draw(canvas);
    return canvas;
}

}  // namespace testing_support
