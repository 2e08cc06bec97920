#pragma once
// A game world whose content folder holds a stand-in for every screen, with the screen loads it
// has seen (name and the game clock when asked for) and the link settings filled in.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/game_fixture.h"
#include "support/temp_folder.h"

namespace testing_support {

class ScreenTest : public ::testing::Test {
protected:
    struct Load {
        std::string scene;
        double time;
    };

    ScreenTest();
    // Loads a screen from its text; the loads seen so far are forgotten.
    void show(const std::string& json, const std::string& name);
    std::vector<std::string> loadedScenes() const;
    // The address each link setting opens: "https://example.org/<setting>".
    static std::string urlOf(const std::string& setting);

    TempFolder content{"kh-screens"};
    GameWorld g;
    std::vector<Load> loads;
};

}  // namespace testing_support
