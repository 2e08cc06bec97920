/*
 * Steps a script through its command rows, one beforeFrame call per frame. Each call first uses up
 * frames still owed to the last line, then runs lines until one takes frames, fails or is the
 * last. When no more frames will come, stopped runs what is left instead. Both move next_ on, and
 * once the state leaves Running neither runs another line.
 */
#include "app/replay_runner.h"

#include "app/replay_commands.h"
#include "engine/core/world.h"

namespace app {
namespace {

// Lines that hand the game input or time cannot run once the game has quit; those that take no
// time after all (wait 0, frames 0) still may.
bool needsFrames(const ReplayCommand& c, double frameSeconds) {
    switch (c.row->frames) {
        case Frames::None: return false;
        case Frames::Seconds:
        case Frames::Count: return framesOf(c, frameSeconds) > 0;
        case Frames::One:
        case Frames::Tried: return true;
    }
    return true;
}

}  // namespace

ReplayRunner::ReplayRunner(ReplayScript script, ReplayHost& host, GameHooks hooks, double frameSeconds)
    : script_(std::move(script)), host_(host), hooks_(std::move(hooks)), frameSeconds_(frameSeconds),
      sounds_(std::make_shared<std::vector<std::string>>()), adCalls_(std::make_shared<std::vector<std::string>>()) {
    host_.world().addEventListener([sounds = sounds_, ads = adCalls_](const std::string& kind, const std::string& detail) {
        if (kind == "sound") sounds->push_back(detail);
        if (kind == "ad") ads->push_back(detail);
    });
}

void ReplayRunner::fail(const ReplayCommand* c, const std::string& message) {
    state_ = State::Failed;
    failure_ = (c ? script_.where(*c) : script_.file + ":0") + ": " + message;
}

ReplayRunner::State ReplayRunner::beforeFrame() {
    if (state_ != State::Running) return state_;
    if (owed_ > 0) {
        --owed_;
        return state_;
    }
    while (next_ < script_.commands.size()) {
        const ReplayCommand& c = script_.commands[next_++];
        // Points into script_.commands, so that list must not change during the run.
        current_ = &c;
        // Checked only as a line starts: a wait already under way still counts down after a quit.
        if (needsFrames(c, frameSeconds_) && host_.quitRequested()) {
            fail(&c, "the game has quit, so this line cannot run");
            return state_;
        }
        long frames = 0;
        if (std::string e = run(c, frames); !e.empty()) {
            fail(&c, e);
            return state_;
        }
        if (frames > 0) {
            // The coming frame is the first of them: for 3 frames owed_ becomes 2, the next two
            // calls return early and the fourth reads a new line.
            owed_ = frames - 1;
            return state_;
        }
    }
    state_ = State::Passed;
    return state_;
}

void ReplayRunner::stopped(const std::string& why) {
    if (state_ != State::Running) return;
    // At 0 the current line's last frame was already granted, so it counts as done.
    if (owed_ > 0) {
        fail(current_, why + " before this line was done");
        return;
    }
    // Lines that need no frame (expectations) can still run.
    while (next_ < script_.commands.size()) {
        const ReplayCommand& c = script_.commands[next_++];
        current_ = &c;
        if (needsFrames(c, frameSeconds_)) {
            fail(&c, why + " before this line ran");
            return;
        }
        long frames = 0;
        if (std::string e = run(c, frames); !e.empty()) {
            fail(&c, e);
            return;
        }
    }
    state_ = State::Passed;
}

std::string ReplayRunner::run(const ReplayCommand& c, long& frames) {
    ReplayContext ctx{host_, hooks_, *sounds_, *adCalls_};
    // Set before the row runs, because a try may lower it to 0, and beforeFrame then goes on to
    // the next line in the same call.
    frames = framesOf(c, frameSeconds_);
    return c.row->run(ctx, c, frames);
}

}  // namespace app
