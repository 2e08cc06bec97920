#pragma once
// The inspector in the desktop window: SDL's keys (F1, F5, F12, digits, Enter, Backspace), its
// panel drawn over everything, and F12's screenshot of the whole canvas into the data folder.

#include <string>

#include "app/inspector/inspector.h"

namespace eng {
class Canvas;
class SdlCanvas;
class SdlDisplay;
class World;
}  // namespace eng

namespace app {

// The inspector's meaning of an SDL key code.
InspectorKey inspectorKey(int sdlKey, int& digit);

class DesktopInspector {
public:
    // `screenshotFolder` is made when the first screenshot is taken.
    DesktopInspector(eng::World& world, eng::SdlDisplay& display, eng::SdlCanvas& canvas, std::string screenshotFolder, bool shown);

    bool key(int sdlKey);
    bool press(float x, float y) { return inspector_.press(x, y); }
    void afterFrame() { inspector_.refresh(); }
    void draw(eng::Canvas& canvas) const { inspector_.draw(canvas); }
    Inspector& inspector() { return inspector_; }

private:
    std::string takeScreenshot();
    eng::World& world_;
    eng::SdlDisplay& display_;
    eng::SdlCanvas& canvas_;
    std::string folder_;
    Inspector inspector_;
};

}  // namespace app
