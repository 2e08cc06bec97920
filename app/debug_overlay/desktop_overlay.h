#pragma once
// The debug overlay in the desktop window: SDL's keys (F1, F5, F12, digits, Enter, Backspace), its
// panel drawn over everything, and F12's screenshot of the whole canvas into the data folder.
// The overlay is there only in a run started with --debug (it names every flag and jumps to any
// view: a player must not meet it by accident); F12's screenshot is everybody's.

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
    // `screenshotFolder` is made when the first screenshot is taken. `debug`: the overlay is there,
    // and shown from the start.
    DesktopOverlay(eng::World& world, eng::SdlDisplay& display, eng::SdlCanvas& canvas, std::string screenshotFolder, bool debug);

    bool key(int sdlKey);
    bool press(float x, float y) { return overlay_.press(x, y); }
    bool shown() const { return overlay_.shown(); }
    // The shown panel lies under a canvas point (it takes the press there), and a click there acts.
    bool covers(float x, float y) const { return overlay_.shown() && overlay_.panel().box.contains(x, y); }
    bool clickableAt(float x, float y) const { return covers(x, y) && overlay_.panel().cellAt(x, y); }
    void afterFrame() { overlay_.refresh(); }
    void draw(eng::Canvas& canvas) const { overlay_.draw(canvas); }
    DebugOverlay& overlay() { return overlay_; }

private:
    std::string takeScreenshot();
    eng::World& world_;
    eng::SdlDisplay& display_;
    eng::SdlCanvas& canvas_;
    std::string folder_;
    bool debug_;
    DebugOverlay overlay_;
};

}  // namespace app
