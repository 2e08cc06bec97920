#pragma once
// The base of every component. Hooks are virtual and empty by default; the world calls them in its
// fixed frame order (see world.h). A component reaches its object, the world and the platform here.

#include <memory>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace eng {

class AssetList;
class Object;
class World;
class Canvas;
class Gui;
class Log;
class Routine;
struct Platform;
struct Rect;
struct TypeInfo;

class Component : public Tracked {
public:
    ~Component() override = default;

    virtual void awake() {}
    virtual void start() {}
    // The base versions of update and onGui note that the type has none, so the world stops
    // calling them (a derived hook must not call these).
    virtual void update() { hasUpdate_ = false; }
    virtual void onGui(Gui&) { hasGui_ = false; }
    virtual void onApplicationPause(bool /*paused*/) {}
    // Called once just before the component goes (destroyed, or its scene unloaded).
    virtual void onDestroy() {}
    // The scene drawing pass: draw this component's look into the object's display rectangle.
    virtual void draw(Canvas&, const Rect&) {}
    // Whether taps on the object stop here (images, buttons); onPress is called with the tap point.
    virtual bool takesTaps() const { return false; }
    // The least width and height of the area that takes this component's taps, centred on its
    // object, so that a small picture is still a finger-sized target; 0: the object's rectangle.
    virtual Size tapSize() const { return {0, 0}; }
    virtual void onPress(float /*x*/, float /*y*/) {}
    // Whether a press that lands here keeps coming here as the pointer moves, until it is released
    // (a slider's knob, a list that scrolls); the moves arrive as onDrag (by default one more onPress),
    // the end as onRelease.
    virtual bool takesDrags() const { return false; }
    virtual void onDrag(float x, float y) { onPress(x, y); }
    virtual void onRelease() {}
    // Adds the pictures, sounds and texts this component will show or play, so the backend can look
    // at them when the scene loads (a type that holds such names overrides it).
    virtual void assets(AssetList&) const {}

    Object& object() const { return *object_; }
    World& world() const;
    Platform& platform() const;
    Log& log() const;
    const std::string& typeName() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    bool isActiveAndEnabled() const;

    // Run the named operation of this component after `seconds` (cancelled if the component goes).
    void invoke(const std::string& operation, double seconds);
    // Start a routine owned by this component: its first step runs now, later ones once per frame.
    void startRoutine(std::unique_ptr<Routine> routine);

private:
    friend class World;
    friend class SceneBuilder;
    Object* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyRequested_ = false;  // goes at the end of this frame
    bool hasUpdate_ = true;
    bool hasGui_ = true;
};

}  // namespace eng
