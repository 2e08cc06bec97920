#pragma once
// What the debug overlay shows, laid out on the 1080 x 1920 canvas: lines of text, and the cells that
// take a click (a flag toggles, a view number jumps there). Made afresh from the world each frame it
// is shown, so the drawing and the clicks always agree with what is listed.

#include <deque>
#include <string>
#include <vector>

#include "app/debug_overlay/overlay_game.h"
#include "engine/core/geometry.h"

namespace eng {
class Canvas;
class World;
}  // namespace eng

namespace app {

struct PanelLine {
    eng::Rect rect;
    std::string text;
    float fontSize = 0;
    bool heading = false;
    bool operator==(const PanelLine& o) const;
};

struct PanelCell {
    enum class Action { ToggleFlag, JumpToView };
    eng::Rect rect;
    std::string label;
    bool on = false;     // a flag that is set, the view in front
    bool named = false;  // a flag in use
    Action action = Action::ToggleFlag;
    int table = 0;  // which flag table (ToggleFlag)
    int index = 0;  // the flag, or the view number
    bool operator==(const PanelCell& o) const;
};

struct Panel {
    eng::Rect box;
    std::vector<PanelLine> lines;
    std::vector<PanelCell> cells;
    bool operator==(const Panel& o) const;

    // The cell under a canvas point, or null.
    const PanelCell* cellAt(float x, float y) const;
    // The line that starts with `prefix`, or null (for tests and tools reading the panel).
    const PanelLine* lineStarting(const std::string& prefix) const;
    void draw(eng::Canvas& canvas) const;
};

// What the debug overlay itself holds besides the world.
struct PanelState {
    std::string typed;               // digits typed towards a view jump
    std::string status;              // the last thing done (a screenshot written, a reload that failed)
    std::deque<int> recentSounds;    // newest first
};

Panel buildPanel(eng::World& world, const OverlayGame& game, const PanelState& state);

}  // namespace app
