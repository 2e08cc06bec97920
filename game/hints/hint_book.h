#pragma once
// The hint window's page: shows the hint for the step the player has reached (by the flags as they
// stand, from the hint table in the content), the first and gentlest one first; NextHint shows the
// next, up to the answer, and after the answer the first again. Reaching a new step starts again
// from its first hint. Which hint is shown changes only the page's words, never what can be tapped,
// so the window's buttons are the same whatever was read.

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/hints/hint_table.h"

namespace eng {
class Registry;
}

namespace game {

class HintBook : public eng::Component {
public:
    eng::Ref<eng::Text> text;        // where the hint is written
    eng::Ref<eng::Text> counter;     // optional: "2 / 3"
    std::string file = "hints.json"; // under the content folder

    void awake() override;
    void ShowHint();
    void NextHint();

    static void registerType(eng::Registry& r);

private:
    void show();

    HintTable table_;
    const HintStep* step_ = nullptr;
    size_t tier_ = 0;
};

}  // namespace game
