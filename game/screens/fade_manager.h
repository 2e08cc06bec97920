#pragma once
// Every change of screen goes through the one FadeManager of the run: black fades in over `interval`
// seconds, the screen is loaded, and black fades out over the new screen. The overlay is drawn over
// everything, only while a fade runs. The manager survives loads, so its fade run does too; a copy
// that a later screen brings removes only its own component.
//
// A fade of 0 seconds: each half's fraction time / interval is 0 / 0, which is taken as 0. So the
// frame of the call draws opacity 0 and the frame that asks for the new screen draws it fully black,
// as in every other fade; the overlay is up for those two frames.

#include <memory>
#include <string>

#include "engine/core/canvas.h"
#include "game/state/singleton_behaviour.h"

namespace eng {
class Registry;
}

namespace game {

class FadeManager : public SingletonBehaviour<FadeManager> {
public:
    static constexpr const char* kTypeName = "FadeManager";

    void LoadLevel(const std::string& scene, float interval);
    // The fade run itself; LoadLevel only starts it, and the ending's ad component starts it directly.
    void TransScene(const std::string& scene, float interval);

    void awake() override;
    void onGui(eng::Gui& gui) override;

    bool isFading() const { return isFading_; }
    float fadeAlpha() const { return fadeAlpha_; }
    const eng::Texture* blackTexture() const { return blackTexture_.get(); }

    static void registerType(eng::Registry& r);

private:
    friend class FadeRun;
    std::unique_ptr<eng::Texture> blackTexture_;
    float fadeAlpha_ = 0;
    bool isFading_ = false;
};

}  // namespace game
