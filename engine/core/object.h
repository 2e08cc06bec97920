#pragma once
// A scene object: a named node with an active flag, a local position relative to its parent, a size,
// a rotation of its own picture, children and components. Setters that change what is on the display
// tell the world, so a backend redraws only when something visible changed.
//
// Coordinates: canvas units, origin at the centre of the display, x to the right, y upwards; an
// object's position is the centre of its rectangle. Rotation turns only the object's own drawing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace eng {

class Component;
class World;

class Object : public Tracked {
public:
    Object(World& world, std::string name);
    ~Object() override;

    const std::string& name() const { return name_; }
    World& world() const { return *world_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    Vec3 localPosition() const { return pos_; }
    void setLocalPosition(Vec3 p);
    void setLocalX(float x) { setLocalPosition({x, pos_.y, pos_.z}); }
    Vec3 worldPosition() const;
    float rotation() const { return rotation_; }
    void setRotation(float degrees);
    Size size() const { return size_; }
    void setSize(Size s);
    // The object's rectangle on the display (top-left origin, canvas units).
    Rect screenRect() const;
    // Where a tap reaches it: the rectangle, grown to the largest tap size of its live components
    // that take taps.
    Rect tapRect() const;
    Size tapSize() const;
    void forgetTapSize();

    Object* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    Object* child(const std::string& name) const;
    // "a/b/c": a child path from this object.
    Object* findPath(const std::string& path);
    Object* findDescendant(const std::string& name);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) return t;
        return nullptr;
    }
    Component* getByType(const std::string& typeName) const;

    bool survivesLoads() const { return survives_; }
    bool destroyRequested() const { return destroyRequested_; }

private:
    friend class World;
    friend class SceneBuilder;
    World* world_;
    std::string name_;
    bool active_ = true;
    // activeInHierarchy() as found at the world's activeness version (parents never change, so only
    // an active flag set anywhere can change it): every update and hit test asks it.
    mutable std::uint64_t activeKnownAt_ = 0;
    mutable bool activeInHierarchy_ = false;
    std::uint64_t changeNoted_ = 0;  // the world's list of changed objects it was last put on
    Vec3 pos_;
    Size size_{100, 100};
    float rotation_ = 0;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool survives_ = false;
    bool destroyRequested_ = false;
    // The rectangle its own and every descendant's rectangles and tap areas lie in (active or not),
    // about its position, y up: the drawing passes by a subtree that lies off the screen, a hit
    // test by one that lies away from the tap.
    struct Reach {
        float left = 0, bottom = 0, right = 0, top = 0;
    } reach_;
    // The reach needs measuring again; an object whose reach is stale lies in objects whose reaches
    // are stale too, so the measuring walks only down stale paths.
    bool reachStale_ = true;
    void markReachStale();
    // tapSize() as last found: a hit test asks every object it passes. Forgotten when a component
    // comes, goes or is enabled or disabled (a component's own tap size is set by its scene).
    mutable Size tapSize_{0, 0};
    mutable bool tapSizeKnown_ = false;
};

}  // namespace eng
