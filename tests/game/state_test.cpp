// Progress and consent flags: their keys, save and load, one manager per run.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/register_game.h"
#include "game/rooms/moves.h"
#include "game/state/flag_manager.h"
#include "game/state/flag_names.h"
#include "game/state/flags.h"
#include "game/state/flag_store.h"
#include "game/state/gd_manager.h"
#include "support/failing_preferences.h"
#include "support/test_world.h"

using testing_support::TestWorld;

namespace {

const char* kManagers = R"({"objects":[
  {"name":"Managers","components":[{"type":"FlagManager"},{"type":"GdManager"}]},
  {"name":"PanelRooms"},{"name":"PanelItems"},
  {"name":"Game","components":[{"type":"Moves","PanelRooms":"PanelRooms","PanelItems":"PanelItems"}]}]})";

TEST(FlagKeys, AreZeroPaddedToThreeDigits) {
    const std::pair<int, const char*> progress[] = {{0, "flag000"}, {9, "flag009"}, {100, "flag100"}, {255, "flag255"}};
    for (auto& [i, key] : progress) EXPECT_EQ(game::progressKey(i), key);
    EXPECT_EQ(game::consentKey(0), "gd000");
    EXPECT_EQ(game::consentKey(1), "gd001");
}

class StateTest : public ::testing::Test {
protected:
    void SetUp() override { t.load(kManagers, "room1"); }
    game::FlagManager& flags() { return game::FlagManager::Instance(t.world); }
    TestWorld t{game::registerGame};
};

TEST_F(StateTest, SaveThenLoadRestoresEveryFlag) {
    for (int i : {0, 11, 15, 20, 78, 83, 110, 147, 255}) flags().set(i, true);
    t.world.run({t.obj("Game").get<game::Moves>(), t.registry.find("Moves")->op("Save"), {}, "Moves.Save"});
    for (int i = 0; i < 256; ++i) EXPECT_EQ(t.prefs.getInt(game::progressKey(i), -1), flags().get(i) ? 1 : 0) << i;

    flags().ResetFlags();
    game::loadProgress(t.world);
    for (int i : {0, 11, 15, 20, 78, 83, 110, 147, 255}) EXPECT_TRUE(flags().get(i)) << i;
    EXPECT_FALSE(flags().get(1));
    EXPECT_TRUE(t.log.lines().empty());
}

// The game writes only 0 and 1: anything else is damage, named in one line, and the flag starts as
// in a new game rather than as a guess.
TEST_F(StateTest, AStoredValueOtherThanZeroOrOneIsDamageAndTheFlagStartsAsNew) {
    for (const int damaged : {5, 2, -1, 256}) {
        SCOPED_TRACE(damaged);
        t.log.clear();
        t.prefs.setInt("flag083", 1);
        t.prefs.setInt("flag084", damaged);
        flags().flags.fill(true);
        game::loadProgress(t.world);
        EXPECT_TRUE(flags().get(83));
        EXPECT_FALSE(flags().get(84));
        ASSERT_EQ(t.log.lines().size(), 1u);
        EXPECT_NE(t.log.lines()[0].find("holds " + std::to_string(damaged) + " for flag084"), std::string::npos) << t.log.lines()[0];
    }
}

// A store that fell back to memory takes no progress save: the player is never told "Saved."
// for what will not outlive the run. Consent is still kept for the run.
TEST_F(StateTest, AProgressSaveIntoAStoreInMemoryIsRefused) {
    testing_support::FailingPreferences fallen(t.prefs);
    fallen.inMemory = "prefs.sqlite3: cannot be used now (database is locked)";
    t.platform.prefs = &fallen;
    flags().set(83, true);
    try {
        game::saveProgress(t.world);
        ADD_FAILURE() << "the save should have been refused";
    } catch (const eng::Error& e) {
        EXPECT_NE(std::string(e.what()).find("not saved"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("progress is not kept this run"), std::string::npos) << e.what();
    }
    EXPECT_EQ(fallen.writes, 0);
    game::setConsent(t.world, 1, true);
    game::saveConsent(t.world);
    EXPECT_EQ(t.prefs.getInt("gd001", -1), 1);
    t.platform.prefs = &t.prefs;
}

// A store that says the save failed after the save reached it (a sync that failed once the data
// was written): what it holds decides, and the save stands.
TEST_F(StateTest, ASaveReportedFailedThatReadsBackWholeStands) {
    testing_support::FailingPreferences failing(t.prefs);
    failing.failAfterCommit = true;
    t.platform.prefs = &failing;
    flags().set(83, true);
    EXPECT_NO_THROW(game::saveProgress(t.world));
    t.platform.prefs = &t.prefs;
    EXPECT_EQ(t.prefs.getInt("flag083", -1), 1);
    ASSERT_EQ(t.log.lines().size(), 1u);
    EXPECT_NE(t.log.lines()[0].find("reads back whole"), std::string::npos) << t.log.lines()[0];
}

TEST_F(StateTest, LoadFromAnEmptyStoreGivesAllFalse) {
    flags().flags.fill(true);
    game::loadProgress(t.world);
    for (bool f : flags().flags) EXPECT_FALSE(f);
}

TEST_F(StateTest, ConsentFlagsSaveAndLoadUnderTheirOwnKeys) {
    game::setConsent(t.world, 1, true);
    game::saveConsent(t.world);
    EXPECT_EQ(t.prefs.getInt("gd000", -1), 0);
    EXPECT_EQ(t.prefs.getInt("gd001", -1), 1);
    game::GdManager::Instance(t.world).ResetFlags();
    game::loadConsent(t.world);
    EXPECT_TRUE(game::consent(t.world, 1));
}

TEST_F(StateTest, ASaveThatFailsMidwayLeavesThePreviousSaveWhole) {
    flags().set(83, true);
    game::saveProgress(t.world);
    testing_support::FailingPreferences failing(t.prefs);
    failing.failOnWrite = 100;
    t.platform.prefs = &failing;
    flags().set(83, false);
    flags().set(200, true);
    EXPECT_THROW(game::saveProgress(t.world), eng::Error);
    t.platform.prefs = &t.prefs;
    EXPECT_EQ(t.prefs.getInt("flag083"), 1);  // written before the failure, rolled back
    EXPECT_EQ(t.prefs.getInt("flag200"), 0);  // after it, never written
}

TEST_F(StateTest, ADuplicateManagerRemovesItsWholeObjectAndTheFlagsInForceStay) {
    t.frames(1);
    flags().set(83, true);
    t.load(R"({"objects":[{"name":"Copy","components":[{"type":"FlagManager"},{"type":"GdManager"}]},
                          {"name":"Other"}]})", "room1");
    t.frames(1);
    EXPECT_EQ(t.world.find("Copy"), nullptr);
    EXPECT_NE(t.world.find("Managers"), nullptr);
    EXPECT_TRUE(game::flag(t.world, 83));
}

TEST_F(StateTest, OutOfRangeIndicesAbandonTheOperation) {
    EXPECT_THROW(flags().get(256), eng::Error);
    EXPECT_THROW(flags().set(-1, true), eng::Error);
    EXPECT_THROW(game::consent(t.world, 2), eng::Error);
}

TEST(NoManager, TheLookupLogsTheClassNameRunTogetherAndTheOperationStops) {
    TestWorld t{game::registerGame};
    t.load(R"({"objects":[{"name":"Strip"},{"name":"Game","components":[{"type":"Moves","PanelRooms":"Strip","PanelItems":"Strip"}]},
                          {"name":"SaveButton","components":[{"type":"Button","onClick":["Moves.Save"]}]}]})");
    t.tapObject("SaveButton");
    ASSERT_EQ(t.log.lines().size(), 1u);
    EXPECT_EQ(t.log.lines()[0], "Moves.Save: FlagManageris nothing");
    EXPECT_FALSE(t.prefs.hasKey("flag000"));
}

}  // namespace

// The names that the hint table and the debug overlay use: one name per flag, one flag per name, and
// the item bar's families named by their slot.
TEST(FlagNames, EachNameIsOneFlagAndEachFlagOneName) {
    std::set<std::string> names;
    std::set<int> indices;
    for (const game::FlagName& f : game::flagNames()) {
        EXPECT_TRUE(names.insert(f.name).second) << f.name;
        EXPECT_TRUE(indices.insert(f.index).second) << f.index;
        EXPECT_EQ(game::flagByName(f.name), f.index);
        EXPECT_EQ(game::nameOfFlag(f.index), f.name);
    }
    EXPECT_EQ(game::flagByName("Selected3"), game::Flag::selected(3));
    EXPECT_EQ(game::flagByName("Item7Used"), game::Flag::Item7Used);
    EXPECT_FALSE(game::flagByName("NoSuchFlag"));
    EXPECT_EQ(game::nameOfFlag(200), "");
}
