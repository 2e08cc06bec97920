#pragma once
// The quit dialog: the back key (Android's, or Escape on the desktop) brings it in; yes quits at
// once, no sends it away.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Object;
class Registry;
}  // namespace eng

namespace game {

class Daiarogu : public eng::Component {
public:
    static constexpr float kOpenX = 0;
    static constexpr float kClosedX = 4500;

    eng::Ref<eng::Object> end1;  // the dialog

    void update() override;
    void PushYes();
    void PushNo();

    static void registerType(eng::Registry& r);
};

}  // namespace game
