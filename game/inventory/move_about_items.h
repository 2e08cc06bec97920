#pragma once
// The close-up viewer: OpenItem1 ... OpenItem8 bring the selected item's close-up over the room,
// and ITEM1_1 ... ITEM8_4 show an item's other pictures, on the same close-up strip that Moves
// moves (with the same positions). The item bar's close button closes it (ItemWaku::ITEM_CLOSE).

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Object;
class Registry;
}  // namespace eng

namespace game {

class MoveAboutItems : public eng::Component {
public:
    eng::Ref<eng::Object> PanelItems;

    // OpenItemN: close-up N_1 if item N is selected and taken; nothing otherwise, and never a sound.
    void openItem(int item);

    static void registerType(eng::Registry& r);

private:
    void openItem3();
};

}  // namespace game
