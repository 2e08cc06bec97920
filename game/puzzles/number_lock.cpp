/*
 * Runs the number locks from their rows in kLocks. A wheel button advances one entry of
 * buttonNumber and changes that wheel's picture; the answer button compares the entries with the
 * row's digits, tests the row's flags, and shows the opened view or refuses. Registration makes
 * one type per row and measures the list fields against that row as they are read.
 */
#include "game/puzzles/number_lock.h"

#include <algorithm>
#include <utility>

#include "engine/core/asset_list.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "game/feedback/cue.h"
#include "game/rooms/moves.h"
#include "game/sound/audio_manager.h"
#include "game/sound/sounds.h"
#include "game/state/flag_manager.h"

namespace game {

namespace {

constexpr bool rowIsSound(const LockRow& row) {
    // A lock without wheels would have nothing to compare in open() and would open on its flags
    // alone.
    if (row.wheels() < 1) return false;
    for (int w = 0; w < row.wheels(); ++w)
        if (row.digit(w) < 0 || row.digit(w) > row.highestDigit) return false;
    return true;
}
// Stops the build on a bad row. With highestDigit 5, an answer such as 362 could not be entered,
// because the wheel goes from 5 to 0.
static_assert([] {
    for (const LockRow& row : kLocks)
        if (!rowIsSound(row)) return false;
    return true;
}(), "every answer digit lies on its wheel");

}  // namespace

// Overwrites the entries without resizing; the constructor fixed the length at one per wheel.
void NumberLock::start() { std::fill(buttonNumber.begin(), buttonNumber.end(), NUMBER0); }

void NumberLock::assets(eng::AssetList& out) const {
    for (const std::string& p : boxPicture) out.picture(p);
}

void NumberLock::pushButton(int wheel) {
    playSE(world(), Sound::LockWheel);
    ChangeButtonNumber(wheel);
}

void NumberLock::ChangeButtonNumber(int buttonNo) {
    int& value = buttonNumber.at(static_cast<size_t>(buttonNo));
    // With a highest digit of 5, a wheel at 4 goes to 5, and one at 5 reaches 6 and falls back to
    // 0. The value therefore always has an entry in boxPicture, which holds highestDigit + 1
    // pictures.
    if (++value > row_.highestDigit) value = NUMBER0;
    boxButton.at(static_cast<size_t>(buttonNo))->setPicture(boxPicture.at(static_cast<size_t>(value)));
}

bool NumberLock::open() const {
    for (int w = 0; w < row_.wheels(); ++w)
        if (buttonNumber[static_cast<size_t>(w)] != row_.digit(w)) return false;
    // kNoFlag is tested first so that -1 is never looked up as a flag. Lock 4 uses both
    // conditions: even the right code is refused once item 2 is taken.
    if (row_.needsSet != LockRow::kNoFlag && !flag(world(), row_.needsSet)) return false;
    if (row_.needsClear != LockRow::kNoFlag && flag(world(), row_.needsClear)) return false;
    return true;
}

// Neither outcome touches the wheels, so a refused player goes on from the digits already entered.
void NumberLock::AnswerButton() {
    if (open()) {
        playSE(world(), Sound::Success);
        showOpenedView();
    } else {
        playSE(world(), Sound::Refusal);
        showRefusal(world(), row_.type);
    }
}

void NumberLock::showOpenedView() { showViewOn(*PanelRooms, row_.view); }

namespace {

// A list field that must hold exactly `expected` entries, one per wheel or digit.
template <class T, class F>
std::function<void(T&, const eng::Json&, eng::FieldContext&)> exactList(F T::*member, const char* what, int (*expected)(const LockRow&)) {
    // Captures by value, because the returned function runs after exactList has ended. The wanted
    // length is asked of the lock being loaded, through its row.
    return [member, what, expected](T& lock, const eng::Json& j, eng::FieldContext& ctx) {
        F list = eng::FieldCodec<F>::read(j, ctx);
        const int want = expected(lock.row());
        if (static_cast<int>(list.size()) != want)
            ctx.fail("has " + std::to_string(list.size()) + " entries; this lock needs " + std::to_string(want) + " (one per " + what + ")");
        lock.*member = std::move(list);
    };
}

template <class Lock>
void registerLock(eng::Registry& r, int number) {
    auto type = r.add<Lock>(kLocks[static_cast<size_t>(number - 1)].type);
    // Digit 0 needs a picture too, hence highestDigit + 1: lock 1 takes three images and nine
    // pictures.
    type.field("PanelRooms", &NumberLock::PanelRooms, eng::Required, "the view strip, moved to the lock's opened view")
        .template field<decltype(NumberLock::boxButton)>(
            "boxButton", exactList<NumberLock>(&NumberLock::boxButton, "wheel", [](const LockRow& row) { return row.wheels(); }), eng::Required,
            "each wheel's Image, left to right, showing its digit")
        .template field<decltype(NumberLock::boxPicture)>(
            "boxPicture", exactList<NumberLock>(&NumberLock::boxPicture, "digit", [](const LockRow& row) { return row.highestDigit + 1; }), eng::Required,
            "the picture of each digit under content/, from 0 to the lock's highest")
        .op("AnswerButton", &NumberLock::AnswerButton);
    // Button names count from 1 and wheels from 0, so PushBotton1 turns wheel 0. Only lock 2, with
    // four wheels, gets a PushBotton4.
    for (int wheel = 0; wheel < kLocks[static_cast<size_t>(number - 1)].wheels(); ++wheel)
        type.op("PushBotton" + std::to_string(wheel + 1), std::function<void(Lock&)>([wheel](Lock& l) { l.pushButton(wheel); }));
}

template <size_t... I>
void registerAll(eng::Registry& r, std::index_sequence<I...>) {
    (registerLock<No04boxAnswer<static_cast<int>(I) + 1>>(r, static_cast<int>(I) + 1), ...);
}

}  // namespace

void registerNumberLocks(eng::Registry& r) { registerAll(r, std::make_index_sequence<kLocks.size()>()); }

}  // namespace game
