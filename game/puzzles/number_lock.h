#pragma once
// The number locks of the game screen: No04box1Answer ... No04box5Answer. Each is a row of
// kLocks (its component's name, wheels, highest digit, answer, condition, view) run by one class. A wheel's button turns
// it on by one (sound 3), back to 0 after the highest digit, and shows the digit's picture; the
// answer button opens the lock (sound 4, its view to the front) when every wheel shows its answer
// digit and the condition holds, and refuses otherwise (sound 5, nothing else changes). Opening
// writes no flag, so a lock opens again whenever its answer is entered while its condition holds.
// Wheels start at 0 each time the screen starts and are never saved.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "game/state/flags.h"

namespace eng {
class Object;
class Registry;
}  // namespace eng

namespace game {

struct LockRow {
    static constexpr int kNoFlag = -1;

    const char* type;            // the component's name, as scenes, buttons and tools spell it
    const char* answer;          // one digit per wheel, so also the number of wheels
    int highestDigit;            // a wheel past it goes back to 0
    int needsSet = kNoFlag;      // the progress condition: this flag set ...
    int needsClear = kNoFlag;    // ... and this one clear
    int view;                    // the view that opening brings to the front
    std::array<int, 2> clueViews{};  // the views where the code can be read (0: no more)

    constexpr int wheels() const { return static_cast<int>(std::string_view(answer).size()); }
    constexpr int digit(int wheel) const { return answer[wheel] - '0'; }
};

// Lock n is row n - 1. The answers agree with the clues drawn in the views.
inline constexpr std::array kLocks = std::to_array<LockRow>({
    {.type = "No04box1Answer", .answer = "417", .highestDigit = 8, .needsSet = Flag::Item4Used, .view = 12, .clueViews = {32}},     // the cupboard
    {.type = "No04box2Answer", .answer = "2958", .highestDigit = 9, .needsSet = Flag::Item7Used, .view = 16, .clueViews = {47}},    // the bookshelf
    {.type = "No04box3Answer", .answer = "936", .highestDigit = 9, .needsSet = Flag::View46Seen, .view = 24, .clueViews = {46}},    // the pot
    {.type = "No04box4Answer", .answer = "582", .highestDigit = 9, .needsSet = Flag::Item6Used, .needsClear = Flag::Item2Taken, .view = 39,
     .clueViews = {20}},                                                                                                             // the toolbox
    {.type = "No04box5Answer", .answer = "352", .highestDigit = 5, .needsClear = Flag::Item7Taken, .view = 41, .clueViews = {43}},  // the little box
});

// The lock (1 ... kLocks.size()) whose component is named `type`, or 0 when none is.
constexpr int lockNumberOf(std::string_view type) {
    for (size_t i = 0; i < kLocks.size(); ++i)
        if (type == kLocks[i].type) return static_cast<int>(i) + 1;
    return 0;
}

class NumberLock : public eng::Component {
public:
    static constexpr int NUMBER0 = 0;  // what a wheel goes back to; the row's highestDigit is its top

    eng::Ref<eng::Object> PanelRooms;
    std::vector<eng::Ref<eng::Image>> boxButton;  // one per wheel: the wheel's digit picture
    std::vector<std::string> boxPicture;          // the picture of digit d, for d = 0 ... highestDigit

    const LockRow& row() const { return row_; }

    void start() override;
    void assets(eng::AssetList& out) const override;  // every digit's picture
    void pushButton(int wheel);  // PushBotton1 ... PushBotton4, wheel from 0
    void AnswerButton();

protected:
    explicit NumberLock(const LockRow& row) : row_(row), buttonNumber(static_cast<size_t>(row.wheels()), NUMBER0) {}

private:
    void ChangeButtonNumber(int buttonNo);
    bool open() const;
    void showOpenedView();  // the lock's own copy of Moves.STAGE012 ... STAGE041

    const LockRow& row_;
    std::vector<int> buttonNumber;
};

// Lock n (from 1) as a type of its own, so the registry knows each under its name.
template <int N>
class No04boxAnswer : public NumberLock {
public:
    No04boxAnswer() : NumberLock(kLocks[N - 1]) {}
};

void registerNumberLocks(eng::Registry& r);

}  // namespace game
