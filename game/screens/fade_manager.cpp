#include "game/screens/fade_manager.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/core/routine.h"

namespace game {

// One fade run, stepped once per frame: fade-out, load, fade-in, finished.
class FadeRun : public eng::Routine {
public:
    FadeRun(FadeManager& fade, std::string scene, float interval) : fade_(fade), scene_(std::move(scene)), interval_(interval) {}

    bool step() override {
        for (;;) {
            switch (phase_) {
                case Phase::Start:
                    fade_.isFading_ = true;
                    time_ = 0;
                    phase_ = Phase::FadeOut;
                    break;
                case Phase::FadeOut:
                    if (halfStep(0, 1)) return false;
                    fade_.world().loadScene(scene_);
                    time_ = 0;
                    phase_ = Phase::FadeIn;
                    break;
                case Phase::FadeIn:
                    if (halfStep(1, 0)) return false;
                    fade_.isFading_ = false;
                    fade_.world().markVisualChange();
                    return true;
            }
        }
    }

private:
    enum class Phase { Start, FadeOut, FadeIn };

    // One frame of a half: while the clock is within the interval, set the opacity from the clock
    // first, then advance the clock by the frame's time; false once the half has run out.
    bool halfStep(float from, float to) {
        if (time_ > interval_) return false;
        fade_.fadeAlpha_ = lerp(from, to);
        advance();
        return true;
    }

    float lerp(float from, float to) const {
        const float fraction = interval_ > 0 ? std::clamp(time_ / interval_, 0.0f, 1.0f) : 0.0f;
        return from + (to - from) * fraction;
    }
    void advance() {
        time_ += static_cast<float>(fade_.world().deltaTime());
        fade_.world().markVisualChange();
    }

    FadeManager& fade_;
    std::string scene_;
    float interval_;
    float time_ = 0;
    Phase phase_ = Phase::Start;
};

void FadeManager::LoadLevel(const std::string& scene, float interval) { TransScene(scene, interval); }

void FadeManager::TransScene(const std::string& scene, float interval) {
    startRoutine(std::make_unique<FadeRun>(*this, scene, interval));
}

void FadeManager::awake() {
    if (!isTheInstance()) {
        world().destroy(*this);
        return;
    }
    world().keepAcrossLoads(object());
    // Made once and reused for every fade. Its pixels never show: it is drawn tinted black.
    blackTexture_ = std::make_unique<eng::Texture>(32, 32, false);
    blackTexture_->setPixel(0, 0, {1, 1, 1, 1});
    blackTexture_->apply();
}

void FadeManager::onGui(eng::Gui& gui) {
    if (!isFading_ || !blackTexture_) return;
    gui.setColor({0, 0, 0, fadeAlpha_});
    const eng::Size display = gui.displaySize();
    gui.drawTexture({0, 0, display.w, display.h}, *blackTexture_);
}

void FadeManager::registerType(eng::Registry& r) { r.add<FadeManager>(kTypeName); }

}  // namespace game
