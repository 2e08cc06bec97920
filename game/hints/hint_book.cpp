/*
 * Keeps a pointer to the current step and the number of the hint shown. ShowHint finds the step
 * from the flags, NextHint moves on within the step ShowHint last found, and both write the page
 * through show.
 */
#include "game/hints/hint_book.h"

#include "engine/core/error.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "game/state/flag_manager.h"

namespace game {

void HintBook::awake() {
    // After a failed read table_ stays empty, so ShowHint finds no step and show leaves the texts
    // alone.
    try {
        table_ = HintTable::read(world().contentDir() + "/" + file);
    } catch (const eng::Error& e) {
        // The window keeps the general hint the scene wrote; the player is not left without one.
        world().log().error(std::string(e.what()) + " (the hint window shows its general hint)");
    }
}

void HintBook::ShowHint() {
    const HintStep* now = table_.current([this](int f) { return flag(world(), f); });
    // Steps are compared by their address in table_, so opening the window again on the same step
    // keeps the hint reached.
    if (now != step_) tier_ = 0;
    step_ = now;
    show();
}

void HintBook::NextHint() {
    // Three hints give 0, 1, 2, then 0; the table's parser refuses a step without hints, so the
    // divisor is not 0.
    if (step_) tier_ = (tier_ + 1) % step_->hints.size();
    show();
}

void HintBook::show() {
    if (!step_) return;
    text->setText(withCodes(step_->hints[tier_].in(platform().dev().language())));
    if (counter) counter->setText(std::to_string(tier_ + 1) + " / " + std::to_string(step_->hints.size()));
}

void HintBook::registerType(eng::Registry& r) {
    r.add<HintBook>("HintBook")
        .field("text", &HintBook::text, eng::Required, "the Text the hint is written in")
        .field("counter", &HintBook::counter, "a Text showing which hint of how many (\"2 / 3\")")
        .field("file", &HintBook::file, "the hint table, under the content folder (\"hints.json\")")
        .op("ShowHint", &HintBook::ShowHint)
        .op("NextHint", &HintBook::NextHint);
}

}  // namespace game
