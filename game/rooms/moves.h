#pragma once
// The game screen's moves between room views and item close-ups.
//
// The room views lie side by side, 2500 units apart, on the view strip (PanelRooms): view n
// (1 ... 120) sits at x = (n - 1) * 2500 and is shown with the strip at x = -(n - 1) * 2500.
// The item close-ups lie on the close-up strip (PanelItems), drawn over the views, the other way
// round: close-up i_j (item 1 ... 8, state 1 ... 3, and 4 for item 8) is number k = 3(i - 1) + (j - 1),
// sits at x = -k * 2500 and is shown with the strip at x = k * 2500. The strip's closed position is
// x = -2500, which puts the empty place at +2500 in view. Every move is an immediate jump.

#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Object;
class Registry;
}  // namespace eng

namespace game {

class Moves : public eng::Component {
public:
    static constexpr float kSpacing = 2500;
    static constexpr float kCloseUpsClosedX = -2500;

    eng::Ref<eng::Object> PanelRooms;
    eng::Ref<eng::Object> PanelItems;
    std::array<eng::Ref<eng::Object>, 10> Waku;  // Waku1 ... Waku10: the item bar's selection frames

    void showView(int n);
    void showCloseUp(int item, int state);
    // Progress save; a button of the game screen may be wired to it.
    void Save();

    static void registerType(eng::Registry& r);
};

// The strip positions, shared by everything that moves the strips.
float viewX(int view);
float closeUpX(int item, int state);

}  // namespace game
