#pragma once
// A control that changes screen through the fade: `Go` fades to `scene` over `seconds`. Only the
// first tap counts: a second fade over the first would load the screen twice.

#include <string>

#include "engine/core/component.h"

namespace eng {
class Registry;
}

namespace game {

class FadeLink : public eng::Component {
public:
    std::string scene;
    float seconds = 1;

    void Go();

    static void registerType(eng::Registry& r);

private:
    bool gone_ = false;
};

}  // namespace game
