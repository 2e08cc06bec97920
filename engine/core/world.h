#pragma once
// The world: the loaded scene, the objects that survive loads, and the frame loop that runs them.
//
// Order within one frame (step):
//   1. input: app pause/resume events and presses, drags and releases queued since the last frame
//   2. start hooks of components that have not started yet (creation hooks of components whose
//      object has just become active run here first)
//   3. update hooks
//   4. delayed calls that are due
//   5. routine steps (not those started during this frame)
//   6. slides
//   7. destruction requested this frame (or whose delay has run out)
//   8. requested scene loads, in the order they were asked for
// then the backend draws: the scene objects in file order (children over parents, the surviving
// objects over the scene), then the onGui pass. The game clock is the time at the start of the frame.
//
// Every hook, operation, delayed call and routine step is called through one place (dispatch), which
// catches any std::exception (eng::Error and what the standard library throws), writes one error
// line and lets the frame go on. A control bound to a component that has been removed, or that goes
// at the end of this frame, does nothing.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/canvas.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/routine.h"

namespace eng {

class SceneBuilder;
struct Platform;

class World {
public:
    World(const Registry& registry, Platform& platform, Log& log);
    ~World();

    const Registry& registry() const { return registry_; }
    Platform& platform() { return platform_; }
    Log& log() { return log_; }

    // --- canvas and content
    Size canvasSize() const { return canvas_; }
    void setCanvasSize(Size s) { canvas_ = s; }
    void setContentDir(std::string dir) { contentDir_ = std::move(dir); }
    const std::string& contentDir() const { return contentDir_; }

    // --- objects
    Object& createObject(const std::string& name, Object* parent = nullptr);
    template <class T>
    T& addComponent(Object& o) {
        const TypeInfo& type = registry_.typeOf<T>();
        auto c = type.create();
        T& ref = static_cast<T&>(*c);
        attach(o, std::move(c), type);
        runAwake(ref);
        return ref;
    }
    // Takes effect at the end of the frame in which `seconds` have passed (0: this frame).
    void destroy(Object& o, double seconds = 0);
    void destroy(Component& c, double seconds = 0);
    // Moves the object's root out of the scene into the objects that survive scene loads.
    void keepAcrossLoads(Object& o);

    // First object with this name, depth first in file order, scene before survivors; "a/b" is a path
    // from a root. Inactive objects are found too.
    Object* find(const std::string& nameOrPath) const;
    const std::vector<std::unique_ptr<Object>>& sceneRoots() const { return scene_; }
    const std::vector<std::unique_ptr<Object>>& survivingRoots() const { return survivors_; }
    // Every object, inactive ones too: the scene's, then the survivors', each before its children.
    void forEachObject(const std::function<void(Object&)>& fn) const;

    // The first live, active and enabled component of class T, the longest-lived first (so an
    // instance kept from an earlier scene wins over a copy the new scene brings).
    template <class T>
    T* findActive() const {
        for (Component* c : live_)
            if (auto* t = dynamic_cast<T*>(c); t && c->alive() && c->isActiveAndEnabled()) return t;
        return nullptr;
    }
    Component* findActive(const std::string& typeName) const;
    const std::vector<Component*>& liveComponents() const { return live_; }

    // --- scenes
    // Asks for NAME's scene (content/scenes/NAME.json) to replace the current one at the end of the frame.
    void loadScene(const std::string& name);
    // Loads at once; on any error writes one line, keeps the current scene and returns false.
    bool loadSceneNow(const std::string& name);
    bool loadSceneText(const std::string& text, const std::string& name);
    const std::string& sceneName() const { return sceneName_; }

    // --- the frame
    void step(double dt);
    void draw(Canvas& canvas);
    double time() const { return time_; }
    double deltaTime() const { return delta_; }
    long frame() const { return frame_; }
    // Counts every visible change; a backend redraws only when it moved on.
    std::uint64_t visualVersion() const { return visualVersion_; }
    void markVisualChange() { ++visualVersion_; }
    // --- which objects changed: for a reader that keeps its own copy of the objects and reads
    // again only those that changed (the level solver reads a room's every object per move).
    // Starts a new list of the objects whose active flag, position, size or picture changes from
    // here on (not a colour, nor a value set to what it was).
    void noteObjectChanges();
    // Each object changed since noteObjectChanges(), once; null when objects were made or removed
    // since, or nothing was noted: then any may differ.
    const std::vector<Object*>* objectsChanged() const { return notingChanges_ ? &changed_ : nullptr; }
    // Told by the objects and pictures themselves.
    void markObjectChange(Object& o);
    // Counts the changes of any object's active flag: an object keeps whether it is active in
    // the hierarchy until it moves on.
    std::uint64_t activenessVersion() const { return activenessVersion_; }
    void markActivenessChange(Object& o) {
        ++activenessVersion_;
        markObjectChange(o);
    }

    // --- input (processed at the start of the next frame)
    // A press: the one hit test of the frame finds what takes it. When that is a component that
    // takes drags (a slider, a button), pointer moves until the release go to it alone, wherever they are.
    void press(float x, float y);
    void drag(float x, float y);
    void release();
    void setPaused(bool paused);
    // The topmost active object under a display point that takes taps, or null.
    Object* hitTest(float x, float y) const;
    // While a component holds the capture (an open dropdown list), every tap goes to it alone.
    void captureTaps(Component* c) { capture_ = c; }
    bool capturing(const Component& c) const { return capture_.get() == &c; }
    // Whether the press now down went to this component, which takes its moves and its release.
    bool holdsPress(const Component& c) const { return dragging_.get() == &c; }

    // --- timing facilities
    void invoke(Component& c, const std::string& operation, double seconds);
    void startRoutine(Component& owner, std::unique_ptr<Routine> routine);
    // Slides the object's local x to `target` over `seconds` (Penner's easeOutExpo); 0 moves at once.
    // A new slide of the same object replaces the one running.
    void slideX(Object& o, float target, double seconds);
    bool sliding(const Object& o) const;
    bool anySliding() const { return !slides_.empty(); }  // after a step: some live object is sliding
    bool anyInvokeWaiting() const { return !delayed_.empty(); }  // an operation is still to be called later

    // --- observable events (sounds, music, urls, ...) for traces and replays
    using EventListener = std::function<void(const std::string& kind, const std::string& detail)>;
    void emit(const std::string& kind, const std::string& detail);
    void addEventListener(EventListener l) { eventListeners_.push_back(std::move(l)); }

    // Runs one call of game code; any std::exception becomes one log line "what: message".
    template <class F>
    bool dispatch(const std::string& what, F&& fn) {
        try {
            fn();
            return true;
        } catch (const std::exception& e) {
            log_.error(what + ": " + e.what());
            return false;
        }
    }
    // The same for a component's hook; the label "Type.hook" is only built when something failed.
    template <class F>
    bool dispatchHook(const Component& c, const char* hook, F&& fn) {
        try {
            fn();
            return true;
        } catch (const std::exception& e) {
            log_.error(c.typeName() + "." + hook + ": " + e.what());
            return false;
        }
    }
    void run(const Binding& b, std::optional<float> passed = std::nullopt);

private:
    friend class Object;
    friend class Component;
    friend class SceneBuilder;

    struct Delayed {
        Ref<Component> target;
        std::string operation;
        double due;
    };
    struct RoutineSlot {
        Ref<Component> owner;
        std::unique_ptr<Routine> routine;
        long startedFrame;
    };
    struct Slide {
        Ref<Object> target;
        float from, to;
        double duration, elapsed;
    };
    struct PendingDestroy {
        Ref<Object> object;
        Ref<Component> component;
        double due;
    };
    struct InputEvent {
        enum Kind { Press, Drag, Release, Pause, Resume } kind;
        float x = 0, y = 0;
    };

    void attach(Object& o, std::unique_ptr<Component> c, const TypeInfo& type);
    void runAwake(Component& c);
    void processInput();
    void runStarts();
    void runUpdates();
    void runDelayed();
    void runRoutines();
    void runSlides();
    void runDestruction();
    void runSceneLoads();
    void destroyNow(Object& o);
    void forget(Object& o);
    void forgetAll(const std::vector<Component*>& gone);
    // An object was made or removed: the list of changed objects no longer tells what differs.
    void markObjectsMadeOrRemoved();
    Object* hitTestIn(Object& o, float px, float py, float x, float y) const;
    void drawObject(Object& o, float px, float py, Canvas& canvas, const Rect& screen);
    static void measureReach(Object& o);
    // Measures again the reaches of the objects that moved, changed size or tap area, or gained or
    // lost a descendant since they were measured, and of those they lie in.
    void freshenReaches() const;
    bool installScene(std::vector<std::unique_ptr<Object>> roots, const std::string& name);
    std::string readScene(const std::string& name, bool& ok);

    const Registry& registry_;
    Platform& platform_;
    Log& log_;
    Size canvas_{1080, 1920};
    std::string contentDir_ = "content";
    std::string sceneName_;

    std::vector<std::unique_ptr<Object>> scene_;
    std::vector<std::unique_ptr<Object>> survivors_;
    std::vector<Component*> live_;
    // The live components whose type has an update (or an onGui) hook, in the order of live_: a
    // frame touches only these, so its cost does not grow with the scene's plain pictures.
    std::vector<Component*> updaters_;
    std::vector<Component*> guis_;
    std::vector<Ref<Component>> unstarted_;  // created and not started yet, in creation order
    std::vector<Delayed> delayed_;
    std::vector<RoutineSlot> routines_;
    std::vector<Slide> slides_;
    std::vector<PendingDestroy> destroys_;
    std::deque<std::string> sceneRequests_;
    std::vector<InputEvent> input_;
    std::vector<EventListener> eventListeners_;
    Ref<Component> capture_;
    Ref<Component> dragging_;

    double time_ = 0;
    double delta_ = 1.0 / 60;
    long frame_ = 0;
    std::uint64_t visualVersion_ = 1;
    std::uint64_t activenessVersion_ = 1;
    std::vector<Object*> changed_;  // since noteObjectChanges(), while notingChanges_
    std::uint64_t changesNoted_ = 0;  // how many lists were started: an object in this one is marked with it
    bool notingChanges_ = false;
    bool inFrame_ = false;
};

}  // namespace eng
