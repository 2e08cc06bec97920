#pragma once
// The no-network notice. The title, opening, game and ending screens each check the device on every
// frame: without a connection their notice shows and progress flag 0 is set, with one the notice
// hides and the flag clears. NowNetwork makes the picture of "on1" blink while the flag is set.

#include "engine/core/component.h"

namespace eng {
class Object;
class Registry;
}  // namespace eng

namespace game {

// The per-frame check, shared by the screens' components.
void checkNetwork(eng::Component& screen, eng::Object& notice);

class NowNetwork : public eng::Component {
public:
    static constexpr const char* kBlinkingObject = "on1";

    float interval = 1;  // seconds between two switches of the picture

    void start() override;
    void update() override;

    static void registerType(eng::Registry& r);

private:
    double nextTime = 0;  // the clock after which the next switch is due
};

}  // namespace game
