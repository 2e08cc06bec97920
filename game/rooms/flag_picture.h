#pragma once
// A thing in a view that looks different once something has happened: the stand with the music box
// on it, the hatch standing open, the panel lit. Beside an Image, FlagPicture shows `whenSet` while
// the named progress flag is set and the picture the scene gave the Image otherwise. With
// `coversWhenSet`, the picture is a cover: while the flag is set it takes the taps of what lies
// under it (a lock that no longer opens, drawn over by the emptied box), while clear it takes none.

#include <string>

#include "game/rooms/switched_picture.h"

namespace eng {
class Registry;
class Image;
}  // namespace eng

namespace game {

class FlagPicture : public SwitchedPicture {
public:
    int flag = -1;         // read from the flag's name (flag_names.h)
    std::string whenSet;   // the picture while the flag is set
    bool coversWhenSet = false;  // while set, take the taps of what lies under it; while clear, none

    void update() override;

    static void registerType(eng::Registry& r);

protected:
    const std::string& whileHolds() const override { return whenSet; }
};

}  // namespace game
