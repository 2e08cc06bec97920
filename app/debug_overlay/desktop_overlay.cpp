/*
 * Connects the debug overlay to SDL: key codes become overlay keys, and screenshots are rendered
 * and written through the SDL display. The overlay calls back into this class for the screenshot
 * and after a reload, when the whole display is redrawn. Without the debug flag only the
 * screenshot key gets through.
 */
#include "app/debug_overlay/desktop_overlay.h"

#include <SDL.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "app/debug_overlay/keyhole_overlay.h"
#include "app/debug_overlay/screenshot_file.h"
#include "engine/core/world.h"
#include "engine/sdl/sdl_canvas.h"
#include "engine/sdl/sdl_display.h"

namespace app {

namespace {

struct KeyRow {
    SDL_Keycode key;
    OverlayKey meaning;
};
constexpr KeyRow kKeys[] = {
    {.key = SDLK_F1, .meaning = OverlayKey::Toggle},      {.key = SDLK_F5, .meaning = OverlayKey::Reload},
    {.key = SDLK_F12, .meaning = OverlayKey::Screenshot}, {.key = SDLK_RETURN, .meaning = OverlayKey::Enter},
    {.key = SDLK_KP_ENTER, .meaning = OverlayKey::Enter}, {.key = SDLK_BACKSPACE, .meaning = OverlayKey::Backspace},
};

}  // namespace

// Looks in the key table first, then in the digit ranges. The digit is written only when the
// result is Digit, so callers set it beforehand.
OverlayKey overlayKey(int sdlKey, int& digit) {
    for (const KeyRow& row : kKeys)
        if (row.key == sdlKey) return row.meaning;
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) {
        digit = sdlKey - SDLK_0;
        return OverlayKey::Digit;
    }
    // On the keypad SDL numbers 1 to 9 in a row and puts 0 after 9, so 0 needs its own test below.
    if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9) {
        digit = sdlKey - SDLK_KP_1 + 1;
        return OverlayKey::Digit;
    }
    if (sdlKey == SDLK_KP_0) {
        digit = 0;
        return OverlayKey::Digit;
    }
    return OverlayKey::Other;
}

DesktopOverlay::DesktopOverlay(eng::World& world, eng::SdlDisplay& display, eng::SdlCanvas& canvas, std::string screenshotFolder, bool debug)
    : world_(world), display_(display), canvas_(canvas), folder_(std::move(screenshotFolder)), debug_(debug),
      overlay_(world, keyholeOverlayGame(), debug) {
    // Both callbacks hold this object's address, so it must stay where it was built for as long as
    // the overlay can call them.
    overlay_.screenshot = [this] { return takeScreenshot(); };
    overlay_.onReload = [this] { display_.redrawAll(); };
}

bool DesktopOverlay::key(int sdlKey) {
    int digit = 0;
    const OverlayKey meaning = overlayKey(sdlKey, digit);
    // Returning false leaves the key to the caller, so in a normal run F1, F5 and the digits are
    // not taken here.
    if (!debug_ && meaning != OverlayKey::Screenshot) return false;
    return overlay_.key(meaning, digit);
}

std::string DesktopOverlay::takeScreenshot() {
    std::error_code ec;
    if (folder_.empty()) {
        world_.log().error("no place for screenshots: HOME is not set; pass --data-dir DIR");
        return "no place for screenshots (pass --data-dir DIR)";
    }
    std::filesystem::create_directories(folder_, ec);
    const std::string file = screenshotFile(folder_, std::time(nullptr));
    // Renders afresh before saving. The status line is made from the returned text, after the file
    // is written, so a picture cannot show the message about itself.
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
