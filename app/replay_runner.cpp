#include "app/replay_runner.h"

#include <cmath>
#include <cstdio>

#include "app/targets.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/preferences.h"
#include "engine/ui/button.h"

namespace app {
namespace {

using Op = ReplayCommand::Op;

std::string joined(const std::vector<std::string>& list) {
    if (list.empty()) return "-";
    std::string out;
    for (const auto& s : list) out += (out.empty() ? "" : ",") + s;
    return out;
}

std::string num(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

bool needsFrames(const ReplayCommand& c) {
    switch (c.op) {
        case Op::Tap: case Op::TapAt: case Op::Press: case Op::Call: case Op::KeyBack: case Op::Pause: case Op::Resume: return true;
        case Op::Wait: return c.value > 0;
        case Op::Frames: return c.count > 0;
        default: return false;
    }
}

}  // namespace

ReplayRunner::ReplayRunner(ReplayScript script, ReplayHost& host, GameHooks hooks, double frameSeconds)
    : script_(std::move(script)), host_(host), hooks_(std::move(hooks)), frameSeconds_(frameSeconds),
      sounds_(std::make_shared<std::vector<std::string>>()) {
    host_.world().addEventListener([sounds = sounds_](const std::string& kind, const std::string& detail) {
        if (kind == "sound") sounds->push_back(detail);
    });
}

void ReplayRunner::fail(int line, const std::string& message) {
    state_ = State::Failed;
    failure_ = script_.file + ":" + std::to_string(line) + ": " + message;
}

ReplayRunner::State ReplayRunner::beforeFrame() {
    if (state_ != State::Running) return state_;
    if (owed_ > 0) {
        --owed_;
        return state_;
    }
    while (next_ < script_.commands.size()) {
        const ReplayCommand& c = script_.commands[next_++];
        currentLine_ = c.line;
        if (needsFrames(c) && host_.quitRequested()) {
            fail(c.line, "the game has quit, so this line cannot run");
            return state_;
        }
        long frames = 0;
        if (std::string e = run(c, frames); !e.empty()) {
            fail(c.line, e);
            return state_;
        }
        if (frames > 0) {
            owed_ = frames - 1;
            return state_;
        }
    }
    state_ = State::Passed;
    return state_;
}

void ReplayRunner::stopped(const std::string& why) {
    if (state_ != State::Running) return;
    if (owed_ > 0) {
        fail(currentLine_, why + " before this line was done");
        return;
    }
    // Lines that need no frame (expectations) can still run.
    while (next_ < script_.commands.size()) {
        const ReplayCommand& c = script_.commands[next_++];
        currentLine_ = c.line;
        if (needsFrames(c)) {
            fail(c.line, why + " before this line ran");
            return;
        }
        long frames = 0;
        if (std::string e = run(c, frames); !e.empty()) {
            fail(c.line, e);
            return;
        }
    }
    state_ = State::Passed;
}

std::string ReplayRunner::expectFlag(const ReplayCommand& c, bool consent) {
    const auto& get = consent ? hooks_.getConsent : hooks_.getFlag;
    const char* what = consent ? "consent flag" : "flag";
    if (!get) return std::string("no ") + (consent ? "GdManager" : "FlagManager") + " in this game yet";
    bool value = false;
    if (std::string e = get(host_.world(), static_cast<int>(c.count), value); !e.empty()) return e;
    if (value != c.on)
        return std::string("expected ") + what + " " + std::to_string(c.count) + " to be " + (c.on ? "1" : "0") + ", found " + (value ? "1" : "0");
    return {};
}

std::string ReplayRunner::run(const ReplayCommand& c, long& frames) {
    eng::World& world = host_.world();
    std::string error;
    switch (c.op) {
        case Op::Tap: {
            eng::Object* o = findTarget(world, c.text, error);
            float x = 0, y = 0;
            if (!o || !tapPoint(world, *o, c.text, x, y, error)) return error;
            host_.tap(x, y);
            frames = 1;
            return {};
        }
        case Op::TapAt: {
            const eng::Size s = world.canvasSize();
            if (c.x < 0 || c.y < 0 || c.x >= s.w || c.y >= s.h)
                return "(" + num(c.x) + ", " + num(c.y) + ") is off the " + num(s.w) + " x " + num(s.h) + " display";
            host_.tap(c.x, c.y);
            frames = 1;
            return {};
        }
        case Op::Press: {
            eng::Button* b = findButton(world, c.text, error);
            if (!b) return error;
            const eng::Rect r = b->object().screenRect();
            host_.tap(r.centreX(), r.centreY());
            frames = 1;
            return {};
        }
        case Op::Call: {
            const auto dot = c.text.find('.');
            const std::string typeName = c.text.substr(0, dot), opName = c.text.substr(dot + 1);
            const eng::TypeInfo* type = world.registry().find(typeName);
            if (!type) return "no component type '" + typeName + "'";
            const eng::OpSpec* op = type->op(opName);
            if (!op) return typeName + " has no operation '" + opName + "'";
            if (!op->call) return c.text + " needs a value, which 'call' cannot pass";
            eng::Component* target = world.findActive(typeName);
            if (!target) return "no active " + typeName + " component in scene '" + world.sceneName() + "'";
            eng::Binding b;
            b.target = target;
            b.op = op;
            b.label = c.text;
            world.run(b);
            frames = 1;
            return {};
        }
        case Op::Wait: frames = static_cast<long>(std::ceil(c.value / frameSeconds_ - 1e-6)); return {};
        case Op::Frames: frames = c.count; return {};
        case Op::KeyBack:
            if (std::string e = host_.pressBack(); !e.empty()) return e;
            frames = 1;
            return {};
        case Op::Pause:
        case Op::Resume:
            host_.setPaused(c.op == Op::Pause);
            frames = 1;
            return {};
        case Op::Network: host_.setNetwork(c.on); return {};
        case Op::SetFlag:
        case Op::SetConsent: {
            const bool consent = c.op == Op::SetConsent;
            const auto& set = consent ? hooks_.setConsent : hooks_.setFlag;
            if (!set) return std::string("no ") + (consent ? "GdManager" : "FlagManager") + " in this game yet";
            return set(world, static_cast<int>(c.count), c.on);
        }
        case Op::ExpectScene:
            if (world.sceneName() != c.text) return "expected scene '" + c.text + "', found '" + world.sceneName() + "'";
            return {};
        case Op::ExpectFlag: return expectFlag(c, false);
        case Op::ExpectConsent: return expectFlag(c, true);
        case Op::ExpectActive: {
            eng::Object* o = findTarget(world, c.text, error);
            if (!o) return error;
            const bool active = o->activeInHierarchy();
            if (active != c.on) return "expected '" + c.text + "' to be " + (c.on ? "active" : "inactive") + ", found it " + (active ? "active" : "inactive");
            return {};
        }
        case Op::ExpectX: {
            eng::Object* o = findTarget(world, c.text, error);
            if (!o) return error;
            const float x = o->localPosition().x;
            if (std::fabs(x - c.value) > 0.5) return "expected the x of '" + c.text + "' to be " + num(c.value) + ", found " + num(x);
            return {};
        }
        case Op::ExpectStored: {
            eng::Preferences& prefs = world.platform().preferences();
            if (!prefs.hasKey(c.text)) return "expected '" + c.text + "' stored as " + num(c.value) + ", found nothing stored under it";
            const int v = prefs.getInt(c.text);
            if (v != static_cast<long>(c.value)) return "expected '" + c.text + "' stored as " + num(c.value) + ", found " + std::to_string(v);
            return {};
        }
        case Op::ExpectSounds: {
            const std::vector<std::string> played = std::move(*sounds_);
            sounds_->clear();
            if (played != c.sounds) return "expected sounds " + joined(c.sounds) + ", found " + joined(played);
            return {};
        }
        case Op::ExpectUrl: {
            const auto urls = host_.openedUrls();
            if (urls.empty()) return "expected an opened address containing '" + c.text + "', found none opened";
            if (urls.back().find(c.text) == std::string::npos)
                return "expected the last opened address to contain '" + c.text + "', found '" + urls.back() + "'";
            return {};
        }
        case Op::ExpectLog: {
            const eng::Log& log = world.log();
            if (log.contains(c.text)) return {};
            return "expected an error line containing '" + c.text + "', found " +
                   (log.lines().empty() ? std::string("no error lines") : "none such (the last is '" + log.lines().back() + "')");
        }
        case Op::ExpectQuit:
            if (!host_.quitRequested()) return "expected the game to have quit, it has not";
            return {};
        case Op::Screenshot: return host_.screenshot(c.text);
    }
    return "unhandled line";
}

}  // namespace app
