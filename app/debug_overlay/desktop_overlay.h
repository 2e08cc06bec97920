#pragma once
// The debug overlay in the desktop window: SDL's keys (F1, F5, F12, digits, Enter, Backspace), its
// panel drawn over everything, and F12's screenshot of the whole canvas into the data folder.

#include <string>

#include "app/debug_overlay/debug_overlay.h"

namespace eng {
class Canvas;
class SdlCanvas;
class SdlDisplay;
class World;
}  // namespace eng

namespace app {

// The debug overlay's meaning of an SDL key code.
OverlayKey overlayKey(int sdlKey, int& digit);

class DesktopOverlay {
public:
    // `screenshotFolder` is made when the first screenshot is taken.
    DesktopOverlay(eng::World& world, eng::SdlDisplay& display, eng::SdlCanvas& canvas, std::string screenshotFolder, bool shown);

    bool key(int sdlKey);
    bool press(float x, float y) { return overlay_.press(x, y); }
    void afterFrame() { overlay_.refresh(); }
    void draw(eng::Canvas& canvas) const { overlay_.draw(canvas); }
    DebugOverlay& overlay() { return overlay_; }

private:
    std::string takeScreenshot();
    eng::World& world_;
    eng::SdlDisplay& display_;
    eng::SdlCanvas& canvas_;
    std::string folder_;
    DebugOverlay overlay_;
};

}  // namespace app
