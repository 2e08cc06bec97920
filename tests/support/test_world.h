#pragma once
// A small headless world for tests: build a scene from a JSON string, tap, step frames at 1/60 s and
// read what was recorded (log lines, sounds, opened addresses, ad calls, draw calls).

#include <functional>
#include <string>

#include "engine/recording/recording_world.h"

namespace testing_support {

class TestWorld : public eng::RecordingWorld {
public:
    using eng::RecordingWorld::RecordingWorld;

    // Loads a scene given as JSON text (fails the test if it does not load).
    void load(const std::string& json, const std::string& name = "test");
    void tap(float x, float y);  // a press and its release, then one frame
    // Taps the centre of the named object's rectangle (then steps one frame).
    void tapObject(const std::string& path);
    eng::Object& obj(const std::string& path);
    eng::RecordingCanvas drawFrame();
};

}  // namespace testing_support
