#pragma once
// A test component that writes each hook it gets into a journal, and offers a few operations
// (for buttons, delayed calls and routines) that write there too.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/core/routine.h"

namespace testing_support {

class Probe : public eng::Component {
public:
    // The journal of the test that is running; each test sets it up in its fixture.
    static std::vector<std::string>* journal;
    std::string label = "probe";
    eng::Ref<eng::Object> target;

    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }
    void onDestroy() override { note("destroy"); }
    void ping() { note("ping"); }
    void fail() { throw eng::Error("probe failed on purpose"); }
    void failInTheLibrary() { std::vector<int>{}.at(1); }  // a standard exception, not an eng::Error
    void note(const std::string& what) {
        if (journal) journal->push_back(label + "." + what);
    }

    static void registerType(eng::Registry& r) {
        r.add<Probe>("Probe").field("label", &Probe::label).field("target", &Probe::target).op("Ping", &Probe::ping).op("Fail", &Probe::fail)
            .op("FailInTheLibrary", &Probe::failInTheLibrary);
    }
};

// Counts its steps and finishes after `steps` of them.
class CountingRoutine : public eng::Routine {
public:
    CountingRoutine(int steps, int& counter) : left_(steps), counter_(counter) {}
    bool step() override {
        ++counter_;
        return --left_ <= 0;
    }

private:
    int left_;
    int& counter_;
};

}  // namespace testing_support
