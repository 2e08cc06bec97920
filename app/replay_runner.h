#pragma once
// Runs a replay script frame by frame. Before each frame the frame loop asks the runner for the
// script's next lines: input lines hand their press to the host, which feeds it through the same
// path as a real click, and take a frame; expectations and flag writes take none. The first line that
// does not hold ends the run with "FILE:LINE: what was expected, what was found".

#include <memory>
#include <string>
#include <vector>

#include "app/game_hooks.h"
#include "app/replay_script.h"

namespace eng {
class World;
class SimulatedAds;
}  // namespace eng

namespace app {

// What the runner needs of the program running the game.
class ReplayHost {
public:
    virtual ~ReplayHost() = default;
    virtual eng::World& world() = 0;
    // A pointer press and release at a canvas point, seen by the coming frame.
    virtual void tap(float x, float y) = 0;
    // The back key, seen by the coming frame; returns why not if there is no back key.
    virtual std::string pressBack() = 0;
    virtual void setPaused(bool paused) = 0;
    virtual void setNetwork(bool on) = 0;
    // Saves the frame as it stands; returns why not if it cannot.
    virtual std::string screenshot(const std::string& file) = 0;
    virtual std::vector<std::string> openedUrls() const = 0;
    virtual bool quitRequested() const = 0;
    // A press at one canvas point, moved in a straight line and released at another, seen by the
    // coming frame; returns why not if this host cannot.
    virtual std::string drag(float, float, float, float) { return "this run cannot drag"; }
    // A key press and release by its SDL name ("F1", "F12"; "Alt+Return" with Alt held), seen by the
    // coming frame; returns why not if this host has no keyboard.
    virtual std::string pressKey(const std::string&) { return "this run has no keyboard"; }
    // The window closed as its close button closes it, seen by the coming frame.
    virtual std::string closeWindow() { return "this run has no window to close"; }
    virtual std::string windowFullscreen(bool&) { return "this run has no window"; }
    virtual std::string overlayShown(bool&) { return "this run has no debug overlay"; }
    // The mouse pointer moved over a canvas point with no button down, seen by the coming frame; and
    // whether it shows the hand.
    virtual std::string movePointer(float, float) { return "this run has no mouse pointer"; }
    virtual std::string pointerIsHand(bool&) { return "this run has no mouse pointer"; }
    // The simulated ad networks, when the run has them.
    virtual eng::SimulatedAds* ads() { return nullptr; }
};

class ReplayRunner {
public:
    enum class State { Running, Passed, Failed };

    ReplayRunner(ReplayScript script, ReplayHost& host, GameHooks hooks, double frameSeconds = 1.0 / 60);

    // Runs the lines up to the next one that needs a frame. Running: step one frame now.
    // Passed or Failed: the script is over.
    State beforeFrame();
    // The frame loop ended on its own (a frame limit, the window closed) while the script ran.
    void stopped(const std::string& why);

    State state() const { return state_; }
    const std::string& failure() const { return failure_; }

private:
    // Does one line; returns what went wrong, or empty. `frames`: how many frames it takes.
    std::string run(const ReplayCommand& c, long& frames);
    void fail(const ReplayCommand* c, const std::string& message);

    ReplayScript script_;
    ReplayHost& host_;
    GameHooks hooks_;
    double frameSeconds_;
    size_t next_ = 0;
    long owed_ = 0;
    const ReplayCommand* current_ = nullptr;  // the line running, for the failure's place
    State state_ = State::Running;
    std::string failure_;
    // Effect numbers played since the last "expect sounds", ad calls since the last "expect ad";
    // shared with the world's listener, which may outlive the runner.
    std::shared_ptr<std::vector<std::string>> sounds_, adCalls_;
};

}  // namespace app
