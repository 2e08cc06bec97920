#pragma once
// The debug overlay: an overlay over the game for whoever builds its content. It lists the flags by
// name (a click turns one over), the view and close-up in front, the selected item, the last sounds
// and the scene, and jumps to a view picked from its row of numbers or typed. F1 shows and hides
// it; F5 reloads the current scene's files, keeping the flags; F12 saves a screenshot.
//
// It draws with the engine's canvas and reads the game only through what OverlayGame gives it,
// so it runs the same headless (the tests) as over a window.

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "app/debug_overlay/overlay_game.h"
#include "app/debug_overlay/overlay_panel.h"

namespace eng {
class Canvas;
class World;
}  // namespace eng

namespace app {

enum class OverlayKey { Other, Toggle, Reload, Screenshot, Digit, Enter, Backspace };

class DebugOverlay {
public:
    // Listens to the world's sounds from now on.
    DebugOverlay(eng::World& world, OverlayGame game, bool shown);

    // The desktop's part of F12: saves a screenshot and returns the line that says where, or why not.
    std::function<std::string()> screenshot;
    // Told after a reload has replaced the scene.
    std::function<void()> onReload;

    bool shown() const { return shown_; }
    void toggle();
    // A key press; true when the debug overlay took it. F1, F5 and F12 are always its own; digits,
    // Enter and Backspace only while it is shown.
    bool key(OverlayKey key, int digit = 0);
    // A press at a canvas point; true when it fell on the shown panel (which keeps it from the game).
    bool press(float x, float y);

    // What a click on a cell does; each returns an empty string when done, otherwise why not.
    std::string toggleFlag(int table, int index);
    std::string jumpToView(int view);
    // Loads the current scene's file again, the flags staying as they are. A file that does not
    // load leaves the scene running as it was (the loader has written its one error line).
    bool reload();

    // After each frame: makes the panel again and, when it changed, asks for the frame to be drawn.
    void refresh();
    const Panel& panel() const { return panel_; }
    const std::string& status() const { return state_.status; }
    void draw(eng::Canvas& canvas) const;

private:
    void say(const std::string& status);
    eng::World& world_;
    OverlayGame game_;
    bool shown_;
    PanelState state_;
    Panel panel_;
    // The sounds as they are played; the world's listener may outlive the debug overlay.
    std::shared_ptr<std::deque<int>> sounds_ = std::make_shared<std::deque<int>>();
};

}  // namespace app
