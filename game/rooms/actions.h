#pragma once
// What a tap on a spot of the game screen does, as data: a row names the Moves operation and lists
// its steps in the order they happen (flags, sounds, views, close-ups, frames). One function runs
// every row, so the order in a row is the order the player sees and hears.
//
// A row may need flags (all set, else `refused` runs instead) and may branch on one flag (`ifSet`
// runs instead of `steps` while it is set). Both tests are made before the first step.

#include <vector>

namespace eng {
class Registry;
}

namespace game {

class Moves;

struct Step {
    enum class Kind { Set, Clear, Sound, View, CloseUp, HideFrame } kind;
    int a = 0;  // the flag, sound, view, item or slot
    int b = 0;  // a close-up's state
};

constexpr Step set(int flag) { return {Step::Kind::Set, flag}; }
constexpr Step clear(int flag) { return {Step::Kind::Clear, flag}; }
constexpr Step sound(int number) { return {Step::Kind::Sound, number}; }
constexpr Step view(int n) { return {Step::Kind::View, n}; }
constexpr Step closeUp(int item, int state) { return {Step::Kind::CloseUp, item, state}; }
constexpr Step hideFrame(int slot) { return {Step::Kind::HideFrame, slot}; }

struct Action {
    static constexpr int kNoBranch = -1;

    const char* operation;
    std::vector<int> needs{};   // flags that must all be set for the action to happen
    int branch = kNoBranch;     // a flag that picks `ifSet` over `steps`
    std::vector<Step> steps{};  // what happens (while `branch`, if any, is clear)
    std::vector<Step> ifSet{};  // what happens instead while `branch` is set
    std::vector<Step> refused{};  // what happens when a flag of `needs` is clear
};

void runAction(Moves& moves, const Action& action);
// Registers each row as an operation of Moves under its name.
void registerActions(eng::Registry& r, const std::vector<Action>& table);

}  // namespace game
