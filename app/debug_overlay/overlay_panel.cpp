/*
 * Builds the debug panel as plain data, then draws it or finds the cell under a point from that
 * same data. A layout cursor moves down the canvas as the heading, state lines, flag tables, view
 * numbers and status are added, and where it ends sets the height of the box. Panels can be
 * compared, which lets the caller skip a redraw when nothing has changed.
 */
#include "app/debug_overlay/overlay_panel.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/core/canvas.h"
#include "engine/core/world.h"

namespace app {
namespace {

// The layout, in canvas units. Text sizes are chosen to stay readable when the 1080 x 1920
// canvas is shown at half size in a window.
constexpr float kTop = 120;
constexpr float kMargin = 20;
// 1080 less a margin of 20 on each side leaves 1040 for lines and cells.
constexpr float kWidth = 1080 - 2 * kMargin;
constexpr float kLineHeight = 44;
constexpr float kHeadingSize = 30;
constexpr float kTextSize = 28;
constexpr float kGap = 8;
constexpr int kFlagColumns = 3;
constexpr float kFlagCellHeight = 42;
constexpr float kFlagLabelSize = 26;
// Twenty columns with gaps of 3 leave (1040 - 57) / 20 = 49.15 units for each view cell.
constexpr int kViewColumns = 20;
constexpr float kViewCellHeight = 44;
constexpr float kViewLabelSize = 24;
constexpr float kViewGap = 3;
constexpr size_t kSoundsListed = 6;

struct Colours {
    eng::Color panel{0.05f, 0.06f, 0.08f, 0.9f};
    eng::Color heading{1.0f, 0.8f, 0.35f, 1};
    eng::Color text{0.92f, 0.93f, 0.95f, 1};
    eng::Color cellOff{0.2f, 0.22f, 0.27f, 1};
    eng::Color flagOn{0.95f, 0.72f, 0.2f, 1};
    eng::Color unnamedOn{0.9f, 0.42f, 0.32f, 1};
    eng::Color viewOn{0.35f, 0.72f, 0.95f, 1};
    eng::Color textOnCell{0.08f, 0.08f, 0.1f, 1};
};
constexpr Colours kColours;

// Holds the height at which the next item goes. A line moves it down at once, but cell only
// computes a rectangle, so skipRows must follow a group of cells, with the same columns, height
// and gap, or the next line would land on top of them.
class Layout {
public:
    explicit Layout(Panel& p) : p_(p) {}
    void line(const std::string& text, bool heading = false) {
        p_.lines.push_back({{kMargin, y_, kWidth, kLineHeight}, text, heading ? kHeadingSize : kTextSize, heading});
        y_ += kLineHeight;
    }
    // Cells in rows of `columns`; returns the rectangle of cell i.
    eng::Rect cell(size_t i, int columns, float height, float gap) const {
        // The gaps lie only between columns, so three columns with a gap of 8 give (1040 - 16) /
        // 3, about 341.3 units each.
        const float w = (kWidth - gap * static_cast<float>(columns - 1)) / static_cast<float>(columns);
        const size_t col = i % static_cast<size_t>(columns), row = i / static_cast<size_t>(columns);
        return {kMargin + static_cast<float>(col) * (w + gap), y_ + static_cast<float>(row) * (height + gap), w, height};
    }
    void skipRows(size_t cells, int columns, float height, float gap) {
        // Rounds up to whole rows: 7 cells in 3 columns make (7 + 2) / 3 = 3 rows. With flag cells
        // that moves the cursor by 3 * (42 + 8) + 8 = 158 units.
        const size_t rows = (cells + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns);
        y_ += static_cast<float>(rows) * (height + gap) + gap;
    }
    float y() const { return y_; }

private:
    Panel& p_;
    float y_ = kTop + kGap;
};

// Pads to at least three digits, so 7 becomes "007"; a longer number is kept whole.
std::string padded(int n) {
    char b[16];
    std::snprintf(b, sizeof b, "%03d", n);
    return b;
}

// Adds one table's heading and cells. When the flags cannot be read, the heading gives the reason
// and no cells are made, so there is nothing to click.
void flagTable(eng::World& world, const OverlayFlagTable& table, int tableIndex, Panel& p, Layout& at) {
    // The flags in use, and any other that is set, so nothing set goes unseen.
    std::map<int, std::string> shown;
    // The map orders the cells by flag number, whatever the order of the list.
    for (const auto& n : table.inUse) shown[n.index] = n.name;
    std::vector<bool> value(static_cast<size_t>(table.count));
    if (const std::string why = table.read ? table.read(world, value) : "the game gives no way to read them"; !why.empty()) {
        at.line(table.title + ": " + why, true);
        return;
    }
    int set = 0;
    for (int i = 0; i < table.count; ++i)
        if (value[static_cast<size_t>(i)]) {
            ++set;
            // Adds an empty name for a set flag that is not listed, and leaves the name of a
            // listed one alone.
            shown.try_emplace(i);
        }
    at.line(table.title + " (" + std::to_string(set) + " of " + std::to_string(table.count) + " set; click one to turn it over)", true);
    size_t k = 0;
    for (const auto& [index, name] : shown) {
        PanelCell c;
        c.rect = at.cell(k++, kFlagColumns, kFlagCellHeight, kGap);
        c.label = padded(index) + (name.empty() ? "" : " " + name);
        // The range test comes first because a listed index may lie outside the table, and reading
        // the vector there would be undefined.
        c.on = index >= 0 && index < table.count && value[static_cast<size_t>(index)];
        c.named = !name.empty();
        c.action = PanelCell::Action::ToggleFlag;
        c.table = tableIndex;
        c.index = index;
        p.cells.push_back(c);
    }
    at.skipRows(shown.size(), kFlagColumns, kFlagCellHeight, kGap);
}

// Exact comparison suits these floats: the same contents go through the same arithmetic and give
// the same rectangles.
bool same(const eng::Rect& a, const eng::Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

bool PanelLine::operator==(const PanelLine& o) const { return same(rect, o.rect) && text == o.text && fontSize == o.fontSize && heading == o.heading; }
bool PanelCell::operator==(const PanelCell& o) const {
    return same(rect, o.rect) && label == o.label && on == o.on && named == o.named && action == o.action && table == o.table && index == o.index;
}
bool Panel::operator==(const Panel& o) const { return same(box, o.box) && lines == o.lines && cells == o.cells; }

// The pointer points into this panel's own cells, so it must not be used after the panel is
// replaced.
const PanelCell* Panel::cellAt(float x, float y) const {
    for (const PanelCell& c : cells)
        if (c.rect.contains(x, y)) return &c;
    return nullptr;
}

const PanelLine* Panel::lineStarting(const std::string& prefix) const {
    // Searching backwards from position 0 can match only at the start of the text.
    for (const PanelLine& l : lines)
        if (l.text.rfind(prefix, 0) == 0) return &l;
    return nullptr;
}

// Each missing function in the game's description has a fallback, so a game that provides none of
// them still gets a panel.
Panel buildPanel(eng::World& world, const OverlayGame& game, const PanelState& state) {
    Panel p;
    Layout at(p);
    at.line("Debug: scene '" + world.sceneName() + "'   (F1 hides, F5 reloads the scene, F12 screenshot)", true);

    // Views and items count from 1: 0 stands for none.
    const int view = game.viewInFront ? game.viewInFront(world).value_or(0) : 0;
    const int item = game.selectedItem ? game.selectedItem(world).value_or(0) : 0;
    const std::string closeUp = game.closeUpInFront ? game.closeUpInFront(world).value_or("none") : "none";
    auto orNone = [](int n) { return n ? std::to_string(n) : std::string("none"); };
    at.line("View " + orNone(view) + "   close-up " + closeUp + "   selected item " + orNone(item));

    std::string sounds;
    // The list is newest first, so this shows the latest six sounds even when more are kept.
    for (size_t i = 0; i < state.recentSounds.size() && i < kSoundsListed; ++i) {
        const int n = state.recentSounds[i];
        const std::string name = game.soundName ? game.soundName(n) : std::string();
        sounds += (i ? ", " : "") + std::to_string(n) + (name.empty() ? "" : " " + name);
    }
    at.line("Sounds, newest first: " + (sounds.empty() ? std::string("none yet") : sounds));

    for (size_t t = 0; t < game.flagTables.size(); ++t) flagTable(world, game.flagTables[t], static_cast<int>(t), p, at);

    if (game.views > 0) {
        // Typed digits are echoed with a cursor mark: after 1 and 2 the heading ends in ": 12_".
        at.line("Go to view: click one, or type its number and Enter" + (state.typed.empty() ? std::string() : ": " + state.typed + "_"), true);
        for (int n = 1; n <= game.views; ++n) {
            PanelCell c;
            // Views count from 1 and cells from 0: view 21 is cell 20, the first in the second
            // row.
            c.rect = at.cell(static_cast<size_t>(n - 1), kViewColumns, kViewCellHeight, kViewGap);
            c.label = std::to_string(n);
            // With no view in front, view is 0 and no cell lights up.
            c.on = n == view;
            c.action = PanelCell::Action::JumpToView;
            c.index = n;
            p.cells.push_back(c);
        }
        at.skipRows(static_cast<size_t>(game.views), kViewColumns, kViewCellHeight, kViewGap);
    }
    if (!state.status.empty()) at.line(state.status);
    // Set last, once the cursor has passed everything. Three lines alone take it from 128 to 260,
    // which makes the box 260 + 8 - 120 = 148 high. The box spans the full canvas width, so its
    // side margins count as panel too.
    p.box = {0, kTop, 1080, at.y() + kGap - kTop};
    return p;
}

void Panel::draw(eng::Canvas& canvas) const {
    // The background goes first, as lines and cells are painted over it.
    canvas.fillRect(box, kColours.panel);
    for (const PanelLine& l : lines) canvas.text(l.text, l.rect, l.fontSize, l.heading ? kColours.heading : kColours.text, eng::Align::Left);
    for (const PanelCell& c : cells) {
        const bool view = c.action == PanelCell::Action::JumpToView;
        // A set flag without a name gets its own colour, so it stands out from the flags in use.
        const eng::Color fill = !c.on ? kColours.cellOff : view ? kColours.viewOn : c.named ? kColours.flagOn : kColours.unnamedOn;
        canvas.fillRect(c.rect, fill);
        const float pad = view ? 1 : 6;  // a view number needs all of its narrow cell
        const eng::Rect inner{c.rect.x + pad, c.rect.y, c.rect.w - 2 * pad, c.rect.h};
        canvas.text(c.label, inner, view ? kViewLabelSize : kFlagLabelSize, c.on ? kColours.textOnCell : kColours.text,
                    view ? eng::Align::Centre : eng::Align::Left);
    }
}

}  // namespace app
