#pragma once
// The game screen's moves between room views and item close-ups, and every spot of the room.
//
// The room views lie side by side, 2500 units apart, on the view strip (PanelRooms): view n
// (1 ... 120) sits at x = (n - 1) * 2500 and is shown with the strip at x = -(n - 1) * 2500.
// The item close-ups lie on the close-up strip (PanelItems), drawn over the views, the other way
// round: close-up i_j (item 1 ... 8, state 1 ... 3, and 4 for item 8) is number k = 3(i - 1) + (j - 1),
// sits at x = -k * 2500 and is shown with the strip at x = k * 2500. The strip's closed position is
// x = -2500, which puts the empty place at +2500 in view. Every move is an immediate jump.
//
// Operations: STAGE001 ... STAGE120 and ITEM1_1 ... ITEM8_4 (here), the conditional moves
// (conditional_moves.cpp), the pickups, uses and the ending (item_actions.cpp), Save.

#include <array>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/state/flags.h"

namespace eng {
class Object;
class Registry;
}  // namespace eng

namespace game {

class Moves : public eng::Component {
public:
    static constexpr float kSpacing = 2500;
    static constexpr float kCloseUpsClosedX = -2500;
    static constexpr int kViews = 120;
    static constexpr int kBehindItem2Spot = 47;  // the view that item 2's spot opens on

    eng::Ref<eng::Object> PanelRooms;
    eng::Ref<eng::Object> PanelItems;
    std::array<eng::Ref<eng::Object>, kItemSlots> Waku;  // Waku1 ... Waku10: the item bar's selection frames

    void showView(int n);
    void showCloseUp(int item, int state);
    // Progress save; a button of the game screen may be wired to it.
    void Save();
    void Item2use1no04();
    void GameEnding1();

    static void registerType(eng::Registry& r);
};

// The strip positions, shared by everything that moves the strips.
float viewX(int view);
float closeUpX(int item, int state);
void showViewOn(eng::Object& roomStrip, int view);
void showCloseUpOn(eng::Object& closeUpStrip, int item, int state);

// Every close-up i_j with its operation name "ITEMi_j", in strip order: for the components that
// carry one positioning operation per close-up.
void forEachCloseUp(const std::function<void(const std::string& operation, int item, int state)>& fn);

}  // namespace game
