/*
 * Turns keys and clicks into flag changes, view jumps, screenshots and scene reloads, and keeps a
 * panel that describes the world. The outcome of an action becomes a status line, and a refresh
 * then builds the panel again from the world and the overlay's own state. Drawing and hit testing
 * both use the last panel built, so a change in the world shows only after the next refresh.
 */
#include "app/debug_overlay/debug_overlay.h"

#include <cstdlib>

#include "engine/core/world.h"

namespace app {
namespace {
constexpr size_t kSoundsKept = 16;
constexpr size_t kMostDigits = 4;
}  // namespace

DebugOverlay::DebugOverlay(eng::World& world, OverlayGame game, bool shown) : world_(world), game_(std::move(game)), shown_(shown) {
    // The listener holds its own share of the sound list and not the overlay, so it can still run
    // after the overlay is gone.
    world_.addEventListener([sounds = sounds_](const std::string& kind, const std::string& detail) {
        if (kind != "sound") return;
        char* end = nullptr;
        const long n = std::strtol(detail.c_str(), &end, 10);
        // Takes the detail only when all of it is a number: "12" is kept, while "12a" and an empty
        // string are ignored.
        if (end == detail.c_str() || *end) return;
        sounds->push_front(static_cast<int>(n));
        if (sounds->size() > kSoundsKept) sounds->pop_back();
    });
    refresh();
}

void DebugOverlay::toggle() {
    shown_ = !shown_;
    state_.typed.clear();
    // Asked for here because refresh returns early when hidden, which would leave the old panel on
    // the screen.
    world_.markVisualChange();
    refresh();
}

void DebugOverlay::say(const std::string& status) {
    state_.status = status;
    refresh();
}

bool DebugOverlay::key(OverlayKey key, int digit) {
    switch (key) {
        case OverlayKey::Toggle: toggle(); return true;
        case OverlayKey::Reload: reload(); return true;
        case OverlayKey::Screenshot:
            if (screenshot) say(screenshot());
            return true;
        case OverlayKey::Other: return false;
        default: break;
    }
    if (!shown_) return false;
    // Four digits at most, so the typed number stays within 9999 and the conversion below cannot
    // overflow.
    if (key == OverlayKey::Digit && state_.typed.size() < kMostDigits) state_.typed += static_cast<char>('0' + digit);
    if (key == OverlayKey::Backspace && !state_.typed.empty()) state_.typed.pop_back();
    if (key == OverlayKey::Enter && !state_.typed.empty()) {
        const int view = std::atoi(state_.typed.c_str());
        state_.typed.clear();
        const std::string why = jumpToView(view);
        say(why.empty() ? "view " + std::to_string(view) + " is in front" : why);
    }
    refresh();
    return true;
}

bool DebugOverlay::press(float x, float y) {
    // A press on the panel but between its cells is still taken, so it does not reach the game
    // underneath.
    if (!shown_ || !panel_.box.contains(x, y)) return false;
    if (const PanelCell* c = panel_.cellAt(x, y)) {
        const PanelCell cell = *c;  // the panel is made again below
        const std::string why = cell.action == PanelCell::Action::ToggleFlag ? toggleFlag(cell.table, cell.index) : jumpToView(cell.index);
        // A click that succeeds gives an empty string, which also clears the previous status.
        say(why);
    }
    return true;
}

std::string DebugOverlay::toggleFlag(int table, int index) {
    if (table < 0 || static_cast<size_t>(table) >= game_.flagTables.size()) return "no flag table " + std::to_string(table);
    const OverlayFlagTable& t = game_.flagTables[static_cast<size_t>(table)];
    if (index < 0 || index >= t.count) return t.title + " run from 0 to " + std::to_string(t.count - 1) + ", not " + std::to_string(index);
    std::vector<bool> values(static_cast<size_t>(t.count));
    if (std::string why = t.read ? t.read(world_, values) : "the game gives no way to read them"; !why.empty()) return why;
    // Writes the opposite of the value just read from the world, not of what the panel last
    // showed.
    if (std::string why = t.set ? t.set(world_, index, !values[static_cast<size_t>(index)]) : "the game gives no way to set them"; !why.empty()) return why;
    world_.markVisualChange();
    return {};
}

std::string DebugOverlay::jumpToView(int view) {
    if (view < 1 || view > game_.views) return "there is no view " + std::to_string(view) + " (views run from 1 to " + std::to_string(game_.views) + ")";
    if (!game_.showView) return "the game gives no way to move between views";
    std::string why = game_.showView(world_, view);
    if (why.empty()) world_.markVisualChange();
    return why;
}

bool DebugOverlay::reload() {
    // A copy, so the messages below name the scene that was asked for whatever loading does to the
    // world.
    const std::string scene = world_.sceneName();
    const bool loaded = !scene.empty() && world_.loadSceneNow(scene);
    if (loaded && onReload) onReload();
    say(loaded ? "scene '" + scene + "' reloaded" : "scene '" + scene + "' did not reload; the one before plays on (see the error line)");
    return loaded;
}

void DebugOverlay::refresh() {
    if (!shown_) return;
    state_.recentSounds = *sounds_;
    Panel next = buildPanel(world_, game_, state_);
    // An unchanged panel asks for no redraw, so calling this after each frame does not by itself
    // keep the screen being drawn.
    if (next == panel_) return;
    panel_ = std::move(next);
    world_.markVisualChange();
}

void DebugOverlay::draw(eng::Canvas& canvas) const {
    if (shown_) panel_.draw(canvas);
}

}  // namespace app
