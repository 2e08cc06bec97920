#pragma once
// The ending screen: MoveEnd uncovers it after six seconds, offers the outside links and the way
// back to the title; EndSystem starts its music.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Object;
class Registry;
}  // namespace eng

namespace game {

class MoveEnd : public eng::Component {
public:
    static constexpr double kCoverSeconds = 6;

    eng::Ref<eng::Object> Cover1;
    eng::Ref<eng::Object> NetworkWindow;  // shown as the scene has it until the first frame's check

    void start() override;
    void update() override;
    // Hides both banners, then fades to the title. The component stays, so a second tap fades again.
    void OnTitle();

    static void registerType(eng::Registry& r);
};

class EndSystem : public eng::Component {
public:
    void start() override;

    static void registerType(eng::Registry& r);
};

}  // namespace game
