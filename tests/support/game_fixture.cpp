/*
 * Builds the text of a small game screen and a test world that loads it on construction. The text
 * is put together as a JSON tree in which component fields name the objects they use, then dumped
 * to a string for the scene loader. GameWorld registers the game's types first, starts listening
 * for sounds, and only then loads the screen. After that a test runs operations by name, reads or
 * sets flags, and collects the sounds played since it last asked.
 */
#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/register_game.h"
#include "game/sound/sounds.h"
#include "game/state/flag_manager.h"
#include "game/state/flags.h"

namespace testing_support {

std::string gameScreenJson() {
    using nlohmann::json;
    // One clip per entry of kNamed, in index order, with the number padded to two digits: 3 gives
    // sounds/se03.wav and 12 gives sounds/se12.wav.
    json clips = json::array();
    for (int i = 0; i < static_cast<int>(std::size(game::Sound::kNamed)); ++i) clips.push_back("sounds/se" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".wav");
    // A braced list of pairs that start with a string turns into a JSON object, so lists that must
    // stay arrays are spelled json::array.
    json bar = json::array(), moves = {{"type", "Moves"}, {"PanelRooms", "PanelRooms"}, {"PanelItems", "PanelItems"}};
    json itemWaku = {{"type", "ItemWaku"}, {"PanelItems", "PanelItems"}};
    json icons = {{"type", "IconShowDel"}};
    for (int k = 1; k <= game::kItemSlots; ++k) {
        const std::string n = std::to_string(k);
        // Slots sit 100 apart from x = -450, so slot 10 is at 450. The operation's number is
        // padded (ITEM01waku) while the object names are not (Waku1).
        json slot = {{"name", "Slot" + n}, {"x", -450 + (k - 1) * 100}, {"y", -850}, {"w", 100}, {"h", 100},
                     {"components", json::array({{{"type", "Button"}, {"onClick", json::array({"ItemWaku.ITEM" + std::string(k < 10 ? "0" : "") + n + "waku"})}}})},
                     {"children", json::array({{{"name", "Waku" + n}, {"w", 100}, {"h", 100}},
                                               {{"name", "Item" + n}, {"w", 80}, {"h", 80}, {"components", json::array({{{"type", "Image"}, {"raycastTarget", false}}})}}})}};
        // Index 1 is Item3, the second child above; reordering the children would hang Icon3_1
        // under the wrong one.
        if (k == 3) slot["children"][1]["children"] = json::array({{{"name", "Icon3_1"}}});
        bar.push_back(slot);
        moves["Waku" + n] = "Waku" + n;
        itemWaku["Waku" + n] = "Waku" + n;
        icons["Item" + n] = "Item" + n;
    }
    json objects = json::array({
        {{"name", "Managers"},
         {"components", json::array({{{"type", "FlagManager"}}, {{"type", "GdManager"}}, {{"type", "FadeManager"}}, {{"type", "AudioSource"}},
                                     {{"type", "AudioManager"}, {"Source_SE", "Managers"}, {"clip", clips}}})}},
        {{"name", "PanelRooms"}, {"children", json::array({{{"name", "Kesi1"}, {"x", 77500}}})}},
        {{"name", "PanelItems"}, {"x", -2500}},
        {{"name", "Bar"}, {"children", bar}},
        {{"name", "Game"}, {"components", json::array({moves, itemWaku, icons, {{"type", "ItemIcon"}, {"Icon3_1", "Icon3_1"}}, {{"type", "ImageDel"}, {"Kesi1", "Kesi1"}},
                                                          {{"type", "MoveAboutItems"}, {"PanelItems", "PanelItems"}}})}},
    });
    return json{{"objects", objects}}.dump();
}

GameWorld::GameWorld(const std::function<void(eng::Registry&)>& registerMore)
    : TestWorld([&](eng::Registry& r) {
          game::registerGame(r);
          if (registerMore) registerMore(r);
      }) {
    // Added before the load, so sounds from the first frame are recorded too. The detail must be a
    // number, or std::stoi throws.
    world.addEventListener([this](const std::string& kind, const std::string& detail) {
        if (kind == "sound") sounds_.push_back(std::stoi(detail));
    });
    load(gameScreenJson(), "room1");
    frames(1);
}

std::vector<int> GameWorld::takeSounds() { return std::exchange(sounds_, {}); }

// Splits at the first dot: "ItemWaku.ITEM01waku" runs ITEM01waku on the active ItemWaku. A failed
// ASSERT leaves this function only; the calling test carries on.
void GameWorld::call(const std::string& typeDotOperation) {
    const auto dot = typeDotOperation.find('.');
    const std::string type = typeDotOperation.substr(0, dot), op = typeDotOperation.substr(dot + 1);
    eng::Component* c = world.findActive(type);
    ASSERT_NE(c, nullptr) << type;
    const eng::OpSpec* spec = registry.find(type)->op(op);
    ASSERT_NE(spec, nullptr) << typeDotOperation;
    world.run({c, spec, {}, typeDotOperation});
}

// The game:: prefix is needed: a plain flag here would find this member instead.
bool GameWorld::flag(int index) { return game::flag(world, index); }
void GameWorld::setFlag(int index, bool value) { game::setFlag(world, index, value); }

}  // namespace testing_support
