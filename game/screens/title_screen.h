#pragma once
// The title screen: a new game, a continued game, a plain start (each fades to the game screen and
// removes this component, so a second tap starts nothing), and the privacy policy link.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Object;
class Registry;
}  // namespace eng

namespace game {

class MovesTitle : public eng::Component {
public:
    eng::Ref<eng::Object> NetworkWindow;

    void start() override;
    void update() override;

    void NewScene();    // all progress cleared
    void StartScene();  // the progress in memory, as it stands
    void LoadScene();   // the saved progress
    void PrivacyPolicyPUSH();

    static void registerType(eng::Registry& r);

private:
    void Load();
};

// The opening: one way on, into the game with the progress as it stands.
class MoveOpening : public eng::Component {
public:
    eng::Ref<eng::Object> NetworkWindow;

    void start() override;
    void update() override;
    void StartScene();

    static void registerType(eng::Registry& r);
};

}  // namespace game
