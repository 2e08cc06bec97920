#pragma once
// The item bar's slot taps and selection frames, and the close-up viewer's close button.
// Slot k holds item k: held, selected and used up are its three flags (flags.h). At most one
// item is selected; slots 2 ... 10 click (sound 8) on select and deselect, slot 1 is silent.

#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/state/flags.h"

namespace eng {
class Object;
class Registry;
}  // namespace eng

namespace game {

class ItemWaku : public eng::Component {
public:
    std::array<eng::Ref<eng::Object>, kItemSlots> Waku;  // Waku1 ... Waku10
    eng::Ref<eng::Object> PanelItems;

    void start() override;
    void tapSlot(int k);  // ITEM01waku ... ITEM10waku
    void ITEM_CLOSE();

    static void registerType(eng::Registry& r);

private:
    void select(int k);    // ITEM01wakuON ... ITEM10wakuON
    void deselect(int k);  // ITEM01wakuOFF ... ITEM10wakuOFF
    void hideAllFrames();
    void clearSelection();
};

}  // namespace game
