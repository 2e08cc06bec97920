#pragma once
// A small game screen for tests: the managers, both strips, the item bar with its frames and
// icons, and a record of the effect numbers played.

#include <string>
#include <vector>

#include "support/test_world.h"

namespace testing_support {

// The scene text: FlagManager, GdManager, AudioManager (16 clips), FadeManager, Moves, ItemWaku,
// IconShowDel, ItemIcon, ImageDel, MoveAboutItems, with objects PanelRooms, PanelItems (closed), Waku1..10,
// Item1..10, Icon3_1 and Kesi1.
std::string gameScreenJson();

class GameWorld : public TestWorld {
public:
    // `registerMore` adds test components beside the game's.
    explicit GameWorld(const std::function<void(eng::Registry&)>& registerMore = {});
    // Effect numbers played since the last call.
    std::vector<int> takeSounds();
    void call(const std::string& typeDotOperation);
    bool flag(int index);
    void setFlag(int index, bool value);

private:
    std::vector<int> sounds_;
};

}  // namespace testing_support
