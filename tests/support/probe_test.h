#pragma once
// The fixture of tests that read the Probe journal: a test world with Probe registered, whose
// journal is this test's own.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/probe.h"
#include "support/test_world.h"

namespace testing_support {

class ProbeTest : public ::testing::Test {
protected:
    void SetUp() override { Probe::journal = &journal; }
    void TearDown() override { Probe::journal = nullptr; }
    // The journal so far, emptied.
    std::vector<std::string> take() { return std::exchange(journal, {}); }
    // Loads the scene, runs its first frame and empties the journal of what starting it wrote.
    void start(const char* scene) {
        t.load(scene);
        t.frames(1);
        take();
    }

    std::vector<std::string> journal;
    TestWorld t{Probe::registerType};
};

}  // namespace testing_support
