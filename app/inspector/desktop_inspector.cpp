/*
 * Ties the inspector to the desktop window. A key press is translated by inspectorKey and handed
 * to the inspector, which calls back here for a screenshot or, after a reload, a full redraw. A
 * screenshot's outcome returns to the inspector as a line of text, whether it worked or not.
 */
#include "app/inspector/desktop_inspector.h"

#include <SDL.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "app/inspector/keyhole_inspector.h"
#include "app/inspector/screenshot_file.h"
#include "engine/core/world.h"
#include "engine/sdl/sdl_canvas.h"
#include "engine/sdl/sdl_display.h"

namespace app {

namespace {

struct KeyRow {
    SDL_Keycode key;
    InspectorKey meaning;
};
constexpr KeyRow kKeys[] = {
    {.key = SDLK_F1, .meaning = InspectorKey::Toggle},      {.key = SDLK_F5, .meaning = InspectorKey::Reload},
    {.key = SDLK_F12, .meaning = InspectorKey::Screenshot}, {.key = SDLK_RETURN, .meaning = InspectorKey::Enter},
    {.key = SDLK_KP_ENTER, .meaning = InspectorKey::Enter}, {.key = SDLK_BACKSPACE, .meaning = InspectorKey::Backspace},
};

}  // namespace

// Writes digit only when the result is Digit, so the caller must initialise it.
InspectorKey inspectorKey(int sdlKey, int& digit) {
    for (const KeyRow& row : kKeys)
        if (row.key == sdlKey) return row.meaning;
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) {
        digit = sdlKey - SDLK_0;
        return InspectorKey::Digit;
    }
    // SDL numbers the keypad 1 to 9 and then 0, so zero needs its own test below. Keypad 3 gives 2
    // + 1 = 3.
    if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9) {
        digit = sdlKey - SDLK_KP_1 + 1;
        return InspectorKey::Digit;
    }
    if (sdlKey == SDLK_KP_0) {
        digit = 0;
        return InspectorKey::Digit;
    }
    return InspectorKey::Other;
}

DesktopInspector::DesktopInspector(eng::World& world, eng::SdlDisplay& display, eng::SdlCanvas& canvas, std::string screenshotFolder, bool shown)
    : world_(world), display_(display), canvas_(canvas), folder_(std::move(screenshotFolder)), inspector_(world, keyholeInspectorGame(), shown) {
    // Both callbacks capture this, so the object must stay at its address while the inspector can
    // call them.
    inspector_.screenshot = [this] { return takeScreenshot(); };
    inspector_.onReload = [this] { display_.redrawAll(); };
}

bool DesktopInspector::key(int sdlKey) {
    int digit = 0;
    return inspector_.key(inspectorKey(sdlKey, digit), digit);
}

std::string DesktopInspector::takeScreenshot() {
    std::error_code ec;
    if (folder_.empty()) {
        world_.log().error("no place for screenshots: HOME is not set; pass --data-dir DIR");
        return "no place for screenshots (pass --data-dir DIR)";
    }
    // A failure here doesn't throw or stop the screenshot; the error reported is the one from
    // savePng.
    std::filesystem::create_directories(folder_, ec);
    const std::string file = screenshotFile(folder_, std::time(nullptr));
    // Draws the current world first, so the saved picture doesn't depend on an earlier frame
    // having been rendered.
    display_.render(world_, canvas_);
    std::string error;
    if (!display_.savePng(file, error)) {
        world_.log().error("screenshot: " + error);
        return "no screenshot: " + error;
    }
    std::fprintf(stderr, "keyhole-hours: screenshot saved to %s\n", file.c_str());
    return "screenshot saved to " + file;
}

}  // namespace app
