/*
 * Checks that a scene with one object loads and outlasts two frames of play.
 */
#include <gtest/gtest.h>

#include "support/test_world.h"

TEST(Smoke, LoadsAScene) {
    testing_support::TestWorld t;
    t.load(R"({"objects":[{"name":"A","components":[{"type":"Image","color":"#ff0000"}]}]})");
    t.frames(2);
    EXPECT_NE(t.world.find("A"), nullptr);
}
