#pragma once
// What a replay drives on the desktop backend. Its input goes into SDL's own event queue, so it
// meets exactly the handling a real click, key or trip to the background does.

#include <string>
#include <vector>

#include <SDL_events.h>

#include "app/replay_runner.h"

namespace eng {
class SdlApplication;
class SdlCanvas;
class SdlDevice;
class SdlDisplay;
class SdlPointer;
class SimulatedAds;
class World;
}  // namespace eng

namespace app {

class DesktopOverlay;

class SdlReplayHost : public ReplayHost {
public:
    SdlReplayHost(eng::World& world, eng::SdlDisplay& display, eng::SdlCanvas& canvas, eng::SdlDevice& device, eng::SdlApplication& application,
                  eng::SimulatedAds& ads)
        : world_(world), display_(display), canvas_(canvas), device_(device), app_(application), ads_(ads) {}

    eng::World& world() override { return world_; }
    void tap(float x, float y) override;
    std::string drag(float x1, float y1, float x2, float y2) override;
    // The desktop's back key is Escape, as it is the Android build's.
    std::string pressBack() override;
    void setPaused(bool paused) override;
    void setNetwork(bool on) override;
    std::string screenshot(const std::string& file) override;
    std::string pressKey(const std::string& name) override;
    // What the window manager sends when the window's close button (or Alt+F4) closes it.
    std::string closeWindow() override;
    std::string windowFullscreen(bool& on) override;
    std::string overlayShown(bool& shown) override;
    std::string movePointer(float x, float y) override;
    std::string pointerIsHand(bool& hand) override;
    std::vector<std::string> openedUrls() const override;
    bool quitRequested() const override;
    eng::SimulatedAds* ads() override { return &ads_; }

    // Set once they are made; a run without them says so to the lines that ask.
    const DesktopOverlay* overlay = nullptr;
    const eng::SdlPointer* pointer = nullptr;

private:
    // A press and release of a key (an SDL key code, with SDL modifiers held), through SDL's own
    // queue as the keyboard's would come.
    void pushKey(int key, int mods = 0);
    SDL_Event buttonEvent(Uint32 type, float x, float y) const;
    SDL_Event motionEvent(float x, float y, Uint32 buttons) const;

    eng::World& world_;
    eng::SdlDisplay& display_;
    eng::SdlCanvas& canvas_;
    eng::SdlDevice& device_;
    eng::SdlApplication& app_;
    eng::SimulatedAds& ads_;
};

}  // namespace app
