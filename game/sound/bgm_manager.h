#pragma once
// A screen's music and its volume window. The music starts when the screen starts (unless progress
// flag 149 asks for silence); the window slides in to x = 0 and out to x = -4500; its slider sets the
// music volume, which lasts as long as the screen.

#include "engine/audio/audio_source.h"
#include "engine/ui/slider.h"
#include "game/state/singleton_behaviour.h"

namespace eng {
class Registry;
}

namespace game {

class BgmManager : public SingletonBehaviour<BgmManager> {
public:
    static constexpr const char* kTypeName = "BgmManager";
    static constexpr float kWindowOpenX = 0;
    static constexpr float kWindowClosedX = -4500;
    static constexpr double kWindowSlideSeconds = 1;

    eng::Ref<eng::Object> BgmWindow;
    eng::Ref<eng::AudioSource> Source_BGM;
    eng::Ref<eng::Slider> slider3;

    void start() override;

    void BgmPlay();
    void BgmStop();
    void SetVolume(float vol);
    void click_slider();
    void OpenBgmWindow();
    void CloseBgmWindow();

    static void registerType(eng::Registry& r);
};

}  // namespace game
