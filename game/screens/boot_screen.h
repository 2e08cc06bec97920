#pragma once
// The boot screen: reads the stored consent flags, waits two seconds, then goes on to the consent
// screen until the player has passed it once, and to the title from then on.

#include "engine/core/component.h"

namespace eng {
class Registry;
}

namespace game {

class splashMove : public eng::Component {
public:
    static constexpr double kWaitSeconds = 2;

    void start() override;
    void Go1();

    static void registerType(eng::Registry& r);
};

}  // namespace game
