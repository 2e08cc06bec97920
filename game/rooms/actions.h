#pragma once
// What a tap on a spot of the game screen does, as data: a row names the Moves operation and lists
// its steps in the order they happen (flags, sounds, views, close-ups, frames). One function runs
// every row, so the order in a row is the order the player sees and hears.
//
// A row may need flags (all set, else `refused` runs instead) and may branch on one flag (`ifSet`
// runs instead of `steps` while it is set). Both tests are made before the first step.

#include <variant>
#include <vector>

namespace eng {
class Registry;
}

namespace game {

class Moves;

// The kinds of step, each with what it needs. Rows are written with the functions below them;
// a tool reading rows asks for a kind with std::get_if<ShowView>(&step).
struct SetFlag {
    int flag;
};
struct ClearFlag {
    int flag;
};
struct PlaySound {
    int number;  // a Sound:: number
};
struct ShowView {
    int view;  // 1 ... Moves::kViews
};
struct ShowCloseUp {
    int item, state;  // close-up item_state (moves.h)
};
struct HideFrame {
    int slot;  // the item bar's selection frame of slot 1 ... kItemSlots
};
using Step = std::variant<SetFlag, ClearFlag, PlaySound, ShowView, ShowCloseUp, HideFrame>;

constexpr Step set(int flag) { return SetFlag{flag}; }
constexpr Step clear(int flag) { return ClearFlag{flag}; }
constexpr Step sound(int number) { return PlaySound{number}; }
constexpr Step view(int n) { return ShowView{n}; }
constexpr Step closeUp(int item, int state) { return ShowCloseUp{item, state}; }
constexpr Step hideFrame(int slot) { return HideFrame{slot}; }

struct Action {
    static constexpr int kNoBranch = -1;

    const char* operation;
    std::vector<int> needs{};   // flags that must all be set for the action to happen
    int branch = kNoBranch;     // a flag that picks `ifSet` over `steps`
    std::vector<Step> steps{};  // what happens (while `branch`, if any, is clear)
    std::vector<Step> ifSet{};  // what happens instead while `branch` is set
    std::vector<Step> refused{};  // what happens when a flag of `needs` is clear
};

// Runs a row; a row with a step the game cannot take (a frame of no slot) does nothing and throws
// eng::Error naming the step.
void runAction(Moves& moves, const Action& action);
// Registers each row as an operation of Moves under its name. A row with a step the game cannot
// take stops the start-up, naming the row and the step.
void registerActions(eng::Registry& r, const std::vector<Action>& table);

}  // namespace game
