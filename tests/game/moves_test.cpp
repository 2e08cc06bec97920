// The view strip and the close-up strip: where each operation puts them.

#include <gtest/gtest.h>

#include "game/register_game.h"
#include "support/test_world.h"

using testing_support::TestWorld;

namespace {

TEST(Moves, ViewsAndCloseUpsJumpToTheirPositions) {
    TestWorld t{game::registerGame};
    // The view strip starts at y 40 and z 3 so that the comparison of the whole vector proves a
    // move also sets y and z to 0.
    t.load(R"({"objects":[
      {"name":"PanelRooms","y":40,"z":3},
      {"name":"PanelItems","x":-2500},
      {"name":"Game","components":[{"type":"Moves","PanelRooms":"PanelRooms","PanelItems":"PanelItems"}]}]})");
    const eng::TypeInfo& moves = *t.registry.find("Moves");
    auto call = [&](const std::string& op) { moves.op(op)->call(*t.world.findActive("Moves")); };

    // View n lies at -2500 * (n - 1): STAGE052 gives -2500 * 51 = -127500.
    const std::pair<const char*, float> views[] = {{"STAGE001", 0}, {"STAGE002", -2500}, {"STAGE052", -127500}, {"STAGE120", -297500}};
    for (auto& [op, x] : views) {
        call(op);
        EXPECT_EQ(t.obj("PanelRooms").localPosition(), (eng::Vec3{x, 0, 0})) << op;
        EXPECT_EQ(t.obj("PanelItems").localPosition().x, -2500) << "the close-up strip never moves with the views";
    }
    // Close-ups run to the positive side, three places to each item before the last: 2500 * (3 *
    // (item - 1) + part - 1). ITEM7_3 gives 2500 * 20 = 50000, and ITEM8_4 is the fourth part of
    // item 8, at 2500 * 24.
    const std::pair<const char*, float> closeUps[] = {{"ITEM1_1", 0}, {"ITEM2_3", 12500}, {"ITEM3_1", 15000}, {"ITEM7_3", 50000}, {"ITEM8_4", 60000}};
    for (auto& [op, x] : closeUps) {
        call(op);
        EXPECT_EQ(t.obj("PanelItems").localPosition(), (eng::Vec3{x, 0, 0})) << op;
        // Still where STAGE120, the last view above, left it.
        EXPECT_EQ(t.obj("PanelRooms").localPosition().x, -297500);
    }
    EXPECT_EQ(moves.op("ITEM9_1"), nullptr);
    EXPECT_EQ(moves.op("ITEM8_5"), nullptr);
    EXPECT_EQ(moves.op("STAGE121"), nullptr);
    EXPECT_NE(moves.op("ITEM8_4"), nullptr);
}

}  // namespace
