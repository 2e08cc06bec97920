/*
 * Shows each number lock's answer as a row of digit images. Every row of kLocks gets its own
 * LockClueOf type; reading its fields fills digits and pictures, and awake turns the answer into
 * picture paths. awake indexes digits without a check and relies on the length test made when the
 * field is read.
 */
#include "game/puzzles/lock_clue.h"

#include <utility>

#include "engine/core/asset_list.h"
#include "engine/core/registry.h"
#include "game/puzzles/number_lock.h"

namespace game {

// Defined here because the header only forward-declares LockRow and does not see kLocks. N counts
// from 1, the table from 0.
template <int N>
LockClueOf<N>::LockClueOf() : LockClue(kLocks[N - 1]) {}

std::string LockClue::digitPicture(int wheel) const { return pictures + std::to_string(row_.digit(wheel)) + ".png"; }

void LockClue::awake() {
    for (int w = 0; w < row_.wheels(); ++w) digits[static_cast<size_t>(w)]->setPicture(digitPicture(w));
}

// Lists only the digits that occur in the answer: lock 1, with 417, needs the pictures of 4, 1 and
// 7.
void LockClue::assets(eng::AssetList& out) const {
    for (int w = 0; w < row_.wheels(); ++w) out.picture(digitPicture(w));
}

namespace {

template <int N>
void registerClue(eng::Registry& r) {
    auto type = r.add<LockClueOf<N>>("LockClue" + std::to_string(N));
    type.template field<decltype(LockClue::digits)>("digits", std::function<void(LockClueOf<N>&, const eng::Json&, eng::FieldContext&)>(
                             [](LockClueOf<N>& clue, const eng::Json& j, eng::FieldContext& ctx) {
                                 auto list = eng::FieldCodec<std::vector<eng::Ref<eng::Image>>>::read(j, ctx);
                                 // The answer's length decides: lock 2, with 2958, needs four
                                 // images.
                                 const int want = clue.row().wheels();
                                 if (static_cast<int>(list.size()) != want)
                                     ctx.fail("has " + std::to_string(list.size()) + " entries; lock " + std::to_string(N) + "'s code has " +
                                              std::to_string(want) + " digits");
                                 clue.digits = std::move(list);
                             }),
               eng::Required, "one Image per digit of the lock's code, left to right")
        .field("pictures", &LockClue::pictures, eng::Required, "the digit set: digit d is drawn from this path + \"d.png\" under content/");
}

template <size_t... I>
void registerAll(eng::Registry& r, std::index_sequence<I...>) {
    (registerClue<static_cast<int>(I) + 1>(r), ...);
}

}  // namespace

// The sequence takes its length from kLocks, so a new row brings its clue type along.
void registerLockClues(eng::Registry& r) { registerAll(r, std::make_index_sequence<kLocks.size()>()); }

}  // namespace game
