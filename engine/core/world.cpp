#include "engine/core/world.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <unordered_set>

#include "engine/core/error.h"
#include "engine/core/json_reader.h"
#include "engine/core/scene_builder.h"

namespace eng {
namespace {

// Due times are compared with a little slack: the clock is a running sum of frame deltas.
constexpr double kSlack = 1e-9;

bool validSceneName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

float easeOutExpo(float from, float to, double elapsed, double duration) {
    if (elapsed >= duration) return to;
    return from + (to - from) * static_cast<float>(1.0 - std::pow(2.0, -10.0 * elapsed / duration));
}

void markRemoved(Object& o, std::vector<Component*>& out) {
    for (auto& c : o.components()) out.push_back(c.get());
    for (auto& ch : o.children()) markRemoved(*ch, out);
}

}  // namespace

World::World(const Registry& registry, Platform& platform, Log& log) : registry_(registry), platform_(platform), log_(log) {}

World::~World() {
    // Components go before the objects they sit on, and each is told so (sound sources stop).
    for (Component* c : live_) dispatchHook(*c, "onDestroy", [&] { c->onDestroy(); });
    live_.clear();
    scene_.clear();
    survivors_.clear();
}

// ---------------------------------------------------------------- objects

Object& World::createObject(const std::string& name, Object* parent) {
    auto o = std::make_unique<Object>(*this, name);
    Object& ref = *o;
    o->parent_ = parent;
    if (parent) {
        parent->markReachStale();
        parent->children_.push_back(std::move(o));
    } else {
        scene_.push_back(std::move(o));
    }
    markObjectsMadeOrRemoved();
    return ref;
}

void World::attach(Object& o, std::unique_ptr<Component> c, const TypeInfo& type) {
    c->object_ = &o;
    c->type_ = &type;
    live_.push_back(c.get());
    updaters_.push_back(c.get());
    guis_.push_back(c.get());
    unstarted_.emplace_back(c.get());
    o.components_.push_back(std::move(c));
    o.forgetTapSize();
    markVisualChange();
}

void World::runAwake(Component& c) {
    if (c.awoken_ || !c.object_->activeInHierarchy()) return;
    c.awoken_ = true;
    dispatchHook(c, "awake", [&] { c.awake(); });
}

void World::destroy(Object& o, double seconds) {
    o.destroyRequested_ = true;
    destroys_.push_back({&o, {}, time_ + seconds});
}

void World::destroy(Component& c, double seconds) {
    if (seconds <= 0) c.destroyRequested_ = true;
    destroys_.push_back({{}, &c, time_ + seconds});
}

void World::keepAcrossLoads(Object& o) {
    Object* root = &o;
    while (root->parent_) root = root->parent_;
    if (root->survives_) return;
    root->survives_ = true;
    for (auto it = scene_.begin(); it != scene_.end(); ++it) {
        if (it->get() == root) {
            survivors_.push_back(std::move(*it));
            scene_.erase(it);
            return;
        }
    }
}

void World::forEachObject(const std::function<void(Object&)>& fn) const {
    const std::function<void(Object&)> walk = [&](Object& o) {
        fn(o);
        for (auto& child : o.children()) walk(*child);
    };
    for (const auto* roots : {&scene_, &survivors_})
        for (const auto& r : *roots) walk(*r);
}

Object* World::find(const std::string& nameOrPath) const {
    for (const auto* roots : {&scene_, &survivors_}) {
        const auto slash = nameOrPath.find('/');
        for (auto& r : *roots) {
            if (slash == std::string::npos) {
                if (Object* o = r->findDescendant(nameOrPath)) return o;
            } else if (r->name() == nameOrPath.substr(0, slash)) {
                if (Object* o = r->findPath(nameOrPath.substr(slash + 1))) return o;
            }
        }
    }
    return nullptr;
}

Component* World::findActive(const std::string& typeName) const {
    for (Component* c : live_)
        if (c->alive() && c->typeName() == typeName && c->isActiveAndEnabled()) return c;
    return nullptr;
}

// ---------------------------------------------------------------- scenes

void World::loadScene(const std::string& name) { sceneRequests_.push_back(name); }

std::string World::readScene(const std::string& name, bool& ok) {
    ok = false;
    const std::string file = contentDir_ + "/scenes/" + name + ".json";
    if (!validSceneName(name)) {
        log_.error("scene '" + name + "': not a scene name (letters, digits, '_' and '-' only)");
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log_.error(file + ": no such scene file");
        return {};
    }
    std::stringstream ss;
    ss << in.rdbuf();
    ok = true;
    return ss.str();
}

bool World::loadSceneNow(const std::string& name) {
    bool ok = false;
    const std::string text = readScene(name, ok);
    if (!ok) return false;
    return loadSceneText(text, name);
}

bool World::loadSceneText(const std::string& text, const std::string& name) {
    markObjectsMadeOrRemoved();  // the new scene's objects are made as it is read
    const std::string file = contentDir_ + "/scenes/" + name + ".json";
    std::vector<std::unique_ptr<Object>> roots;
    try {
        const SceneFile scene(text, file, SceneFile::templatesDirFor(file));
        SceneBuilder builder(*this, scene, file);
        roots = builder.build();
    } catch (const LoadError& e) {
        log_.error(e.what());
        return false;
    } catch (const std::exception& e) {
        log_.error(loadFailure(file, e).what());
        return false;
    }
    return installScene(std::move(roots), name);
}

bool World::installScene(std::vector<std::unique_ptr<Object>> roots, const std::string& name) {
    // The old scene goes first, as a whole; survivors stay.
    std::vector<Component*> gone;
    for (auto& r : scene_) markRemoved(*r, gone);
    for (Component* c : gone) dispatchHook(*c, "onDestroy", [&] { c->onDestroy(); });
    forgetAll(gone);
    scene_.clear();

    scene_ = std::move(roots);
    std::vector<Component*> added;
    for (auto& r : scene_) markRemoved(*r, added);
    live_.insert(live_.end(), added.begin(), added.end());
    updaters_.insert(updaters_.end(), added.begin(), added.end());
    guis_.insert(guis_.end(), added.begin(), added.end());
    unstarted_.insert(unstarted_.end(), added.begin(), added.end());
    sceneName_ = name;
    markObjectsMadeOrRemoved();
    emit("scene", name);
    for (Component* c : added)
        if (c->alive()) runAwake(*c);
    return true;
}

// ---------------------------------------------------------------- the frame

void World::step(double dt) {
    delta_ = dt;
    inFrame_ = true;
    log_.setClock(frame_, time_);
    processInput();
    runStarts();
    runUpdates();
    runDelayed();
    runRoutines();
    runSlides();
    runDestruction();
    runSceneLoads();
    inFrame_ = false;
    time_ += dt;
    ++frame_;
}

void World::processInput() {
    auto events = std::move(input_);
    input_.clear();
    for (const InputEvent& e : events) {
        if (e.kind == InputEvent::Press) {
            dragging_ = nullptr;
            if (Component* c = capture_.get(); c && c->isActiveAndEnabled()) {
                if (c->takesDrags()) dragging_ = c;
                dispatchHook(*c, "press", [&] { c->onPress(e.x, e.y); });
                continue;
            }
            Object* o = hitTest(e.x, e.y);
            if (!o) continue;
            // Copy the list: an operation may add components to the tapped object.
            std::vector<Ref<Component>> takers;
            for (auto& c : o->components())
                if (c->enabled() && c->takesTaps()) takers.emplace_back(c.get());
            for (auto& c : takers) {
                if (c && !dragging_ && c->takesDrags()) dragging_ = c.get();
                if (c) dispatchHook(*c, "press", [&] { c->onPress(e.x, e.y); });
            }
        } else if (e.kind == InputEvent::Drag) {
            if (Component* c = dragging_.get(); c && c->enabled() && c->isActiveAndEnabled())
                dispatchHook(*c, "drag", [&] { c->onDrag(e.x, e.y); });
        } else if (e.kind == InputEvent::Release) {
            if (Component* c = dragging_.get(); c && c->enabled() && c->isActiveAndEnabled()) dispatchHook(*c, "release", [&] { c->onRelease(); });
            dragging_ = nullptr;
        } else {
            const bool paused = e.kind == InputEvent::Pause;
            const size_t n = live_.size();
            for (size_t i = 0; i < n && i < live_.size(); ++i) {
                Component* c = live_[i];
                if (c->alive() && c->isActiveAndEnabled())
                    dispatchHook(*c, "onApplicationPause", [&] { c->onApplicationPause(paused); });
            }
        }
    }
}

void World::runStarts() {
    // Index loop: a start hook may create components, which join the end of the list.
    for (size_t i = 0; i < unstarted_.size(); ++i) {
        Component* c = unstarted_[i].get();
        if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
        runAwake(*c);
        c->started_ = true;
        dispatchHook(*c, "start", [&] { c->start(); });
    }
    std::erase_if(unstarted_, [](const Ref<Component>& r) { return !r || r->started_; });
}

void World::runUpdates() {
    // Index loop over the list as it stood: components made by an update wait for the next frame.
    const size_t n = updaters_.size();
    bool lost = false;
    for (size_t i = 0; i < n && i < updaters_.size(); ++i) {
        Component* c = updaters_[i];
        if (c->hasUpdate_ && c->started_ && c->isActiveAndEnabled()) dispatchHook(*c, "update", [&] { c->update(); });
        lost |= !c->hasUpdate_;
    }
    if (lost) std::erase_if(updaters_, [](Component* c) { return !c->hasUpdate_; });
}

void World::invoke(Component& c, const std::string& operation, double seconds) {
    const OpSpec* op = c.type_ ? c.type_->op(operation) : nullptr;
    if (!op || !op->call) throw Error(c.typeName() + " has no operation '" + operation + "' to call later");
    delayed_.push_back({&c, operation, time_ + seconds});
}

void World::runDelayed() {
    std::vector<Delayed> due;
    auto firstDue = std::stable_partition(delayed_.begin(), delayed_.end(), [&](const Delayed& d) { return d.due > time_ + kSlack; });
    due.assign(std::make_move_iterator(firstDue), std::make_move_iterator(delayed_.end()));
    delayed_.erase(firstDue, delayed_.end());
    std::stable_sort(due.begin(), due.end(), [](const Delayed& a, const Delayed& b) { return a.due < b.due; });
    for (const Delayed& d : due) {
        Component* c = d.target.get();
        if (!c) continue;  // cancelled: its component has gone
        const OpSpec* op = c->type_->op(d.operation);
        dispatch(c->typeName() + "." + d.operation, [&] { op->call(*c); });
    }
}

void World::startRoutine(Component& owner, std::unique_ptr<Routine> routine) {
    if (routine->step()) return;  // finished in its first step
    // Started during a frame: its next step is in the next frame. Started between frames (a scene
    // built before the first frame): its next step is in the coming frame.
    routines_.push_back({&owner, std::move(routine), inFrame_ ? frame_ : frame_ - 1});
}

void World::runRoutines() {
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!routines_[i].owner) {
            routines_[i].routine.reset();
            continue;
        }
        if (routines_[i].startedFrame == frame_) continue;
        Routine* r = routines_[i].routine.get();
        bool done = true;
        dispatchHook(*routines_[i].owner, "routine", [&] { done = r->step(); });
        if (done) routines_[i].routine.reset();
    }
    std::erase_if(routines_, [](const RoutineSlot& s) { return !s.routine; });
}

void World::slideX(Object& o, float target, double seconds) {
    std::erase_if(slides_, [&](const Slide& s) { return s.target.get() == &o; });
    if (seconds <= 0) {
        o.setLocalX(target);
        return;
    }
    slides_.push_back({&o, o.localPosition().x, target, seconds, 0});
}

bool World::sliding(const Object& o) const {
    return std::any_of(slides_.begin(), slides_.end(), [&](const Slide& s) { return s.target.get() == &o; });
}

void World::runSlides() {
    for (Slide& s : slides_) {
        Object* o = s.target.get();
        if (!o) continue;
        s.elapsed += delta_;
        o->setLocalX(easeOutExpo(s.from, s.to, s.elapsed, s.duration));
    }
    std::erase_if(slides_, [](const Slide& s) { return !s.target || s.elapsed >= s.duration; });
}

void World::forgetAll(const std::vector<Component*>& gone) {
    const std::unordered_set<Component*> set(gone.begin(), gone.end());
    const auto isGone = [&](Component* c) { return set.count(c) > 0; };
    std::erase_if(live_, isGone);
    std::erase_if(updaters_, isGone);
    std::erase_if(guis_, isGone);
}

void World::forget(Object& o) {
    std::vector<Component*> gone;
    markRemoved(o, gone);
    for (Component* c : gone) dispatchHook(*c, "onDestroy", [&] { c->onDestroy(); });
    forgetAll(gone);
}

void World::destroyNow(Object& o) {
    forget(o);
    if (o.parent_) o.parent_->markReachStale();
    auto& siblings = o.parent_ ? o.parent_->children_ : (o.survives_ ? survivors_ : scene_);
    std::erase_if(siblings, [&](const std::unique_ptr<Object>& p) { return p.get() == &o; });
    markObjectsMadeOrRemoved();
}

void World::runDestruction() {
    std::vector<PendingDestroy> now;
    for (auto it = destroys_.begin(); it != destroys_.end();) {
        if (it->due <= time_ + kSlack) {
            now.push_back(std::move(*it));
            it = destroys_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& d : now) {
        if (Object* o = d.object.get()) {
            destroyNow(*o);
        } else if (Component* c = d.component.get()) {
            dispatchHook(*c, "onDestroy", [&] { c->onDestroy(); });
            std::erase(live_, c);
            std::erase(updaters_, c);
            std::erase(guis_, c);
            Object& o = *c->object_;
            std::erase_if(o.components_, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
            o.forgetTapSize();
            markVisualChange();
        }
    }
}

void World::runSceneLoads() {
    while (!sceneRequests_.empty()) {
        const std::string name = sceneRequests_.front();
        sceneRequests_.pop_front();
        loadSceneNow(name);
    }
}

// ---------------------------------------------------------------- which objects changed

void World::noteObjectChanges() {
    changed_.clear();
    ++changesNoted_;
    notingChanges_ = true;
}

void World::markObjectChange(Object& o) {
    if (notingChanges_ && o.changeNoted_ != changesNoted_) {
        o.changeNoted_ = changesNoted_;
        changed_.push_back(&o);
    }
    markVisualChange();
}

void World::markObjectsMadeOrRemoved() {
    notingChanges_ = false;
    changed_.clear();
    markVisualChange();
}

// ---------------------------------------------------------------- input and drawing

void World::press(float x, float y) { input_.push_back({InputEvent::Press, x, y}); }

void World::drag(float x, float y) { input_.push_back({InputEvent::Drag, x, y}); }

void World::release() { input_.push_back({InputEvent::Release}); }

void World::setPaused(bool paused) { input_.push_back({paused ? InputEvent::Pause : InputEvent::Resume}); }

// A pixel of slack about a reach: its sums round differently from the rectangles' own.
constexpr float kReachSlack = 1;

// Topmost first: the reverse of the drawing order (later children, then the object itself).
Object* World::hitTestIn(Object& o, float px, float py, float x, float y) const {
    if (!o.active_) return nullptr;
    const float wx = px + o.pos_.x, wy = py + o.pos_.y;
    const float cx = canvas_.w / 2 + wx, cy = canvas_.h / 2 - wy;
    if (x < cx + o.reach_.left - kReachSlack || x > cx + o.reach_.right + kReachSlack || y < cy - o.reach_.top - kReachSlack ||
        y > cy - o.reach_.bottom + kReachSlack)
        return nullptr;
    for (auto it = o.children_.rbegin(); it != o.children_.rend(); ++it)
        if (Object* hit = hitTestIn(**it, wx, wy, x, y)) return hit;
    if (o.components_.empty()) return nullptr;
    const Size least = o.tapSize();
    const Rect r = Rect{cx - o.size_.w / 2, cy - o.size_.h / 2, o.size_.w, o.size_.h}.grownTo(least.w, least.h);
    if (!r.contains(x, y)) return nullptr;
    for (auto& c : o.components_)
        if (c->alive() && c->enabled() && c->takesTaps()) return &o;
    return nullptr;
}

Object* World::hitTest(float x, float y) const {
    freshenReaches();
    for (const auto* roots : {&survivors_, &scene_})
        for (auto it = roots->rbegin(); it != roots->rend(); ++it)
            if (Object* hit = hitTestIn(**it, 0, 0, x, y)) return hit;
    return nullptr;
}

// Each object's reach holds its rectangle grown to its tap area and its children's reaches, moved
// to where they are.
void World::measureReach(Object& o) {
    if (!o.reachStale_) return;
    const Size tap = o.tapSize();
    const float halfW = std::max(std::fabs(o.size_.w), tap.w) / 2, halfH = std::max(std::fabs(o.size_.h), tap.h) / 2;
    Object::Reach r{-halfW, -halfH, halfW, halfH};
    for (auto& ch : o.children_) {
        measureReach(*ch);
        r.left = std::min(r.left, ch->pos_.x + ch->reach_.left);
        r.right = std::max(r.right, ch->pos_.x + ch->reach_.right);
        r.bottom = std::min(r.bottom, ch->pos_.y + ch->reach_.bottom);
        r.top = std::max(r.top, ch->pos_.y + ch->reach_.top);
    }
    o.reach_ = r;
    o.reachStale_ = false;
}

void World::freshenReaches() const {
    for (auto& r : scene_) measureReach(*r);
    for (auto& r : survivors_) measureReach(*r);
}

// Depth first with the parent's position carried down, so each object's rectangle costs O(1); a
// subtree whose reach lies off the screen is passed by whole, so a frame costs what is near it.
void World::drawObject(Object& o, float px, float py, Canvas& canvas, const Rect& screen) {
    if (!o.active_) return;
    const float wx = px + o.pos_.x, wy = py + o.pos_.y;
    const Rect reach{canvas_.w / 2 + wx + o.reach_.left - kReachSlack, canvas_.h / 2 - wy - o.reach_.top - kReachSlack,
                     o.reach_.right - o.reach_.left + 2 * kReachSlack, o.reach_.top - o.reach_.bottom + 2 * kReachSlack};
    if (!reach.intersects(screen)) return;
    const Rect r{canvas_.w / 2 + wx - o.size_.w / 2, canvas_.h / 2 - wy - o.size_.h / 2, o.size_.w, o.size_.h};
    if (!o.components_.empty() && r.intersects(screen))
        for (auto& c : o.components_)
            if (c->enabled_) dispatchHook(*c, "draw", [&] { c->draw(canvas, r); });
    for (auto& ch : o.children_) drawObject(*ch, wx, wy, canvas, screen);
}

void World::draw(Canvas& canvas) {
    const Size display = canvas.size();
    const Rect screen{0, 0, display.w, display.h};
    freshenReaches();
    for (auto& r : scene_) drawObject(*r, 0, 0, canvas, screen);
    for (auto& r : survivors_) drawObject(*r, 0, 0, canvas, screen);

    Gui gui(canvas);
    const size_t n = guis_.size();
    bool lost = false;
    for (size_t i = 0; i < n && i < guis_.size(); ++i) {
        Component* c = guis_[i];
        if (c->hasGui_ && c->alive() && c->isActiveAndEnabled()) dispatchHook(*c, "onGui", [&] { c->onGui(gui); });
        lost |= !c->hasGui_;
    }
    if (lost) std::erase_if(guis_, [](Component* c) { return !c->hasGui_; });
}

// ---------------------------------------------------------------- events and bindings

void World::emit(const std::string& kind, const std::string& detail) {
    for (auto& l : eventListeners_) l(kind, detail);
}

void World::run(const Binding& b, std::optional<float> passed) {
    // A control whose component has been removed, or goes at the end of this frame, does nothing:
    // removing a component is how a screen stops answering taps (the ending's fade).
    Component* c = b.target.get();
    if (!c || c->destroyRequested_) return;
    dispatch(b.label, [&] {
        if (b.value && b.op->callWithValue) b.op->callWithValue(*c, *b.value);
        else if (passed && b.op->callWithValue) b.op->callWithValue(*c, *passed);
        else if (b.op->call) b.op->call(*c);
        else throw Error("it needs a value and none was passed");
    });
}

}  // namespace eng
