#pragma once
// What a game tells the debug overlay about itself: its flag tables with the names of the flags in use,
// its sound names, and how to read and move what is in front. The debug overlay knows nothing else of
// the game; keyhole_overlay.cpp fills this in for Keyhole Hours.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class World;
}

namespace app {

struct OverlayFlagTable {
    std::string title;  // "Progress flags"
    int count = 0;      // flags 0 ... count-1
    struct Named {
        int index;
        std::string name;
    };
    std::vector<Named> inUse;  // the flags the game uses, in index order
    // Each returns an empty string when done, otherwise why not (no manager in this scene, ...).
    // `read` fills in all `count` values at once.
    std::function<std::string(eng::World&, std::vector<bool>& values)> read;
    std::function<std::string(eng::World&, int index, bool value)> set;
};

struct OverlayGame {
    std::vector<OverlayFlagTable> flagTables;
    // A sound effect's name by its number; empty for a number the game does not use.
    std::function<std::string(int number)> soundName;
    int views = 0;  // views 1 ... views can be jumped to
    // The view in front, or nothing when this scene has no views (or its strip rests between two).
    std::function<std::optional<int>(eng::World&)> viewInFront;
    // The close-up in front by name ("ITEM2_3"), or nothing when none is open.
    std::function<std::optional<std::string>(eng::World&)> closeUpInFront;
    // The item selected in the item bar, or nothing.
    std::function<std::optional<int>(eng::World&)> selectedItem;
    // Brings view n to the front; empty when done, otherwise why not.
    std::function<std::string(eng::World&, int view)> showView;
};

}  // namespace app
